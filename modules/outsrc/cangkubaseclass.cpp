/*
 * Drives the warehouse-side bill form. The constructor creates the four header lookups and the
 * five line columns and wires their events. AfterShow and MasterDataChanged (kind 8) fill the
 * warehouse list. Choosing a warehouse marks the bill modified and fills an empty keeper field
 * from that warehouse's record. A code typed into the first grid column fills that row's name,
 * unit and cost cells from the material table.
 */
#include "cangkubaseclass.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "dialogservice.h"
#include "billdescriptor.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "outsrcforms.h"
#include "queryhelpers.h"
#include "selectdataform.h"

namespace outsrc {

TfdCKBaseClass::TfdCKBaseClass(QWidget *parent) : TfdCustomBaseClass(parent)
{
    // Created here; each bill binds them to its own columns and places them in its header.
    using F = HeaderField;
    cCK = CreateField<TCDBInplaceGridComboBox>({.kind = F::Lookup, .name = QStringLiteral("cCK")});
    cCK->SetButtonText(QStringLiteral("新增"));
    cCK->AutoNewText = true;
    cBM = CreateField<TCDBInplaceGridComboBox>(
        {.kind = F::Lookup, .name = QStringLiteral("cBM"), .columns = 2, .flags = F::Modifies});
    cBM->AutoNewText = true;
    cCG = CreateField<TCDBInplaceGridComboBox>(
        {.kind = F::Lookup, .name = QStringLiteral("cCG"), .flags = F::Modifies});
    cCG->CanInput = true;
    cRY = CreateField<TCDBInplaceGridComboBox>(
        {.kind = F::Lookup, .name = QStringLiteral("cRY"), .flags = F::Modifies});
    cRY->CanInput = true;
    cCK->OnItemClick = [this](QObject *, int &index) { cCKItemClick(index); };
    // While the bill is loading, a text change is ignored, so opening a saved bill neither marks
    // it modified nor replaces its keeper.
    connect(cCK, &QLineEdit::textChanged, this, [this] {
        if (!IsLoading())
            cCKSetNewText();
    });

    AddGridColumns({{QStringLiteral("物料编号"), QStringLiteral("物料编号"), cbDropDownAndMate, 110},
                    {QStringLiteral("品名规格"), QStringLiteral("品名规格"), cbString, 220},
                    {QStringLiteral("单位"), QStringLiteral("单位"), cbString, 60},
                    {QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric, 90, LineColumn::Total},
                    {QStringLiteral("备注"), QStringLiteral("备注"), cbString, 200}});
    BeiZhu->setVisible(false);
    // A grid button with index 0 opens the material add dialog; its result is not used, and
    // nothing is refilled afterwards.
    Grid1->OnGridButtonClick = [](QObject *, int index, int) {
        if (index == 0)
            OpenAddDialog(QStringLiteral("TfAddSP"), QString(), QString());
    };
}

void TfdCKBaseClass::AfterShow() { FillWarehouseList(); }

void TfdCKBaseClass::FillWarehouseList()
{
    FillCombo(pool(), *cCK, QStringLiteral("SELECT 仓库名称 FROM CKMCB"), 1);
}

int TfdCKBaseClass::ValidateBill()
{
    if (cCK->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,请选择仓库"));
        return 3;
    }
    return 1;
}

void TfdCKBaseClass::cCKItemClick(int index)
{
    // The warehouse list is refilled only when the add dialog returns true, so a newly added
    // warehouse can be chosen at once.
    if (index == 0 && OpenAddDialog(QStringLiteral("TfAddCK"), QString(), QString()))
        FillWarehouseList();
}

void TfdCKBaseClass::cCKSetNewText()
{
    SetModified();
    // A keeper that is already present, typed or loaded, is never overwritten; only an empty field
    // is filled from the chosen warehouse.
    if (!cCG->text().trimmed().isEmpty())
        return;
    cCG->setText(QueryFieldText(pool(), QStringLiteral("仓管"), QStringLiteral("SELECT 仓管 FROM CKMCB WHERE 仓库名称=?"),
                                {cCK->text().trimmed()}));
}

void TfdCKBaseClass::CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row)
{
    if (column != 0)
        return;
    QString name, unit, cost;
    // A failed lookup is swallowed, and an unknown code leaves name, unit and cost empty, so the
    // loop below clears those cells rather than keeping stale text.
    try {
        PooledQuery q(pool(), QStringLiteral("SELECT 物料编号,品名规格,计量单位,成本价 FROM SPMCB WHERE 物料编号=?"), {value});
        if (!q->eof()) {
            name = q->text(QStringLiteral("品名规格"));
            unit = q->text(QStringLiteral("计量单位"));
            cost = q->text(QStringLiteral("成本价"));
        }
    } catch (const std::exception &) {
    }
    // A caption with no column here (FindCell below zero) is skipped; 成本价 is not among the five
    // columns this class adds, so it is only filled where a bill has such a column.
    const std::pair<const char *, QString> targets[] = {{"品名规格", name}, {"单位", unit}, {"成本价", cost}};
    for (const auto &[caption, text] : targets) {
        const int c = sender->FindCell(QString::fromUtf8(caption));
        if (c >= 0)
            sender->SetCells(c, row, text);
    }
}

void TfdCKBaseClass::MasterDataChanged(int kind)
{
    if (kind == 8)
        FillWarehouseList();
}

} // namespace outsrc
