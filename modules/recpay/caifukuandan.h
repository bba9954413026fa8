#pragma once

#include "recpaypub.h"

namespace recpay {

// The purchase payment: money paid to a supplier, settled against its receivings (CGKDB, "采入")
// and purchase returns (CGTHB, "退货"); cash and bank accounts shrink.
class TfdCFKD : public TfdRecPayBill {
    Q_OBJECT
public:
    static constexpr int kFunction = 82;
    explicit TfdCFKD(QWidget *parent = nullptr);
    static RecPaySide Side();
};

} // namespace recpay
