#pragma once

#include "partnersummaryform.h"

namespace recpay {

// 应收款总表: what each customer still owes per month of a range.
class TfbYSZK final : public TfbPartnerSummary {
    Q_OBJECT
public:
    static constexpr int kFunction = 176;
    explicit TfbYSZK(QWidget *parent = nullptr);
};

} // namespace recpay
