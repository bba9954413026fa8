/*
 * Lists, for each kind of master data, the tables and columns where its key is stored. For a given
 * value, it counts the rows at each site that still hold it, so a caller can report where the
 * value is in use.
 */
#include "masterdatausage.h"

#include "datasetspool.h"

namespace basedata {

const QList<UsageSite> &CustomerUsage()
{
    // Built once on first call as a function-local static and returned by reference. Every entry
    // gives the table, the column, the label and the column that names the row.
    static const QList<UsageSite> sites = {
        {"XSPTB", "客户", "出货单", "出货单号"},
        {"XSTHB", "客户", "销售退货单", "退货单号"},
        {"XSSKB", "客户", "收款单", "收款单号"},
        {"XSYJB", "客户", "销售对帐单", "对帐单号"},
        {"YSPJB", "客户名称", "应收票据", "票据号码"},
        {"SPMCB", "主客户", "物料资料", "物料编号"},
        {"SPKHBHB", "厂商", "厂商货号", "物料编号"},
    };
    return sites;
}

const QList<UsageSite> &SupplierUsage()
{
    static const QList<UsageSite> sites = {
        {"CGKDB", "供应商", "采购入库单", "入库单号"},
        {"CGTHB", "供应商", "采购退货单", "退货单号"},
        {"CGFKB", "供应商", "付款单", "付款单号"},
        {"CGYJB", "供应商", "采购对帐单", "对帐单号"},
        {"WWDDB", "加工厂商", "外发订单", "订单号"},
        {"WWLLB", "厂商", "外发领料单", "领料单号"},
        {"WWTLB", "厂商", "外发退料单", "退料单号"},
        {"WWRKB", "厂商", "外发入库单", "入库单号"},
        {"SPMCB", "主供应商", "物料资料", "物料编号"},
        {"SPKHBHB", "厂商", "厂商货号", "物料编号"},
    };
    return sites;
}

const QList<UsageSite> &MaterialUsage()
{
    // The KCB site adds 库存数量<>0, so stock rows at zero quantity do not count as a use.
    static const QList<UsageSite> sites = {
        {"XSPTB_ITEM", "产品编号", "出货单", "出货单号"},
        {"XSTHB_ITEM", "产品编号", "销售退货单", "退货单号"},
        {"CGKDB_ITEM", "物料编号", "采购入库单", "入库单号"},
        {"CGTHB_ITEM", "物料编号", "采购退货单", "退货单号"},
        {"WWDDB_ITEM", "物料编号", "外发订单", "订单号"},
        {"WWDDB_YLB", "物料编号", "外发订单用料", "订单号"},
        {"WWLLB_ITEM", "物料编号", "外发领料单", "领料单号"},
        {"WWTLB_ITEM", "物料编号", "外发退料单", "退料单号"},
        {"WWRKB_ITEM", "物料编号", "外发入库单", "入库单号"},
        {"BOMDB", "产品编号", "BOM", "编号"},
        {"BOMDB_ITEM", "子件编号", "BOM子件", "编号"},
        {"KCB", "物料编号", "库存", "仓库名称", "库存数量<>0"},
        {"SPKHBHB", "物料编号", "厂商货号", "厂商"},
    };
    return sites;
}

const QList<UsageSite> &WarehouseUsage()
{
    static const QList<UsageSite> sites = {
        {"KCB", "仓库名称", "库存", "物料编号", "库存数量<>0"},
        {"XSPTB", "出货仓", "出货单", "出货单号"},
        {"XSTHB", "进货仓", "销售退货单", "退货单号"},
        {"CGKDB", "进货仓", "采购入库单", "入库单号"},
        {"CGTHB", "出货仓", "采购退货单", "退货单号"},
        {"WWLLB", "出料仓", "外发领料单", "领料单号"},
        {"WWTLB", "进料仓", "外发退料单", "退料单号"},
        {"WWRKB", "进货仓", "外发入库单", "入库单号"},
        {"SPMCB", "默认仓库", "物料资料", "物料编号"},
    };
    return sites;
}

const QList<UsageSite> &DepartmentUsage()
{
    static const QList<UsageSite> sites = {
        {"STYHB", "部门", "结算帐户", "帐户名"},
    };
    return sites;
}

// For each site, runs one statement, for example SELECT COUNT(*), MIN(出货单号), MAX(出货单号) FROM XSPTB
// WHERE 客户=?, with value bound as the parameter and the table and column names taken from the
// site. A count of 0 skips the site. A count of 1 gives "出货单 1 处 (A)", 2 gives "(A, B)", and 3 or
// more gives "(A … B)", with the smallest and largest numbers.
QStringList FindUsage(TVXDataSetSpool &pool, const QList<UsageSite> &sites, const QString &value)
{
    QStringList lines;
    for (const UsageSite &site : sites) {
        QString where = QString::fromUtf8(site.column) + QStringLiteral("=?");
        if (site.extraCondition)
            where += QStringLiteral(" AND ") + QString::fromUtf8(site.extraCondition);
        const QString sql = QStringLiteral("SELECT COUNT(*), MIN(%1), MAX(%1) FROM %2 WHERE %3")
                                .arg(QString::fromUtf8(site.numberColumn), QString::fromUtf8(site.table), where);
        PooledQuery q(pool, sql, {value});
        // A result with no row is read as a count of 0.
        const int count = q->eof() ? 0 : q->value(0).toInt();
        if (count == 0)
            continue;
        QString line = QString::fromUtf8(site.what) + QLatin1Char(' ') + QString::number(count)
                       + QStringLiteral(" 处 (") + q->text(1);
        if (count > 1)
            line += (count > 2 ? QStringLiteral(" … ") : QStringLiteral(", ")) + q->text(2);
        lines << line + QLatin1Char(')');
    }
    return lines;
}

} // namespace basedata
