#pragma once

#include "cangkubaseclass.h"
#include "outsrcledger.h"

namespace outsrc {

// What tells the issue and the return apart; the two bills have the same shape.
struct MaterialBillKind {
    MoveKind kind;
    int function;
    QString title, table, key, itemTable, dateField;
    QString warehouseField, keeperField, personField;
    QString orderList, orderMaterials, materialList;
    QString personMissing;
};

// A bill that moves material between a warehouse and a processing firm for an outsourcing order
// (the order is optional): stock and the order's issued quantities move at save and delete.
class TfdWWMaterialBill : public TfdCKBaseClass {
    Q_OBJECT
public:
    TfdWWMaterialBill(const MaterialBillKind &kind, QWidget *parent);

    TCDBInplaceGridComboBox *cDD;
    int colQty = 3;
    int colCost = 5;

    QString Order() const;
    // True when the quantities of the row's code exceed what the order leaves (message shown).
    bool OrderRemainderCheck(int row);

    int ValidateBill() override;
    void CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row) override;
    bool AfterSave() override;
    bool AfterDelete() override;
    void AfterShow() override;

    void cDDSetNewText();
    void Grid1LoadData(int column, int row);

private:
    MaterialBillKind m_kind;
};

// 外发领料单: material leaves the warehouse for the processing firm.
class TfdWWLLD final : public TfdWWMaterialBill {
    Q_OBJECT
public:
    static constexpr int kFunction = 92;
    explicit TfdWWLLD(QWidget *parent = nullptr);
};

// 外发退料单: surplus material comes back from the processing firm.
class TfdWWTLD final : public TfdWWMaterialBill {
    Q_OBJECT
public:
    static constexpr int kFunction = 93;
    explicit TfdWWTLD(QWidget *parent = nullptr);
};

} // namespace outsrc
