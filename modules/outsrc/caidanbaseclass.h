#pragma once

#include "custombaseclass.h"

class TCDBEdit;
class TCDBInplaceGridComboBox;

namespace outsrc {

// The supplier-side bill: a header naming a supplier (here the processing firm) with its details,
// a line grid of that supplier's materials whose first column holds each material once.
class TfdCBaseClass : public TfdCustomBaseClass {
    Q_OBJECT
public:
    explicit TfdCBaseClass(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cGYS;
    TCDBEdit *eGYSName;
    TCDBEdit *eGYSLikeMan;
    TCDBEdit *eGYSTelephone;
    TCDBEdit *eGYSAddress;
    TCDBEdit *eCZMan;

    // The supplier as typed or chosen, trimmed.
    QString Supplier() const;

    int ValidateBill() override;
    void MasterDataChanged(int kind) override;
    void AfterShow() override;

    // The supplier chosen: material list of the grid, then the details.
    virtual void cGYSSetNewText();
    void cGYSItemClick(int index);
    void cGYSDblClick();
    void cGYSLoadData();
    void Grid1LoadData(int column, int row);

protected:
    // Fills the supplier list from its statement (failures reported once).
    void FillSupplierList();
};

} // namespace outsrc
