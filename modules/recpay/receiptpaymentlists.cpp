#include "receiptpaymentlists.h"

#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "gridhelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace recpay {

namespace {

// The designed columns of a list; a stored layout (栏目设置) replaces them when the form is created.
void SetDefaultColumns(TCDGrid *grid, const QString &columns, const QStringList &totals)
{
    grid->SetSQLDATA(columns);
    for (int c = 0; c < grid->ColCount(); ++c)
        grid->Columns(c).SetTotal(totals.contains(grid->Cells(c, 0)));
    grid->Total = !totals.isEmpty();
}

} // namespace

TCDBInplaceGridComboBox *AddQuickCondition(TfbillbiaoBaseClass *form, const QString &caption,
                                           const QString &objectName, const QString &field, int columns)
{
    auto *box = new TCDBInplaceGridComboBox(form->grpDefault);
    box->setObjectName(objectName);
    box->FieldName = field;
    box->setProperty("Hint", QStringLiteral("="));
    box->CanInput = true;
    box->SetColCount(columns);
    box->setMinimumWidth(160);
    auto *layout = static_cast<QGridLayout *>(form->grpDefault->layout());
    const int row = layout->rowCount();
    auto *label = new QLabel(caption, form->grpDefault);
    label->setBuddy(box);
    layout->addWidget(label, row, 0);
    layout->addWidget(box, row, 1, 1, 2);
    form->AttachOperatorMenu(box);
    form->AttachConfirmKey(box);
    return box;
}

void FillQuickConditionList(TfbillbiaoBaseClass *form, TCDBInplaceGridComboBox *box, const QString &sql, int columns)
{
    if (!form->HasSession())
        return;
    try {
        FillLookupGrid(form->pool(), sql, columns, *box, true);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

QString TfbSKB::DefaultColumns()
{
    return QStringLiteral("收款单号,收款时间,客户,币种,现金,现金帐户,银行存款,银行存款帐户,票据,预收,折让,"
                          "立帐单据,立帐日期,本次冲销,附注,制单,审核");
}

TfbSKB::TfbSKB(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("销售收款单汇总表"));
    FILEINFO->TableName = QStringLiteral("XSSKB_VIEW");
    FILEINFO->KeyFieldName = QStringLiteral("收款单号");
    For1->FieldName = QStringLiteral("收款时间");
    To1->FieldName = QStringLiteral("收款时间");
    BillClassName = QStringLiteral("TfdXSKD");
    cKH = AddQuickCondition(this, QStringLiteral("客户"), QStringLiteral("cKH"), QStringLiteral("客户"), 2);
    // Header amounts repeat on every line of a receipt: only the line amount is totalled.
    SetDefaultColumns(Grid1, DefaultColumns(), {QStringLiteral("本次冲销")});
}

void TfbSKB::FormCreated()
{
    TfbillbiaoBaseClass::FormCreated();
    FillQuickConditionList(this, cKH, QStringLiteral("SELECT 客户名,客户代码 FROM XSKHB ORDER BY 客户名,客户代码"), 2);
}

QString TfbFKB::DefaultColumns()
{
    return QStringLiteral("付款单号,付款时间,供应商,币种,汇率,现金,现金帐户,银行存款,银行存款帐户,票据,预付,折让,"
                          "超付金额,附注,制单,审核");
}

TfbFKB::TfbFKB(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("采购付款单汇总表"));
    FILEINFO->TableName = QStringLiteral("CGFKB");
    FILEINFO->KeyFieldName = QStringLiteral("付款单号");
    For1->FieldName = QStringLiteral("付款时间");
    To1->FieldName = QStringLiteral("付款时间");
    BillClassName = QStringLiteral("TfdCFKD");
    cGYS = AddQuickCondition(this, QStringLiteral("供应商"), QStringLiteral("cGYS"), QStringLiteral("供应商"), 1);
    SetDefaultColumns(Grid1, DefaultColumns(),
                      {QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("票据"), QStringLiteral("预付"),
                       QStringLiteral("折让")});
}

void TfbFKB::FormCreated()
{
    TfbillbiaoBaseClass::FormCreated();
    FillQuickConditionList(this, cGYS, QStringLiteral("SELECT 供应商名 FROM CGGYSB ORDER BY 供应商名"), 1);
}

} // namespace recpay
