/*
 * Builds the supplier statement on the shared statement base. The constructor sets the partner box
 * and keeps it as cGYS as well. ClosingDay supplies the period's end day, Statement the receipt
 * and return queries, and PartnerListStatement the supplier list.
 */
#include "caigouduizhangbiao.h"

#include "cdbinplacecombogrid.h"
#include "dberror.h"
#include "functiontag.h"
#include "numberformat.h"
#include "sessionparams.h"

#include <QLabel>

namespace recpay {

TfbCGDZBiao::TfbCGDZBiao(QWidget *parent) : TfbDZBiaoBase(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("采购往来对帐表"));
    SetPartnerBox(QStringLiteral("供应商"), QStringLiteral("cGYS"));
    cGYS = cPartner;
}

// The partner is ignored, so every supplier shares the session's kjday; if ParseInteger throws
// ConversionError, the result is 0.
int TfbCGDZBiao::ClosingDay(const QString &)
{
    try {
        return int(ParseInteger(params().value(QStringLiteral("kjday"))));
    } catch (const ConversionError &) {
        return 0;
    }
}

QString TfbCGDZBiao::Statement(const QString &supplier, const QVariant &from, const QVariant &to,
                               QVariantList &values) const
{
    // Returns are given the receipt layout: their date and number are renamed to 入库时间 and 入库单号,
    // 订单号 is empty, and quantity and amount are negated. For example, 5 returned at 2.0 shows as
    // -5 and -10 and lowers the totals, and sorting by 入库时间,入库单号 places returns among the receipts
    // by date.
    return DocumentsAndReturns(
        QStringLiteral("SELECT A.供应商,A.入库时间,A.入库单号,A.订单号,A.物料编号,A.品名规格,A.数量,A.单位,A.单价,A.金额 "
                       "FROM CGKDB_VIEW A WHERE A.入库时间>=? AND A.入库时间<=?"),
        QStringLiteral("SELECT A.供应商,A.退货时间 AS 入库时间,A.退货单号 AS 入库单号,'' AS 订单号,A.物料编号,A.品名规格,"
                       "(0-A.数量) AS 数量,A.单位,A.单价,(0-A.金额) AS 金额 FROM CGTHB_VIEW A "
                       "WHERE A.退货时间>=? AND A.退货时间<=?"),
        QStringLiteral("供应商"), supplier, from, to, QStringLiteral("入库时间,入库单号"), values);
}

QString TfbCGDZBiao::PartnerListStatement() const
{
    return QStringLiteral("SELECT 供应商名,供应商代码 FROM CGGYSB ORDER BY 供应商名,供应商代码");
}

} // namespace recpay
