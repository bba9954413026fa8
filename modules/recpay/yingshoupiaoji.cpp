#include "yingshoupiaoji.h"

#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "money.h"
#include "numberformat.h"
#include "queryhelpers.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <utility>

namespace recpay {

namespace {

const QString kReceived = QStringLiteral("收票");

// The face amount at the rate, an empty rate counting as 1. Text that is not a number throws
// ConversionError, an amount out of range MoneyOverflow.
Money LocalAmountOf(const QString &face, const QString &rate)
{
    const QString rateText = rate.trimmed();
    return Money::parse(face) * (rateText.isEmpty() ? 1.0L : ParseNumber(rateText));
}

TCDBEdit *BoundEdit(const char *name, const QString &field)
{
    auto *edit = new TCDBEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->FieldName = field;
    return edit;
}

TCDBInplaceGridComboBox *BoundCombo(const char *name, const QString &field, const QStringList &items = {})
{
    auto *combo = new TCDBInplaceGridComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->FieldName = field;
    if (!items.isEmpty())
        combo->SetItems(items);
    return combo;
}

} // namespace

TfdYSPJ::TfdYSPJ(QWidget *parent) : TfdCustomBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Label13->setText(QStringLiteral("应收票据"));
    FILEINFO->TableName = QStringLiteral("YSPJB");
    FILEINFO->KeyFieldName = QStringLiteral("票据号码");
    FILEINFO->ItemTableName = QStringLiteral("YSPJB_ITEM");
    DanJiHao->FieldName = QStringLiteral("票据号码");
    DanJiHaoLabel->setText(QStringLiteral("票据号码:"));
    Date1->FieldName = QStringLiteral("收票时间");
    Date1Label->setText(QStringLiteral("收票时间:"));

    cbxBZ = BoundCombo("cbxBZ", QStringLiteral("币别"));
    cbxBZ->SetColCount(2);
    edtHL = BoundEdit("edtHL", QStringLiteral("汇率"));
    edtHL->Numeric = true;
    cbxPB = BoundCombo("cbxPB", QStringLiteral("票别"),
                       {QStringLiteral("支票"), QStringLiteral("本票"), QStringLiteral("汇票")});
    cbxPJCK = BoundCombo("cbxPJCK", QStringLiteral("票据初况"), {kReceived});
    cbxKHCode = BoundCombo("cbxKHCode", QStringLiteral("客户代码"));
    cbxKHCode->SetColCount(2);
    edtKHName = BoundEdit("edtKHName", QStringLiteral("客户名称"));
    edtYBJE = BoundEdit("edtYBJE", QStringLiteral("票面金额"));
    edtYBJE->Numeric = true;
    edtYBJE->setAlignment(Qt::AlignRight);
    edtBBJE = BoundEdit("edtBBJE", QStringLiteral("本币金额"));
    edtBBJE->Numeric = true;
    edtBBJE->setAlignment(Qt::AlignRight);
    edtBBJE->setReadOnly(true);
    edtDFZH = BoundEdit("edtDFZH", QStringLiteral("对方帐号"));
    edtDFYH = BoundEdit("edtDFYH", QStringLiteral("对方银行"));
    dateDQ = new TCDBDateTimePicker;
    dateDQ->setObjectName(QStringLiteral("dateDQ"));
    dateDQ->FieldName = QStringLiteral("到期日期");
    dateDQ->setCalendarPopup(true);
    edtSKZH = BoundEdit("edtSKZH", QStringLiteral("收款帐户"));
    edtSKDH = BoundEdit("edtSKDH", QStringLiteral("收款单号"));
    edtSKDH->setReadOnly(true);
    edtSKDH->setToolTip(QStringLiteral("由系统自动带出,如果这张单是由收款单转入的."));
    edtPK = BoundEdit("edtPK", QStringLiteral("票况"));

    AddHeaderField(QStringLiteral("币别:"), cbxBZ);
    AddHeaderField(QStringLiteral("汇率:"), edtHL);
    AddHeaderField(QStringLiteral("票别:"), cbxPB);
    AddHeaderField(QStringLiteral("票据初况:"), cbxPJCK);
    AddHeaderField(QStringLiteral("客户代码:"), cbxKHCode);
    AddHeaderField(QStringLiteral("客户名称:"), edtKHName);
    AddHeaderField(QStringLiteral("票面金额:"), edtYBJE);
    AddHeaderField(QStringLiteral("本币金额:"), edtBBJE);
    AddHeaderField(QStringLiteral("对方帐号:"), edtDFZH);
    AddHeaderField(QStringLiteral("对方银行:"), edtDFYH);
    AddHeaderField(QStringLiteral("到期日期:"), dateDQ);
    AddHeaderField(QStringLiteral("收款帐户:"), edtSKZH);
    AddHeaderField(QStringLiteral("收款单号:"), edtSKDH);
    AddHeaderField(QString(), edtPK);
    edtPK->setVisible(false);

    // Every header control marks the bill modified; three of them fill others.
    connect(cbxBZ, &QLineEdit::textChanged, this, [this] { cbxBZChange(); });
    connect(cbxKHCode, &QLineEdit::textChanged, this, [this] { cbxKHCodeChange(); });
    // The local amount follows the face amount, the state and the rate (typed, or filled from the
    // currency), so that it never shows a product of a rate no longer on screen.
    for (TCDBEdit *edit : {edtYBJE, edtPK, edtHL})
        connect(edit, &QLineEdit::textChanged, this, [this] { edtYBJEChange(); });
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{cbxPB, cbxPJCK, edtKHName, edtDFZH, edtDFYH, edtSKZH})
        connect(edit, &QLineEdit::textChanged, this, [this] { Date1Change(); });
    connect(dateDQ, &QDateTimeEdit::dateTimeChanged, this, [this] { Date1Change(); });

    colPK = AddGridColumn(QStringLiteral("票况"), QStringLiteral("票况"), cbString, 90);
    colBDRQ = AddGridColumn(QStringLiteral("变动日期"), QStringLiteral("变动日期"), cbString, 100);
    colBDR = AddGridColumn(QStringLiteral("变动人"), QStringLiteral("变动人"), cbString, 90);
    colBZ = AddGridColumn(QStringLiteral("备注"), QStringLiteral("备注"), cbString, 320);

    // Printing goes through the preview, as the print button's menu does.
    connect(aPrint, &QAction::triggered, aPreview, &QAction::trigger);
}

void TfdYSPJ::ClearForNew()
{
    TfdCustomBaseClass::ClearForNew();
    Grid1->SetNewCells(colPK, 1, kReceived);
    Grid1->SetCells(colBDRQ, 1, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Grid1->SetCells(colBDR, 1, UserName());
    edtPK->setText(kReceived);
    dateDQ->SetDateTime(QDateTime::currentDateTime());
}

void TfdYSPJ::AfterShow() { FillLists(); }

void TfdYSPJ::FillLists()
{
    try {
        FillLookupGrid(pool(), QStringLiteral("SELECT 货币符号,币种名称 FROM STBZB"), 2, *cbxBZ, false);
        FillLookupGrid(pool(), QStringLiteral("SELECT 客户代码,客户名 FROM XSKHB ORDER BY 客户代码,客户名"), 2,
                       *cbxKHCode, false);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

void TfdYSPJ::cbxBZChange()
{
    if (IsLoading())
        return;
    Date1Change();
    edtHL->setText(QueryFirstText(pool(), QStringLiteral("SELECT 汇率 FROM STBZB WHERE 货币符号=?"), {cbxBZ->text()}));
}

void TfdYSPJ::cbxKHCodeChange()
{
    if (IsLoading())
        return;
    Date1Change();
    edtKHName->setText(
        QueryFirstText(pool(), QStringLiteral("SELECT 客户名 FROM XSKHB WHERE 客户代码=?"), {cbxKHCode->text()}));
}

void TfdYSPJ::edtYBJEChange()
{
    if (IsLoading())
        return;
    Date1Change();
    // A face amount or rate that is not (yet) a number has no local amount; the save says why.
    QString local;
    try {
        local = LocalAmountOf(edtYBJE->text(), edtHL->text()).format(4, false, false);
    } catch (const ConversionError &) {
    } catch (const MoneyOverflow &) {
    }
    edtBBJE->setText(local);
}

int TfdYSPJ::ValidateBill()
{
    const std::pair<TCDBEdit *, QString> numbers[] = {{edtYBJE, QStringLiteral("票面金额")},
                                                      {edtHL, QStringLiteral("汇率")}};
    for (const auto &[edit, caption] : numbers) {
        try {
            ParseNumber(edit->text());
        } catch (const ConversionError &) {
            ShowInfo(QStringLiteral("“%1”不是有效的数字: %2").arg(caption, edit->text()));
            edit->setFocus();
            return 0;
        }
    }
    try {
        LocalAmountOf(edtYBJE->text(), edtHL->text());
    } catch (const MoneyOverflow &) {
        ShowInfo(QStringLiteral("“本币金额”超出金额范围: %1 × %2").arg(edtYBJE->text(), edtHL->text()));
        edtYBJE->setFocus();
        return 0;
    }
    return 1;
}

} // namespace recpay
