#pragma once

#include "caidanbaseclass.h"

namespace outsrc {

// 外发入库单: processed goods delivered back by a processing firm are booked into a warehouse;
// the order's product lines count them in 已交数.
class TfdWWRKD final : public TfdCBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 94;
    explicit TfdWWRKD(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cDD;
    TCDBInplaceGridComboBox *cCK;
    TCDBInplaceGridComboBox *cSHR;
    int colQty = 3;

    QString Order() const;
    // True when the quantities of the row's product exceed what the order leaves (message shown).
    bool OrderRemainderCheck(int row);

    int ValidateBill() override;
    void CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row) override;
    bool AfterSave() override;
    bool AfterDelete() override;
    void AfterShow() override;
    void MasterDataChanged(int kind) override;

    void cDDSetNewText();
};

} // namespace outsrc
