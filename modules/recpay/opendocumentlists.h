#pragma once

#include "billbiaobaseclass.h"

class TCDBInplaceGridComboBox;

namespace recpay {

// "销售未结单据": the deliveries of the date range settled document by document, with what is still
// open on each. "修改" opens the delivery bill of the sales module (class "TfdXSHD"); a double click
// does nothing.
class TfbYSK final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 179;
    explicit TfbYSK(QWidget *parent = nullptr);
    TCDBInplaceGridComboBox *cKH;
    void RefreshData() override;
};

// "采购未结单据": the purchase receipts of the date range settled document by document; with a
// supplier only those still open. "修改" and a double click open the receiving bill of the
// purchase module (class "TfdCSHD").
class TfbYFK final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 178;
    explicit TfbYFK(QWidget *parent = nullptr);
    TCDBInplaceGridComboBox *cGYS;
    void RefreshData() override;
};

} // namespace recpay
