/*
 * The receipt and payment bill form, TfdRecPayBill, whose tables, columns, captions and related
 * form classes all come from a RecPaySide, so one class serves both the receiving and the paying
 * side. The constructor declares the header fields and line columns, adds the 冲帐 action and wires
 * the handlers. The totals code converts the header amounts to local currency, sums the line takes
 * at each line's own rate, and shows the excess. Editing an amount or changing the partner sets
 * m_offsetPending. The offset run, loading and clearing the bill reset it, and ValidateBill
 * refuses to save while it is set.
 */
#include "recpaypub.h"

#include "billformopening.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "formopening.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "recordset.h"
#include "sqldialect.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace recpay {

namespace {

// An amount typed or stored as text: "" counts as zero.
Money Amount(const QString &text) { return Money::parse(text); }

} // namespace

// A rate that reads as zero counts as 1, so a zero rate never zeroes an amount or divides by zero
// in the 1.0L / r conversions of the offset run.
long double RateOf(const QString &text)
{
    const long double r = ParseNumber(text);
    return r == 0 ? 1.0L : r;
}

// Two-decimal text used for every shown total and for each take of the offset run, which
// Money::parse reads back, so a take carries no more than two decimals.
QString Cell2(Money m) { return m.format(2, false, true); }

// m_side keeps the side's tables, columns, captions and class names; every handler below reads it
// rather than fixed names.
TfdRecPayBill::TfdRecPayBill(const RecPaySide &side, QWidget *parent) : TfdCustomBaseClass(parent), m_side(side)
{
    // The header goes to the side's table, keyed and dated by its fields, and the lines go to the
    // side's item table.
    BillDescriptor bill{side.function, side.billName, side.table, side.key, side.dateField, {side.itemTable}};
    bill.tag = 1;  // a pure prepayment has no lines
    // The header lists are read again for every new bill, so that a customer or account added
    // meanwhile can be chosen; the grid's currency list once.
    bill.listsOnEveryNewBill = true;
    DeclareBill(bill);
    FILEINFO->BillName = side.billName;
    using F = HeaderField;
    const QString currencies = u"SELECT 货币符号,币种名称 FROM STBZB"_s;
    // amount has no flag bits and marks the plain editable amounts; the excess and the two totals
    // are ReadOnly because ShowTotals writes them.
    const int amount = 0, keep = F::Keep, shown = F::ReadOnly;
    // The names given here are the keys the Field<> calls below look up, so an entry renamed here
    // must be renamed there too. The last five entries have no column of their own; btnCZ's state
    // is written through edtZR's save handler instead.
    AddFields({
        {F::Lookup, side.partnerField, side.partnerField, side.partnerField + u':',
         u"SELECT %1,%2 FROM %3 ORDER BY %1,%2"_s.arg(side.partnerName, side.partnerCode, side.partnerTable), 2,
         keep | F::KeepBlankRows},
        {F::Lookup, u"币种"_s, u"币种"_s, u"币种:"_s, currencies, 2, keep},
        {F::Number, u"汇率"_s, u"汇率"_s, u"汇率:"_s, {}, 1, keep | F::Modifies},
        {F::Number, u"现金"_s, u"现金"_s, u"现金:"_s, {}, 1, amount},
        {F::Lookup, u"现金帐户"_s, u"现金帐户"_s, u"现金帐户:"_s,
         u"SELECT 帐户名 FROM STYHB WHERE 帐户类型='现金' GROUP BY 帐户名 "_s, 1, keep | F::Modifies},
        {F::Number, u"银行存款"_s, u"银行存款"_s, u"银行存款:"_s, {}, 1, amount},
        {F::Lookup, u"银行存款帐户"_s, u"银行存款帐户"_s, u"银行存款帐户:"_s,
         u"SELECT 帐户名 FROM STYHB WHERE 帐户类型='银存' GROUP BY 帐户名 "_s, 1, keep | F::Modifies},
        {F::Number, u"票据"_s, u"票据"_s, u"票据:"_s, {}, 1, amount},
        {F::Number, side.prepayField, side.prepayField, side.prepayUsedCaption, {}, 1, amount},
        {F::Number, u"折让"_s, u"折让"_s, u"折让:"_s, {}, 1, amount},
        {F::Lookup, side.excessModeField, side.excessModeField, side.excessModeCaption, {}, 1, keep | F::Modifies,
         {side.toPrepay, side.toSurplus}},
        {F::Number, side.excessField, side.excessField, side.excessCaption, {}, 1, shown},
        {F::Number, u"edtSumJE"_s, {}, side.totalCaption, {}, 1, shown},
        {F::Number, u"edtSumCZ"_s, {}, u"本次冲帐合计(本币):"_s, {}, 1, shown},
        {F::Toggle, u"btnCZ"_s, {}, u"原币冲帐"_s},
        {F::Check, u"chkYSK"_s, {}, side.prepayCaption},
        {F::Check, u"chkAutoCZ"_s, {}, u"自动冲销单据"_s},
    });
    cKH = Field<TCDBInplaceGridComboBox>(side.partnerField);
    cbxBZ = Field<TCDBInplaceGridComboBox>(u"币种"_s);
    eHL = Field<TCDBEdit>(u"汇率"_s);
    edtXJ = Field<TCDBEdit>(u"现金"_s);
    cbxXJZH = Field<TCDBInplaceGridComboBox>(u"现金帐户"_s);
    edtYC = Field<TCDBEdit>(u"银行存款"_s);
    cbxYCZH = Field<TCDBInplaceGridComboBox>(u"银行存款帐户"_s);
    edtPJ = Field<TCDBEdit>(u"票据"_s);
    edtYS = Field<TCDBEdit>(side.prepayField);
    edtZR = Field<TCDBEdit>(u"折让"_s);
    cbxMakeCS = Field<TCDBInplaceGridComboBox>(side.excessModeField);
    edtCS = Field<TCDBEdit>(side.excessField);
    edtSumJE = Field<TCDBEdit>(u"edtSumJE"_s);
    edtSumCZ = Field<TCDBEdit>(u"edtSumCZ"_s);
    btnCZ = Field<QToolButton>(u"btnCZ"_s);
    chkYSK = Field<QCheckBox>(u"chkYSK"_s);
    chkAutoCZ = Field<QCheckBox>(u"chkAutoCZ"_s);
    // Automatic offsetting is on by default, so 冲帐 spreads the amount over the partner's documents
    // unless the operator unchecks it.
    chkAutoCZ->setChecked(true);

    using C = LineColumn;
    // AddGridColumns returns the index of the first column, 立帐单据, kept as colDoc; the columns
    // marked Total are summed by Grid1->CalcTotal.
    colDoc = AddGridColumns({
        {u"立帐单据"_s, u"立帐单据"_s},
        {u"立帐日期"_s, u"立帐日期"_s, cbString, 0, C::ReadOnly},
        {u"立帐金额"_s, {}, cbNumeric, 0, C::ReadOnly | C::Total},
        {u"币别"_s, {}, cbString, 0, C::ReadOnly, currencies, 2},
        {u"汇率"_s, {}, cbNumeric, 0, C::ReadOnly},
        {u"已冲金额"_s, {}, cbNumeric, 0, C::ReadOnly | C::Total},
        {u"本次冲销"_s, u"本次冲销"_s, cbNumeric, 0, C::Total},
        {u"未冲金额"_s, {}, cbNumeric, 0, C::ReadOnly | C::Total},
        {u"备注"_s, {}},
        {u"标"_s, u"标"_s, cbString, 0, C::ReadOnly},
    });

    aChongZhang = new QAction(QStringLiteral("冲帐"), this);
    aChongZhang->setObjectName(QStringLiteral("aChongZhang"));
    ToolBar1->addAction(aChongZhang);
    if (QWidget *b = ToolBar1->widgetForAction(aChongZhang))
        b->setObjectName(QStringLiteral("spdCZ"));
    connect(aChongZhang, &QAction::triggered, this, [this] { aChongZhangExecute(); });
    // Printing goes through the preview: triggering aPrint triggers aPreview.
    connect(aPrint, &QAction::triggered, aPreview, &QAction::trigger);

    // Shows the partner's open total and prepayment balance; ShowPartnerState fills it and clears
    // it when there is no partner.
    lblPartnerState = new QLabel(bottomPanel);
    lblPartnerState->setObjectName(QStringLiteral("lblPartnerState"));
    // The label is placed only when the bottom panel has a box layout.
    if (auto *line = qobject_cast<QBoxLayout *>(bottomPanel->layout()))
        line->addWidget(lblPartnerState);

    // textEdited fires only for typing, not for setText. Amounts written by code therefore leave
    // the offset flag alone, while a typed cash, bank, notes or discount amount marks the offset
    // pending.
    for (TCDBEdit *e : {edtXJ, edtYC, edtPJ, edtZR})
        connect(e, &QLineEdit::textEdited, this, [this] { edtXJChange(); });
    // A typed prepayment is first checked against what the partner has available.
    connect(edtYS, &QLineEdit::textEdited, this, [this] { edtYSChange(); });
    for (QWidget *w : {static_cast<QWidget *>(edtYS), static_cast<QWidget *>(edtZR), static_cast<QWidget *>(edtSumJE),
                       static_cast<QWidget *>(edtSumCZ), static_cast<QWidget *>(cKH)})
        w->installEventFilter(this);
    // The partner and currency boxes react to a new text the operator chose (not to loading).
    connect(cKH, &QLineEdit::textChanged, this, [this] {
        if (!IsLoading())
            cKHSetNewText();
    });
    connect(cbxBZ, &QLineEdit::textChanged, this, [this] {
        if (!IsLoading())
            cbxBZSetNewText();
    });
    // clicked fires only on a user click, not on setChecked.
    connect(chkYSK, &QCheckBox::clicked, this, [this] { chkYSKClick(); });
    // 原币冲帐 travels with the header: written next to 折让, read back with the partner.
    connect(edtZR, &TCDBCustomEdit::OnDataSave, this, [this](QObject *, Recordset &record) {
        // Stored as 1 or 0 in the header's 原币冲帐 column.
        record.setValue(QStringLiteral("原币冲帐"), btnCZ->isChecked() ? 1 : 0);
    });
    cKH->OnDataGet = [this](TCDBInplaceGridComboBox *, Recordset &record) {
        const QString v = record.text(QStringLiteral("原币冲帐")).trimmed();
        // Only 1 or true (in any case) checks the button; any other stored text unchecks it.
        btnCZ->setChecked(v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    };
    Grid1->OnCellDblClick = [this](TCDBCustomGrid *, int c, int r, bool) { Grid1CellDblClick(c, r); };
    // A cleared bill counts as offset, so a new bill is not refused for a pending offset, and the
    // label follows the partner now shown.
    connect(this, &TfdCustomBaseClass::billCleared, this, [this] {
        m_offsetPending = false;
        ShowPartnerState();
    });
}

// ---- totals

long double TfdRecPayBill::BillRate()
{
    // A blank currency is filled with the local one (本币=1) and a blank rate with 1, so every total
    // has a rate; BillRate writes into the header boxes as it reads them.
    if (cbxBZ->text().trimmed().isEmpty())
        cbxBZ->SetText(QueryFirstText(pool(), QStringLiteral("SELECT 货币符号 FROM STBZB WHERE 本币=1")));
    if (eHL->text().trimmed().isEmpty())
        eHL->setText(QStringLiteral("1"));
    return RateOf(eHL->text());
}

Money TfdRecPayBill::LocalTotal()
{
    const long double rate = BillRate();
    // Cash, bank and notes are in the bill's currency and scaled by its rate, while prepayment and
    // discount are added as they stand. For example, cash 100 and bank 50 at rate 6.5 with
    // prepayment 20 give 150×6.5+20 = 995.
    return (Amount(edtXJ->text()) + Amount(edtYC->text()) + Amount(edtPJ->text())) * rate + Amount(edtYS->text())
           + Amount(edtZR->text());
}

Money TfdRecPayBill::BillCurrencyTotal()
{
    const Money local = LocalTotal();
    // Divides back by the rate: with the numbers above, 995/6.5 ≈ 153.08, so prepayment and
    // discount also enter the bill-currency total at the bill's rate.
    return local * (1.0L / BillRate());
}

void TfdRecPayBill::RecalcTotals()
{
    Money offset;
    // Rows from 1 up to, not including, EntryRow are summed. Each take is in its line's currency
    // and is converted by that line's rate, so the offset total is local.
    for (int r = 1; r < Grid1->EntryRow(); ++r)
        offset += Amount(Grid1->GetCells(colThis, r)) * RateOf(Grid1->GetCells(colRate, r));
    ShowTotals(offset);
}

void TfdRecPayBill::ShowTotals(Money offset)
{
    const Money total = LocalTotal();
    edtSumJE->setText(Cell2(total));
    edtSumCZ->setText(Cell2(offset));
    const Money excess = total - offset;
    // Only a positive excess is shown; zero or a negative difference leaves the box blank, and
    // ValidateBill asks where the excess goes only when it reads above zero.
    edtCS->setText(excess > Money() ? Cell2(excess) : QString());
}

// ---- lines

void TfdRecPayBill::LookupLine(int row)
{
    const RecPaySide &s = m_side;
    const QString number = Grid1->GetCells(colDoc, row);
    const bool isReturn = Grid1->GetCells(colKind, row) == QStringLiteral("退货");
    // Returns have their own table and columns. Amount, refunded and open are negated so that a
    // return line shows against the side's documents with the opposite sign.
    const QString sql =
        isReturn ? QStringLiteral("SELECT 币别,%1,汇率,(0-原币金额) AS 原币金额,0-%2 AS 已收款,(0-原币金额+%2) AS 未收款 FROM %3 WHERE %4=?")
                       .arg(s.retDate, s.retRefunded, s.retTable, s.retKey)
                 : QStringLiteral("SELECT 币别,%1,汇率,原币金额,%2 AS 已收款,(原币金额-%2) AS 未收款 FROM %3 WHERE %4=?")
                       .arg(s.docDate, s.docSettled, s.docTable, s.docKey);
    PooledQuery q(pool());
    q->open(sql, {number});
    // An unknown number leaves the line as typed, with no kind and no amounts.
    if (q->eof())
        return;
    // A document number typed by hand is a delivery (receiving) when it is one.
    if (Grid1->GetCells(colKind, row).isEmpty())
        Grid1->SetCells(colKind, row, s.docKind);
    // Columns of the select: 0 currency, 1 date, 2 rate, 3 amount, 4 settled, 5 open.
    Grid1->SetCells(colAmount, row, Money::fromVariant(q->value(3)).toString());
    Grid1->SetCells(colSettled, row, Money::fromVariant(q->value(4)).toString());
    Grid1->SetCells(colOpen, row, Money::fromVariant(q->value(5)).toString());
    Grid1->SetCells(colCurrency, row, q->text(0));
    Grid1->SetCells(colRate, row, q->text(2));
    const QString date = q->text(1);
    // Only the first ten characters, the date part, are shown.
    Grid1->SetCells(colDate, row, date.left(10));
}

void TfdRecPayBill::CellEdited(TCDBCustomGrid *, int column, const QString &, int row)
{
    // Edits made while m_filling is set, as during the offset run, are ignored here.
    if (m_filling)
        return;
    try {
        // A new document number fills its line from the document tables; a changed take only
        // refreshes the totals.
        if (column == colDoc)
            LookupLine(row);
        else if (column == colThis)
            RecalcTotals();
    } catch (const std::exception &e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
}

void TfdRecPayBill::AfterLoad(const QString &)
{
    try {
        // Every stored line is looked up again, so its amounts show the documents' settled state
        // as it is now; then the totals are recomputed.
        for (int r = 1; r < Grid1->EntryRow(); ++r)
            LookupLine(r);
        Grid1->CalcTotal();
        RecalcTotals();
    } catch (const std::exception &e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
    // A loaded bill counts as offset, so it can be saved again without a new run.
    m_offsetPending = false;
    ShowPartnerState();
}

void TfdRecPayBill::Grid1CellDblClick(int column, int row)
{
    // Only the document column of a filled line opens anything; row 0 and the entry row are
    // ignored.
    if (column != colDoc || row < 1 || row >= Grid1->EntryRow())
        return;
    const QString kind = Grid1->GetCells(colKind, row);
    const QString number = Grid1->GetCells(colDoc, row);
    // The side's documents open in the side's document form and returns in the return form; any
    // other kind opens nothing.
    if (kind == m_side.docKind)
        OpenBillFormByName(m_side.docClass, number);
    else if (kind == QStringLiteral("退货"))
        OpenBillFormByName(m_side.retClass, number);
}

// ---- header handlers

void TfdRecPayBill::edtXJChange()
{
    SetModified();
    m_offsetPending = true;
}

Money TfdRecPayBill::PartnerPrepayment()
{
    // The partner's current prepayment balance, read from the partner table by name.
    return Money::parse(QueryFirstText(pool(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                                   .arg(m_side.prepayColumn, m_side.partnerTable, m_side.partnerName),
                                       {cKH->text()}));
}

Money TfdRecPayBill::AvailablePrepayment()
{
    // The bill as stored already used its own prepayment and may have added its excess.
    const Money storedExcess = OriginalValue(m_side.excessModeField, 1).trimmed() == m_side.toPrepay
                                   ? Amount(OriginalValue(m_side.excessField, 1))
                                   : Money();
    // What this bill may use: the balance, plus what the stored bill already took from it, minus
    // the excess it stored into prepayment. For example, balance 300, stored use 50 and stored
    // excess 20 give 330.
    return PartnerPrepayment() + Amount(OriginalValue(m_side.prepayField, 1)) - storedExcess;
}

void TfdRecPayBill::edtYSChange()
{
    try {
        const Money available = AvailablePrepayment();
        // An amount above the available one is answered with a message and replaced by the
        // available amount.
        if (Amount(edtYS->text()) > available) {
            ShowInfo(m_side.partnerWord + QLatin1Char(' ') + cKH->text() + QStringLiteral(" 的可用") + m_side.prepayWord
                     + QStringLiteral("为") + available.format(2, true, true) + QStringLiteral(",已超出"));
            edtYS->setText(Cell2(available));
        }
    } catch (const ConversionError &e) {
        ShowInfo(e.message());
    }
    // Either way the bill is marked modified and the offset pending.
    edtXJChange();
}

void TfdRecPayBill::edtYSDblClick()
{
    // Fills the whole current balance, which edtYSChange then lowers to the available amount when
    // it is higher.
    edtYS->setText(Cell2(PartnerPrepayment()));
    edtYSChange();
}

void TfdRecPayBill::cKHSetNewText()
{
    // The partner's own currency is taken from the partner table, then that currency's rate.
    cbxBZ->SetNewText(QueryFirstText(pool(), QStringLiteral("SELECT 币种 FROM %1 WHERE %2=?")
                                                  .arg(m_side.partnerTable, m_side.partnerName),
                                     {cKH->text()}));
    cbxBZSetNewText();
    SetModified();
    // Lines offset for another partner no longer fit.
    if (Grid1->EntryRow() > 1)
        m_offsetPending = true;
    ShowPartnerState();
}

void TfdRecPayBill::cbxBZSetNewText()
{
    // The rate box is overwritten on every currency change, including a rate typed before.
    eHL->setText(QueryFirstText(pool(), QStringLiteral("SELECT 汇率 FROM STBZB WHERE 货币符号=?"), {cbxBZ->text()}));
    SetModified();
}

void TfdRecPayBill::cKHDblClick()
{
    // Opens the partner list filtered to this partner, with the name quoted by the pool's SQL
    // dialect.
    OpenFormByName(m_side.partnerListClass,
                   m_side.partnerName + QLatin1Char('=') + pool().dialect().quoteText(cKH->text()));
}

void TfdRecPayBill::chkYSKClick()
{
    // A pure prepayment disables the grid and drops its lines. Unchecking reruns the offset at
    // once, which refills the grid when automatic offsetting is on.
    Grid1->setEnabled(!chkYSK->isChecked());
    if (chkYSK->isChecked()) {
        Grid1->Reset();
        RecalcTotals();
        m_offsetPending = false;
    } else {
        aChongZhangExecute();
    }
    SetModified();
}

void TfdRecPayBill::ShowPartnerState()
{
    const QString partner = cKH->text();
    if (partner.isEmpty()) {
        lblPartnerState->clear();
        return;
    }
    const RecPaySide &s = m_side;
    // Open total in local currency: deliveries' open amounts less returns not yet refunded.
    const QString sql = QStringLiteral(
        "SELECT (SELECT COALESCE(SUM((原币金额-%1)*(CASE WHEN 汇率 IS NULL OR 汇率=0 THEN 1 ELSE 汇率 END)),0) FROM %2 WHERE %3=? AND 立帐方式='单张立帐')"
        " - (SELECT COALESCE(SUM((原币金额-%4)*(CASE WHEN 汇率 IS NULL OR 汇率=0 THEN 1 ELSE 汇率 END)),0) FROM %5 WHERE %6=? AND 立帐方式='单张立帐')")
                            .arg(s.docSettled, s.docTable, s.docPartner, s.retRefunded, s.retTable, s.retPartner);
    try {
        // Both subselects bind the partner, once each.
        const Money open = Money::parse(QueryFirstText(pool(), sql, {partner, partner}));
        lblPartnerState->setText(QStringLiteral("未冲合计:") + open.format(2, true, true) + QStringLiteral("  ")
                                 + s.prepayColumn + QLatin1Char(':') + PartnerPrepayment().format(2, true, true));
    } catch (const std::exception &) {
        // Any error while reading clears the label instead of showing a message.
        lblPartnerState->clear();
    }
}

bool TfdRecPayBill::eventFilter(QObject *watched, QEvent *event)
{
    // Every double-click on a filtered widget is consumed. cKH opens the partner list, and each
    // other filtered widget (edtYS, edtZR, edtSumJE, edtSumCZ) fills the prepayment from the
    // balance.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == cKH)
            cKHDblClick();
        else
            edtYSDblClick();
        return true;
    }
    return TfdCustomBaseClass::eventFilter(watched, event);
}

// ---- validation

int TfdRecPayBill::ValidateBill()
{
    const RecPaySide &s = m_side;
    if (cKH->text().trimmed().isEmpty()) {
        ShowInfo(s.partnerMissing);
        return 0;
    }
    // An amount entered without its account is refused; the side's focusOnRefusal decides whether
    // focus moves to the account box.
    if (!edtXJ->text().trimmed().isEmpty() && cbxXJZH->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("请选择现金帐户!"));
        if (s.focusOnRefusal)
            cbxXJZH->setFocus();
        return 0;
    }
    if (!edtYC->text().trimmed().isEmpty() && cbxYCZH->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("请选择银行存款帐户!"));
        if (s.focusOnRefusal)
            cbxYCZH->setFocus();
        return 0;
    }
    // The currency is required only on sides whose checkCurrency is set.
    if (s.checkCurrency && cbxBZ->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("请选择币种!"));
        cbxBZ->setFocus();
        return 0;
    }
    // Saving is refused while edits since the last offset run are pending; this message goes
    // through DialogService rather than ShowInfo.
    if (m_offsetPending) {
        DialogService::instance().showMessage(QStringLiteral("请先进行冲帐,再保存"));
        return 0;
    }
    try {
        // A positive excess needs a choice of where it goes, the side's toPrepay or toSurplus.
        if (Amount(edtCS->text()) > Money() && cbxMakeCS->text().trimmed().isEmpty()) {
            ShowInfo(s.excessUnplaced);
            return 0;
        }
        // Every amount must read as a number before anything is written.
        for (TCDBEdit *e : {edtXJ, edtYC, edtPJ, edtYS, edtZR, eHL})
            Amount(e->text());
        // The take of each filled line is parsed as well; a ConversionError from any of them is
        // shown and refuses the save.
        for (int r = 1; r < Grid1->EntryRow(); ++r)
            Amount(Grid1->GetCells(colThis, r));
    } catch (const ConversionError &e) {
        ShowInfo(e.message());
        return 0;
    }
    return 1;
}

} // namespace recpay
