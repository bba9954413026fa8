#pragma once

#include "custombaseclass.h"

class TCDBInplaceGridComboBox;

namespace outsrc {

// The warehouse-side bill: a header naming the warehouse it moves material in or out of, a
// counterpart, the keeper and a person; lines of material code, name, unit, quantity and remark.
class TfdCKBaseClass : public TfdCustomBaseClass {
    Q_OBJECT
public:
    explicit TfdCKBaseClass(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cCK;
    TCDBInplaceGridComboBox *cBM;
    TCDBInplaceGridComboBox *cCG;
    TCDBInplaceGridComboBox *cRY;

    int ValidateBill() override;
    void CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row) override;
    void MasterDataChanged(int kind) override;
    void AfterShow() override;

    void cCKItemClick(int index);
    void cCKSetNewText();

protected:
    void FillWarehouseList();
};

} // namespace outsrc
