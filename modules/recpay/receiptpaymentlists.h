#pragma once

#include "billbiaobaseclass.h"

class TCDBInplaceGridComboBox;

namespace recpay {

// The receipts list "销售收款单汇总表": lines of the receipts (XSSKB_VIEW) over a date range, by
// customer; opens the receipt bill. Until the operator chooses columns with "栏目设置" (kept in the
// grid's layout file) it shows a default choice.
class TfbSKB final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 174;
    explicit TfbSKB(QWidget *parent = nullptr);
    TCDBInplaceGridComboBox *cKH;
    static QString DefaultColumns();
};

// The payments list "采购付款单汇总表": payment headers (CGFKB) over a date range, by supplier;
// opens the payment bill. Default columns as for the receipts list.
class TfbFKB final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 172;
    explicit TfbFKB(QWidget *parent = nullptr);
    TCDBInplaceGridComboBox *cGYS;
    static QString DefaultColumns();
};

} // namespace recpay
