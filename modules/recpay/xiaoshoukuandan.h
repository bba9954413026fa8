#pragma once

#include "recpaypub.h"

namespace recpay {

// The sales receipt: money received from a customer, settled against its deliveries (XSPTB,
// "出货") and returns (XSTHB, "退货"); cash and bank accounts grow.
class TfdXSKD : public TfdRecPayBill {
    Q_OBJECT
public:
    static constexpr int kFunction = 84;
    explicit TfdXSKD(QWidget *parent = nullptr);
    static RecPaySide Side();
};

} // namespace recpay
