#pragma once

#include "pluninform.h"

namespace recpay {

// The main form of the receivables and payables module: order number 25.
class TfdMainForm final : public TfdBasePluninForm {
    Q_OBJECT
public:
    static constexpr int kOrderNumber = 25;
    explicit TfdMainForm(QWidget *parent = nullptr);
};

} // namespace recpay
