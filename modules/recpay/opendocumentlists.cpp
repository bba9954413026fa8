/*
 * Lists the deliveries (XSPTB) and purchase receipts (CGKDB) whose account is settled one document
 * at a time (立帐方式='单张立帐'). Each constructor declares the list to the bill-list base, adds one
 * partner quick condition filled from the partner table, and sets the grid's designed columns.
 * RefreshData then builds a parameterised statement from the date range and that condition, and
 * opens it into Grid1. Without a session, RefreshData does nothing.
 */
#include "opendocumentlists.h"

#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "reportstatement.h"
#include "sqldialect.h"


using namespace Qt::StringLiterals;

namespace recpay {

namespace {

// Shared column list: the four fixed document columns, then the settled and open captions. For
// example, ("已收金额", "未收金额") gives "单据类型,单据号码,单据时间,总金额,已收金额,未收金额".
QString DesignedColumns(const QString &settled, const QString &open)
{
    return u"单据类型,单据号码,单据时间,总金额,"_s + settled + QLatin1Char(',') + open;
}

} // namespace

TfbYSK::TfbYSK(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, u"销售未结单据"_s, u"XSPTB"_s, u"出货单号"_s, u"出货时间"_s, u"TfdXSHD"_s});
    cKH = AddQuickCondition(u"客户"_s, u"cKH"_s, u"客户"_s, 1, u"SELECT 客户名 FROM XSKHB ORDER BY 客户名"_s);
    Grid1->SetSQLDATA(DesignedColumns(u"已收金额"_s, u"未收金额"_s));
    // Only "修改" opens a delivery here.
    disconnect(Grid1, &TCDGrid::OnCellDblClick, this, nullptr);
}

void TfbYSK::RefreshData()
{
    if (!HasSession())
        return;
    const SqlDialect &dialect = pool().dialect();
    QString sql = QStringLiteral(
        "SELECT 客户,出货单号,出货时间,原币金额,币别,已收款,(原币金额-已收款) AS 未收款 FROM XSPTB "
        "WHERE 出货时间>=? AND 出货时间<=? AND 立帐方式='单张立帐'");
    // Bound values follow placeholder order: the two dates as the dialect converts them, then the
    // customer when one is chosen. Both ends of the range are included.
    QVariantList values{dialect.dateTimeValue(For1->dateTime()), dialect.dateTimeValue(To1->dateTime())};
    // An empty customer box adds no test, so every customer is listed.
    if (const QString customer = cKH->text(); !customer.isEmpty()) {
        sql += QStringLiteral(" AND 客户=?");
        values << customer;
    }
    sql += QStringLiteral(" ORDER BY 出货时间,出货单号");
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

TfbYFK::TfbYFK(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, u"采购未结单据"_s, u"CGKDB"_s, u"入库单号"_s, u"入库时间"_s, u"TfdCSHD"_s});
    cGYS = AddQuickCondition(u"供应商"_s, u"cGYS"_s, u"供应商"_s, 1, u"SELECT 供应商名 FROM CGGYSB ORDER BY 供应商名"_s);
    Grid1->SetSQLDATA(DesignedColumns(u"已付金额"_s, u"未付金额"_s));
}

void TfbYFK::RefreshData()
{
    if (!HasSession())
        return;
    const SqlDialect &dialect = pool().dialect();
    QString sql = QStringLiteral(
        "SELECT 入库单号,入库时间,币别,原币金额,已付款,(原币金额-已付款) AS 未付款 FROM CGKDB "
        "WHERE 入库时间>=? AND 入库时间<=? AND 立帐方式='单张立帐'");
    QVariantList values{dialect.dateTimeValue(For1->dateTime()), dialect.dateTimeValue(To1->dateTime())};
    if (const QString supplier = cGYS->text(); !supplier.isEmpty()) {
        // Only with a supplier are settled receipts (原币金额 not above 已付款) left out; without one,
        // they appear too.
        sql += QStringLiteral(" AND 供应商=? AND 原币金额>已付款");
        values << supplier;
    }
    // The rows in date and number order, the same on every engine.
    sql += QStringLiteral(" ORDER BY 入库时间,入库单号");
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

} // namespace recpay
