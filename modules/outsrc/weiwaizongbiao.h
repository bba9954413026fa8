#pragma once

#include "billbiaobaseclass.h"

class TCDBInplaceGridComboBox;

namespace outsrc {

// The outsourcing bill lists: the lines of one kind of bill over a date range (the current month
// at first), from the bill's view; a double click or "修改" opens the bill. Until the operator
// chooses columns with "栏目设置" (kept in the grid's layout file) each shows a default choice.

// "外发订单明细表": the product lines of the orders (WWDDB_VIEW) by order date.
class TfbWWDDBiao final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 181;
    explicit TfbWWDDBiao(QWidget *parent = nullptr);
    static QString DefaultColumns();
};

// "外发领料单汇总表": the lines of the material issues (WWLLB_VIEW) by issue date, with the
// quick conditions "外发单号" and "厂商".
class TfbWWLLBiao final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 182;
    explicit TfbWWLLBiao(QWidget *parent = nullptr);
    static QString DefaultColumns();
    TCDBInplaceGridComboBox *cDD;
    TCDBInplaceGridComboBox *cCS;
};

// "发外退料单汇总表": the lines of the material returns (WWTLB_VIEW) by return date, with the same
// quick conditions as the issues.
class TfbWWTLBiao final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 183;
    explicit TfbWWTLBiao(QWidget *parent = nullptr);
    static QString DefaultColumns();
    TCDBInplaceGridComboBox *cDD;
    TCDBInplaceGridComboBox *cCS;
};

// "外发入库单汇总表": the lines of the receipts of processed goods (WWRKB_VIEW) by receipt date.
class TfbWWRKBiao final : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 184;
    explicit TfbWWRKBiao(QWidget *parent = nullptr);
    static QString DefaultColumns();
};

// The quick conditions of the issue and return lists and the tools record: "外发单号" (the orders)
// and "厂商" (the processing firms), compared with field by "=", their lists read with the form's.
TCDBInplaceGridComboBox *AddOrderCondition(TfbiaoBaseClass2 *form, const QString &field);
TCDBInplaceGridComboBox *AddFirmCondition(TfbiaoBaseClass2 *form, const QString &field);

} // namespace outsrc
