/*
 * Defines the four outsourcing bill lists: orders, issues, returns and receipts. Each constructor
 * declares its function number, title, view, key, date field and the bill class the list opens,
 * then gives its default columns and the quantity or money columns among them. The issue and
 * return lists also get two quick conditions through AddOrderCondition and AddFirmCondition, which
 * share one order list and one firm list.
 */
#include "weiwaizongbiao.h"

#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "functiontag.h"

namespace outsrc {

namespace {

// Lists every order in WWDDB; the return bill's own order list keeps only orders that have
// material issued.
const QString kOrderList = QStringLiteral("SELECT 订单号 FROM WWDDB  ORDER BY 订单号");
const QString kFirmList = QStringLiteral("SELECT 供应商名,供应商代码 FROM CGGYSB ORDER BY 供应商名,供应商代码");

} // namespace

TCDBInplaceGridComboBox *AddOrderCondition(TfbiaoBaseClass2 *form, const QString &field)
{
    // The numbers passed, 1 here and 2 for firms, match the one and two columns their statements
    // select.
    return form->AddQuickCondition(QStringLiteral("外发单号"), QStringLiteral("cDD"), field, 1, kOrderList);
}

TCDBInplaceGridComboBox *AddFirmCondition(TfbiaoBaseClass2 *form, const QString &field)
{
    return form->AddQuickCondition(QStringLiteral("厂商"), QStringLiteral("cCS"), field, 2, kFirmList);
}

// The names must be columns of WWDDB_VIEW, comma-separated and with no spaces.
QString TfbWWDDBiao::DefaultColumns()
{
    return QStringLiteral("订单号,下单时间,加工厂商,业务员,物料编号,品名规格,单位,数量,单价,金额,交货时间,BOM,已交数,未交数,"
                          "备注,制单,审核");
}

TfbWWDDBiao::TfbWWDDBiao(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, QStringLiteral("外发订单明细表"), QStringLiteral("WWDDB_VIEW"), QStringLiteral("订单号"),
                 QStringLiteral("下单时间"), QStringLiteral("TfdWWDD2")});
    // The second list names the quantity and money columns of the default choice.
    SetDefaultColumns(DefaultColumns(),
                      {QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("已交数"), QStringLiteral("未交数")});
}

QString TfbWWLLBiao::DefaultColumns()
{
    return QStringLiteral("领料单号,领料时间,出料仓,厂商,外发订单号,发料人,领料人,物料编号,品名规格,单位,数量,成本价,金额,"
                          "备注,制单,审核");
}

TfbWWLLBiao::TfbWWLLBiao(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, QStringLiteral("外发领料单汇总表"), QStringLiteral("WWLLB_VIEW"), QStringLiteral("领料单号"),
                 QStringLiteral("领料时间"), QStringLiteral("TfdWWLLD")});
    cDD = AddOrderCondition(this, QStringLiteral("外发订单号"));
    cCS = AddFirmCondition(this, QStringLiteral("厂商"));
    SetDefaultColumns(DefaultColumns(), {QStringLiteral("数量"), QStringLiteral("金额")});
}

QString TfbWWTLBiao::DefaultColumns()
{
    return QStringLiteral("退料单号,退料时间,进料仓,厂商,外发订单号,收料人,退料人,物料编号,品名规格,单位,数量,成本价,"
                          "备注,制单,审核");
}

TfbWWTLBiao::TfbWWTLBiao(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, QStringLiteral("发外退料单汇总表"), QStringLiteral("WWTLB_VIEW"), QStringLiteral("退料单号"),
                 QStringLiteral("退料时间"), QStringLiteral("TfdWWTLD")});
    cDD = AddOrderCondition(this, QStringLiteral("外发订单号"));
    cCS = AddFirmCondition(this, QStringLiteral("厂商"));
    // Only 数量 is listed, because the return defaults carry 成本价 but no 金额 column.
    SetDefaultColumns(DefaultColumns(), {QStringLiteral("数量")});
}

QString TfbWWRKBiao::DefaultColumns()
{
    return QStringLiteral("入库单号,入库时间,厂商,外发订单号,进货仓,收货人,物料编号,品名规格,单位,数量,加工单价,金额,"
                          "备注,制单,审核");
}

TfbWWRKBiao::TfbWWRKBiao(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, QStringLiteral("外发入库单汇总表"), QStringLiteral("WWRKB_VIEW"), QStringLiteral("入库单号"),
                 QStringLiteral("入库时间"), QStringLiteral("TfdWWRKD")});
    // The receipt list adds no quick conditions.
    SetDefaultColumns(DefaultColumns(), {QStringLiteral("数量"), QStringLiteral("金额")});
}

} // namespace outsrc
