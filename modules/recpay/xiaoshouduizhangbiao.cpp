/*
 * Supplies the customer side of the shared reconciliation statement: the customer box, the
 * customer's closing day that ends the period, the query of deliveries with returns subtracted,
 * the customer list and a totals row. Each of these is an override of the base form; FormCreated
 * lets the base set itself up before it loads the region lookup.
 */
#include "xiaoshouduizhangbiao.h"

#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "reportgridfill.h"

#include <QLabel>

#include <cmath>

namespace recpay {

TfbXSDZBiao::TfbXSDZBiao(QWidget *parent) : TfbDZBiaoBase(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("销售往来对帐表"));
    SetPartnerBox(QStringLiteral("客户"), QStringLiteral("cKH"));
    // The base's partner box, also reachable under the customer name this form uses.
    cKH = cPartner;
    for (QWidget *control : {static_cast<QWidget *>(cYear), static_cast<QWidget *>(cMonth),
                             static_cast<QWidget *>(cKH), static_cast<QWidget *>(cYJD)})
        AttachConfirmKey(control);
}

void TfbXSDZBiao::FormCreated()
{
    TfbDZBiaoBase::FormCreated();
    // Without a database session there is nothing to query, so the region lookup stays empty.
    if (!HasSession())
        return;
    try {
        FillLookupGrid(pool(), QStringLiteral("SELECT 区域 FROM XSKHB GROUP BY 区域"), 1, *cQY, true);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

int TfbXSDZBiao::ClosingDay(const QString &customer)
{
    if (customer.isEmpty())
        return 0;
    const QString text =
        QueryFirstText(pool(), QStringLiteral("SELECT 月结日期 FROM XSKHB WHERE 客户名=?"), {customer});
    try {
        // A closing day of "25" gives 25, and "25.9" also gives 25; text that is not a number
        // gives 0, as does an empty customer.
        return int(std::trunc(double(ParseNumber(text))));
    } catch (const ConversionError &) {
        return 0;
    }
}

QString TfbXSDZBiao::Statement(const QString &customer, const QVariant &from, const QVariant &to,
                               QVariantList &values) const
{
    // Return rows are renamed to the delivery columns, with blank order and inspection numbers and
    // negated quantity and amount, so a return of 2 pieces worth 20 shows as -2 and -20.
    return DocumentsAndReturns(
        QStringLiteral("SELECT A.客户,A.出货时间,A.出货单号,A.订单号,A.验收单号,A.产品编号,A.品名规格,A.单位,A.数量,A.单价,A.金额 "
                       "FROM XSPTB_VIEW A WHERE A.出货时间>=? AND A.出货时间<=?"),
        QStringLiteral("SELECT A.客户,A.退货时间 AS 出货时间,A.退货单号 AS 出货单号,'' AS 订单号,'' AS 验收单号,A.产品编号,"
                       "A.品名规格,A.单位,(0-A.数量) AS 数量,A.单价,(0-A.金额) AS 金额 FROM XSTHB_VIEW A "
                       "WHERE A.退货时间>=? AND A.退货时间<=?"),
        QStringLiteral("客户"), customer, from, to, QStringLiteral("出货时间,出货单号"), values);
}

QString TfbXSDZBiao::PartnerListStatement() const
{
    return QStringLiteral("SELECT 客户名,客户代码 FROM XSKHB ORDER BY 客户名,客户代码");
}

void TfbXSDZBiao::AfterFill()
{
    for (const QString &title : {QStringLiteral("数量"), QStringLiteral("金额")}) {
        const int c = ColumnIndexByCaption(*Grid1, title);
        // A caption the grid lacks is skipped, so totals cover whichever of the two columns exist.
        if (c >= 0)
            Grid1->Columns(c).SetTotal(true);
    }
    Grid1->Total = true;
    Grid1->TotalCol();
}

} // namespace recpay
