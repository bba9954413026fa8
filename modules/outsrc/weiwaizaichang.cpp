/*
 * Lists the material held at processing firms, computed in code rather than read from a table.
 * HeldColumns defines eleven columns with a numeric flag for each, and HeldLineTexts turns one
 * HeldLine into texts in the same order. The constructor adds a firm box and an "all orders" box,
 * sets the grid's columns and totals, and groups on the firm column. RefreshData builds a
 * HeldFilter from the two boxes, collects the lines from MaterialHeldAtFirms and fills the grid
 * with them.
 */
#include "weiwaizaichang.h"

#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "gridhelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace outsrc {

const ComputedColumns &HeldColumns()
{
    // The two lists run in parallel: flag i marks column i as numeric and totalled, so only the
    // last five quantities get sums.
    static const ComputedColumns columns{
        {QStringLiteral("加工厂商"), QStringLiteral("订单号"), QStringLiteral("下单时间"), QStringLiteral("物料编号"),
         QStringLiteral("品名规格"), QStringLiteral("单位"), QStringLiteral("需发数量"), QStringLiteral("已发数量"),
         QStringLiteral("退回数量"), QStringLiteral("耗用数量"), QStringLiteral("在厂数量")},
        {false, false, false, false, false, false, true, true, true, true, true}};
    return columns;
}

QStringList HeldLineTexts(const HeldLine &line)
{
    // The order must match HeldColumns' titles; changing one list means changing the other.
    return {line.firm,
            line.order,
            line.orderDate,
            line.code,
            line.name,
            line.unit,
            line.required.toString(),
            line.issued.toString(),
            line.returned.toString(),
            line.consumed.toString(),
            line.held.toString()};
}

TfbWWZCBiao::TfbWWZCBiao(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("外发物料在厂表"));
    // The lines are computed, not read from one table: the quick conditions are the only ones.
    radUser->hide();
    radDefault->hide();

    auto *layout = static_cast<QGridLayout *>(grpDefault->layout());
    // Read by the computation itself, not turned into a condition text: no column, no operator.
    cCS = AddConditionBox<TCDBInplaceGridComboBox>(
        {ConditionField::Lookup, QStringLiteral("cCS"), {}, QStringLiteral("厂商"),
         QStringLiteral("SELECT 供应商名,供应商代码 FROM CGGYSB ORDER BY 供应商名,供应商代码"), 2,
         ConditionField::Typed | ConditionField::KeepBlankRows, {}, {}, 160},
        layout);
    chkAll = new QCheckBox(QStringLiteral("包括已交齐的订单"), grpDefault);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    layout->addWidget(chkAll, 1, 1);
    AttachConfirmKey(cCS);

    Grid1->SetSQLDATA(HeldColumns().titles.join(QLatin1Char(',')));
    for (int c = 0; c < Grid1->ColCount(); ++c)
        Grid1->Columns(c).SetTotal(HeldColumns().numeric.value(c));
    Grid1->Columns(0).SetGroup(1);
    Grid1->Total = true;
}

bool TfbWWZCBiao::ReportColumns(TableColumns &columns)
{
    // Column setup always works from the fixed computed columns.
    columns = HeldColumns().asTable();
    return true;
}


void TfbWWZCBiao::RefreshData()
{
    if (!HasSession())
        return;
    HeldFilter filter;
    filter.firm = cCS->text().trimmed();
    // With the box unchecked, only orders not yet fully delivered are included.
    filter.openOnly = !chkAll->isChecked();
    QList<QStringList> lines;
    try {
        for (const HeldLine &line : MaterialHeldAtFirms(pool(), filter))
            lines << HeldLineTexts(line);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("打开表失败,提示:") + e.message());
        return;
    }
    FillComputedGrid(*Grid1, HeldColumns(), lines);
}

} // namespace outsrc
