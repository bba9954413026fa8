#include "yingshoupiaoji.h"

#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "money.h"
#include "numberformat.h"
#include "queryhelpers.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <utility>

using namespace Qt::StringLiterals;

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

} // namespace

TfdYSPJ::TfdYSPJ(QWidget *parent) : TfdCustomBaseClass(parent)
{
    DeclareBill({.function = kFunction, .title = u"应收票据"_s, .table = u"YSPJB"_s, .key = u"票据号码"_s,
                 .dateField = u"收票时间"_s, .lineTables = {u"YSPJB_ITEM"_s}});
    using F = HeaderField;
    const int edits = F::Modifies;  // every header control marks the bill modified
    AddFields({
        {F::Lookup, u"cbxBZ"_s, u"币别"_s, u"币别:"_s, u"SELECT 货币符号,币种名称 FROM STBZB"_s, 2},
        {F::Number, u"edtHL"_s, u"汇率"_s, u"汇率:"_s},
        {F::Lookup, u"cbxPB"_s, u"票别"_s, u"票别:"_s, {}, 1, edits, {u"支票"_s, u"本票"_s, u"汇票"_s}},
        {F::Lookup, u"cbxPJCK"_s, u"票据初况"_s, u"票据初况:"_s, {}, 1, edits, {kReceived}},
        {F::Lookup, u"cbxKHCode"_s, u"客户代码"_s, u"客户代码:"_s,
         u"SELECT 客户代码,客户名 FROM XSKHB ORDER BY 客户代码,客户名"_s, 2},
        {F::Text, u"edtKHName"_s, u"客户名称"_s, u"客户名称:"_s, {}, 1, edits},
        {F::Number, u"edtYBJE"_s, u"票面金额"_s, u"票面金额:"_s, {}, 1, F::RightAlign},
        {F::Number, u"edtBBJE"_s, u"本币金额"_s, u"本币金额:"_s, {}, 1, F::RightAlign | F::ReadOnly},
        {F::Text, u"edtDFZH"_s, u"对方帐号"_s, u"对方帐号:"_s, {}, 1, edits},
        {F::Text, u"edtDFYH"_s, u"对方银行"_s, u"对方银行:"_s, {}, 1, edits},
        {F::Date, u"dateDQ"_s, u"到期日期"_s, u"到期日期:"_s, {}, 1, edits},
        {F::Text, u"edtSKZH"_s, u"收款帐户"_s, u"收款帐户:"_s, {}, 1, edits},
        {F::Text, u"edtSKDH"_s, u"收款单号"_s, u"收款单号:"_s, {}, 1, F::ReadOnly, {},
         u"由系统自动带出,如果这张单是由收款单转入的."_s},
        {F::Text, u"edtPK"_s, u"票况"_s, {}, {}, 1, F::Hidden},
    });
    cbxBZ = Field<TCDBInplaceGridComboBox>(u"cbxBZ"_s);
    edtHL = Field<TCDBEdit>(u"edtHL"_s);
    cbxPB = Field<TCDBInplaceGridComboBox>(u"cbxPB"_s);
    cbxPJCK = Field<TCDBInplaceGridComboBox>(u"cbxPJCK"_s);
    cbxKHCode = Field<TCDBInplaceGridComboBox>(u"cbxKHCode"_s);
    edtKHName = Field<TCDBEdit>(u"edtKHName"_s);
    edtYBJE = Field<TCDBEdit>(u"edtYBJE"_s);
    edtBBJE = Field<TCDBEdit>(u"edtBBJE"_s);
    edtDFZH = Field<TCDBEdit>(u"edtDFZH"_s);
    edtDFYH = Field<TCDBEdit>(u"edtDFYH"_s);
    dateDQ = Field<TCDBDateTimePicker>(u"dateDQ"_s);
    edtSKZH = Field<TCDBEdit>(u"edtSKZH"_s);
    edtSKDH = Field<TCDBEdit>(u"edtSKDH"_s);
    edtPK = Field<TCDBEdit>(u"edtPK"_s);

    // The currency fills the rate, the customer code the name (each marking the bill modified).
    connect(cbxBZ, &QLineEdit::textChanged, this, [this] { cbxBZChange(); });
    connect(cbxKHCode, &QLineEdit::textChanged, this, [this] { cbxKHCodeChange(); });
    // The local amount follows the face amount, the state and the rate (typed, or filled from the
    // currency), so that it never shows a product of a rate no longer on screen.
    for (TCDBEdit *edit : {edtYBJE, edtPK, edtHL})
        connect(edit, &QLineEdit::textChanged, this, [this] { edtYBJEChange(); });

    colPK = AddGridColumns({{u"票况"_s, u"票况"_s, cbString, 90},
                            {u"变动日期"_s, u"变动日期"_s, cbString, 100},
                            {u"变动人"_s, u"变动人"_s, cbString, 90},
                            {u"备注"_s, u"备注"_s, cbString, 320}});
    colBDRQ = colPK + 1;
    colBDR = colPK + 2;
    colBZ = colPK + 3;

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
