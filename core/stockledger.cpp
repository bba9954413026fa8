#include "stockledger.h"

#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "sqldialect.h"

bool UpdateStock(TVXDataSetSpool &pool, const QString &warehouse, const QString &item, const QString &quantity,
                 QChar sign)
{
    long double amount = 0;
    try {
        amount = ParseNumber(quantity);
    } catch (const ConversionError &e) {
        DialogService::instance().showMessage(QStringLiteral("执行失败,代码:") + e.message());
        return false;
    }
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-')) {
        DialogService::instance().showMessage(QStringLiteral("执行失败,代码:invalid stock sign '%1'").arg(sign));
        return false;
    }
    // The first movement of an item into a warehouse creates its row; the key makes that happen once.
    const QStringList columns{QStringLiteral("仓库名称"), QStringLiteral("物料编号"), QStringLiteral("库存数量")};
    if (!pool.ExecuteStatement(pool.dialect().insertIgnore(QStringLiteral("KCB"), columns, columns.mid(0, 2)),
                               {warehouse, item, 0}))
        return false;
    // The database does the increment in one statement, so concurrent movements add up.
    return pool.ExecuteStatement(
        QStringLiteral("UPDATE KCB SET 库存数量=ROUND(COALESCE(库存数量,0)%1?,6) WHERE 仓库名称=? AND 物料编号=?").arg(sign),
        {double(amount), warehouse, item});
}

bool CheckStock(TVXDataSetSpool &pool, const SessionParams &params, const QString &item, const QString &warehouse,
                long double quantity)
{
    if (params.value(QStringLiteral("CKKZ")) != QLatin1String("1"))
        return false;
    long double onHand = 0;
    try {
        onHand = ParseNumber(QueryFirstText(
            pool, QStringLiteral("SELECT 库存数量 FROM KCB WHERE 物料编号=? AND 仓库名称=?"), {item, warehouse}));
    } catch (const ConversionError &) {
        onHand = 0;
    }
    // Stored quantities carry six decimals; compare at that precision so that 0.1+0.2 issues 0.3.
    if (RoundTo(quantity, 6) <= RoundTo(onHand, 6))
        return false;
    DialogService::instance().showInfo(QStringLiteral("仓库存量只有:") + FormatAmount(4, false, false, onHand)
                                       + QStringLiteral(",出库数不能超过库存数"));
    return true;
}
