#include "opendocumentlists.h"

#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "functiontag.h"
#include "receiptpaymentlists.h"
#include "reportstatement.h"
#include "sqldialect.h"

#include <QLabel>

namespace recpay {

namespace {

void DesignColumns(TCDGrid *grid, const QString &settled, const QString &open)
{
    grid->SetSQLDATA(QStringLiteral("单据类型,单据号码,单据时间,总金额,") + settled + QLatin1Char(',') + open);
}

} // namespace

TfbYSK::TfbYSK(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("销售未结单据"));
    FILEINFO->TableName = QStringLiteral("XSPTB");
    FILEINFO->KeyFieldName = QStringLiteral("出货单号");
    For1->FieldName = QStringLiteral("出货时间");
    To1->FieldName = QStringLiteral("出货时间");
    BillClassName = QStringLiteral("TfdXSHD");
    cKH = AddQuickCondition(this, QStringLiteral("客户"), QStringLiteral("cKH"), QStringLiteral("客户"), 1);
    DesignColumns(Grid1, QStringLiteral("已收金额"), QStringLiteral("未收金额"));
    // Only "修改" opens a delivery here.
    disconnect(Grid1, &TCDGrid::OnCellDblClick, this, nullptr);
}

void TfbYSK::FormCreated()
{
    TfbillbiaoBaseClass::FormCreated();
    FillQuickConditionList(this, cKH, QStringLiteral("SELECT 客户名 FROM XSKHB ORDER BY 客户名"), 1);
}

void TfbYSK::RefreshData()
{
    if (!HasSession())
        return;
    const SqlDialect &dialect = pool().dialect();
    QString sql = QStringLiteral(
        "SELECT 客户,出货单号,出货时间,原币金额,币别,已收款,(原币金额-已收款) AS 未收款 FROM XSPTB "
        "WHERE 出货时间>=? AND 出货时间<=? AND 立帐方式='单张立帐'");
    QVariantList values{dialect.dateTimeValue(For1->dateTime()), dialect.dateTimeValue(To1->dateTime())};
    if (const QString customer = cKH->text(); !customer.isEmpty()) {
        sql += QStringLiteral(" AND 客户=?");
        values << customer;
    }
    sql += QStringLiteral(" ORDER BY 出货时间,出货单号");
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

TfbYFK::TfbYFK(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("采购未结单据"));
    FILEINFO->TableName = QStringLiteral("CGKDB");
    FILEINFO->KeyFieldName = QStringLiteral("入库单号");
    For1->FieldName = QStringLiteral("入库时间");
    To1->FieldName = QStringLiteral("入库时间");
    BillClassName = QStringLiteral("TfdCSHD");
    cGYS = AddQuickCondition(this, QStringLiteral("供应商"), QStringLiteral("cGYS"), QStringLiteral("供应商"), 1);
    DesignColumns(Grid1, QStringLiteral("已付金额"), QStringLiteral("未付金额"));
}

void TfbYFK::FormCreated()
{
    TfbillbiaoBaseClass::FormCreated();
    FillQuickConditionList(this, cGYS, QStringLiteral("SELECT 供应商名 FROM CGGYSB ORDER BY 供应商名"), 1);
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
        sql += QStringLiteral(" AND 供应商=? AND 原币金额>已付款");
        values << supplier;
    }
    // The rows in date and number order, the same on every engine.
    sql += QStringLiteral(" ORDER BY 入库时间,入库单号");
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

} // namespace recpay
