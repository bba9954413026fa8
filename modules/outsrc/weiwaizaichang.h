#pragma once

#include "baobiaobaseclass2.h"
#include "computedlist.h"
#include "materialheld.h"

class QCheckBox;
class TCDBInplaceGridComboBox;

namespace outsrc {

// The columns of the material held at the firms (this list and the tracking form's page).
const ComputedColumns &HeldColumns();
QStringList HeldLineTexts(const HeldLine &line);

// "外发物料在厂表": for every open outsourcing order (or every order, with "包括已交齐的订单"), of
// one firm ("厂商") or of all, each material required, issued, returned, consumed by the goods
// received so far and still held at the firm. Columns, grouping and totals through "栏目设置".
class TfbWWZCBiao final : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    static constexpr int kFunction = 185;
    explicit TfbWWZCBiao(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cCS;
    QCheckBox *chkAll;

    void RefreshData() override;

protected:
    bool ReportColumns(TableColumns &columns) override;
};

} // namespace outsrc
