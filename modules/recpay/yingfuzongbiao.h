#pragma once

#include "partnersummaryform.h"

namespace recpay {

// 应付款总表: what the company still owes each supplier per month of a range.
class TfbYFZK final : public TfbPartnerSummary {
    Q_OBJECT
public:
    static constexpr int kFunction = 177;
    explicit TfbYFZK(QWidget *parent = nullptr);
};

} // namespace recpay
