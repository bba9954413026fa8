// The offset run (冲帐): how a receipt or payment is spread over the partner's open documents,
// or, for a refund, over what can be paid back.
#include "recpaypub.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "recordset.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace recpay {

// ---- offsetting

namespace {

// The rates of the documents offset in one run, each rate text read once: a partner's documents
// mostly share one rate.
class LineRates {
public:
    long double of(const QString &text)
    {
        if (!m_read || text != m_text) {
            m_rate = RateOf(text);
            m_text = text;
            m_read = true;
        }
        return m_rate;
    }

private:
    QString m_text;
    long double m_rate = 1;
    bool m_read = false;
};

} // namespace

void TfdRecPayBill::aChongZhangExecute()
{
    try {
        if (chkYSK->isChecked()) {
            // A pure prepayment settles no document: the whole amount is the excess.
            RecalcTotals();
        } else if (chkAutoCZ->isChecked()) {
            Grid1->Reset();
            const Money t = LocalTotal();
            const bool local = !btnCZ->isChecked();
            if (t > Money())
                OffsetOpenDocuments(local);
            else if (t < Money())
                OffsetRefundableDocuments(local);
            else
                RecalcTotals();
        } else {
            RecalcTotals();
        }
    } catch (const ConversionError &e) {
        ShowInfo(e.message());
        return;
    } catch (const MoneyOverflow &e) {
        ShowInfo(e.message());
        return;
    }
    m_offsetPending = false;
}

namespace {

// The partner's documents settled one by one, as one statement of three selects joined by UNION:
// its documents picked by positiveCondition, its negative documents not yet settled back, and its
// returns not yet refunded; each select gives number, date, the amount columns named, currency,
// rate and kind. Amount columns and conditions name the side's columns as %4 (settled) and %10
// (refunded). The partner is bound three times.
QString DocumentUnion(const RecPaySide &s, const QString &documentAmounts, const QString &positiveCondition,
                      const QString &negativeAmounts, const QString &returnAmounts, const QString &order)
{
    const QString oneByOne = QStringLiteral(" AND 立帐方式='单张立帐'");
    const QString sql = QStringLiteral("SELECT %1,%2,") + documentAmounts + QStringLiteral(",币别,汇率,'%5' AS 标 FROM %6 WHERE %3=? AND ")
                        + positiveCondition + oneByOne + QStringLiteral(" UNION SELECT %1,%2,") + negativeAmounts
                        + QStringLiteral(",币别,汇率,'%5' AS 标 FROM %6 WHERE %3=? AND 原币金额<0 AND 原币金额<%4") + oneByOne
                        + QStringLiteral(" UNION SELECT %7,%8,") + returnAmounts
                        + QStringLiteral(",币别,汇率,'退货' AS 标 FROM %11 WHERE %9=? AND 原币金额>%10") + oneByOne
                        + QStringLiteral(" ORDER BY ") + order;
    return sql.arg(s.docKey, s.docDate, s.docPartner, s.docSettled, s.docKind, s.docTable, s.retKey, s.retDate,
                   s.retPartner, s.retRefunded, s.retTable);
}

} // namespace

void TfdRecPayBill::FillDocumentLine(int row, const QString &kind, const QString &number)
{
    Grid1->SetCells(colKind, row, kind);
    Grid1->SetNewCells(colDoc, row, number);
}

void TfdRecPayBill::OffsetOpenDocuments(bool localMode)
{
    const RecPaySide &s = m_side;
    // Deliveries still open (or negative ones not yet paid back) and returns not yet refunded,
    // oldest first.
    const QString sql = DocumentUnion(s, QStringLiteral("%4,(原币金额-%4) AS 未收款"), QStringLiteral("原币金额>%4 AND 原币金额>0"),
                                      QStringLiteral("%4,(原币金额-%4) AS 未收款"), QStringLiteral("0-%10 AS %4,0-(原币金额-%10) AS 未收款"),
                                      QStringLiteral("2, 1"));
    const QString partner = cKH->text();
    struct OpenDocument {
        QString number, date, currency, rate, kind;
        Money settled, open;
    };
    std::vector<OpenDocument> documents;
    QSet<QString> listed;
    {
        PooledQuery q(pool());
        q->open(sql, {partner, partner, partner});
        documents.reserve(size_t(q->recordCount()));
        for (q->first(); !q->eof(); q->next())
            documents.push_back({q->text(0), q->text(1), q->text(4), q->text(5), q->text(6),
                                 Money::fromVariant(q->value(2)), Money::fromVariant(q->value(3))});
        // A stored bill offset again: what it settles itself counts as open, also on documents it
        // settled in full.
        const QMap<QString, Money> own = LoadedOffsets(partner);
        if (!own.isEmpty())
            for (const OpenDocument &d : documents)
                listed.insert(d.kind + QLatin1Char('\x1f') + d.number);
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            const QString kind = it.key().section(QLatin1Char('\x1f'), 0, 0);
            const QString number = it.key().section(QLatin1Char('\x1f'), 1);
            if (!listed.contains(it.key())) {
                const bool isReturn = kind == QStringLiteral("退货");
                q->open(isReturn ? QStringLiteral("SELECT %1,0-%2,0-(原币金额-%2),币别,汇率 FROM %3 WHERE %4=? AND %5=? AND 立帐方式='单张立帐'")
                                       .arg(s.retDate, s.retRefunded, s.retTable, s.retKey, s.retPartner)
                                 : QStringLiteral("SELECT %1,%2,原币金额-%2,币别,汇率 FROM %3 WHERE %4=? AND %5=? AND 立帐方式='单张立帐'")
                                       .arg(s.docDate, s.docSettled, s.docTable, s.docKey, s.docPartner),
                        {number, partner});
                if (q->eof())
                    continue;
                documents.push_back({number, q->text(0), q->text(3), q->text(4), kind, Money::fromVariant(q->value(1)),
                                     Money::fromVariant(q->value(2))});
            }
            for (OpenDocument &d : documents)
                if (d.kind == kind && d.number == number) {
                    d.settled -= it.value();
                    d.open += it.value();
                }
        }
        if (!own.isEmpty()) {
            // Open means: something left to settle, on the side of the document's amount.
            std::erase_if(documents, [](const OpenDocument &d) {
                const Money amount = d.settled + d.open;
                return d.open.isZero() || (amount > Money()) != (d.open > Money());
            });
            std::stable_sort(documents.begin(), documents.end(), [](const OpenDocument &a, const OpenDocument &b) {
                return a.date != b.date ? a.date < b.date : a.number < b.number;
            });
        }
    }
    Grid1->Reset();
    const long double billRate = BillRate();
    if (documents.empty())
        ShowInfo(s.noOpenDocuments);
    Money rest = localMode ? LocalTotal() : BillCurrencyTotal();
    // The query already holds what the line shows; the per-line lookup, the totals and the
    // repaint wait for the end.
    const TCDBGridUpdateScope bulk(*Grid1);
    if (Grid1->RowCount() < int(documents.size()) + 3)
        Grid1->SetRowCount(int(documents.size()) + 3);
    const QScopedValueRollback<bool> filling(m_filling, true);
    int row = 0;
    Money offsetTotal;
    LineRates rates;
    for (const OpenDocument &d : documents) {
        if (rest <= Money())
            break;
        const Money open = d.open;
        if (open.isZero())
            continue;  // binary noise of a document settled in full elsewhere
        const long double r = rates.of(d.rate);
        FillDocumentLine(++row, d.kind, d.number);
        Grid1->SetCells(colAmount, row, (d.settled + open).toString());
        Grid1->SetCells(colSettled, row, d.settled.toString());
        Grid1->SetCells(colOpen, row, open.toString());
        Grid1->SetCells(colCurrency, row, d.currency);
        Grid1->SetCells(colRate, row, d.rate);
        Grid1->SetCells(colDate, row, d.date.left(10));
        Money take;
        if (localMode) {
            const Money a = r == 1 ? open : open * r;
            take = a >= rest ? std::min(open, Money::parse(Cell2(rest * (1.0L / r)))) : open;
            rest -= a;
        } else if (d.currency == cbxBZ->text()) {
            take = open >= rest ? Money::parse(Cell2(rest)) : open;
            rest -= open;
        } else {
            const Money c = open * r;
            const Money scaled = rest * billRate;
            take = c >= scaled ? std::min(open, Money::parse(Cell2(scaled * (1.0L / r)))) : open;
            rest = (scaled - c) * (1.0L / billRate);
        }
        Grid1->SetCells(colThis, row, take.toString());
        offsetTotal += r == 1 ? take : take * r;  // a product by 1 is the amount itself
    }
    Grid1->CalcTotal();
    ShowTotals(offsetTotal);
}

QMap<QString, Money> TfdRecPayBill::LoadedOffsets(const QString &partner) const
{
    QMap<QString, Money> own;
    if (HeaderSnapshot().RowCount() < 2 || HeaderSnapshot().Value(m_side.partnerField, 1) != partner)
        return own;
    const BillSnapshot &lines = LineSnapshot();
    for (int r = 1; r < lines.RowCount(); ++r) {
        const QString number = lines.Value(QStringLiteral("立帐单据"), r);
        if (!number.isEmpty())
            own[lines.Value(QStringLiteral("标"), r) + QLatin1Char('\x1f') + number] +=
                Money::parse(lines.Value(QStringLiteral("本次冲销"), r));
    }
    return own;
}

void TfdRecPayBill::OffsetRefundableDocuments(bool localMode)
{
    const RecPaySide &s = m_side;
    // What can be paid back: settled deliveries, negative deliveries still owed, returns not yet
    // refunded; newest first.
    const QString sql = DocumentUnion(s, QStringLiteral("%4 AS 可退款"), QStringLiteral("%4>0"), QStringLiteral("%4-原币金额 AS 可退款"),
                                      QStringLiteral("(原币金额-%10) AS 可退款"), QStringLiteral("2 DESC, 1 DESC"));
    const QString partner = cKH->text();
    struct Refundable {
        QString number, date, currency, rate, kind;
        Money back;
    };
    std::vector<Refundable> documents;
    {
        PooledQuery q(pool());
        q->open(sql, {partner, partner, partner});
        QSet<QString> listed;
        for (q->first(); !q->eof(); q->next()) {
            documents.push_back({q->text(0), q->text(1), q->text(3), q->text(4), q->text(5), Money::fromVariant(q->value(2))});
            listed.insert(q->text(5) + QLatin1Char('\x1f') + q->text(0));
        }
        // A stored bill offset again: what it settles itself is given back first.
        const QMap<QString, Money> own = LoadedOffsets(partner);
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            const QString kind = it.key().section(QLatin1Char('\x1f'), 0, 0);
            const QString number = it.key().section(QLatin1Char('\x1f'), 1);
            if (listed.contains(it.key())) {
                for (Refundable &d : documents)
                    if (d.kind == kind && d.number == number)
                        d.back -= it.value();
                continue;
            }
            const bool isReturn = kind == QStringLiteral("退货");
            q->open(QStringLiteral("SELECT %1,原币金额,%2,币别,汇率 FROM %3 WHERE %4=? AND %5=? AND 立帐方式='单张立帐'")
                        .arg(isReturn ? s.retDate : s.docDate, isReturn ? s.retRefunded : s.docSettled,
                             isReturn ? s.retTable : s.docTable, isReturn ? s.retKey : s.docKey,
                             isReturn ? s.retPartner : s.docPartner),
                    {number, partner});
            if (q->eof())
                continue;
            const Money amount = Money::fromVariant(q->value(1));
            const Money done = Money::fromVariant(q->value(2));
            const Money back = isReturn ? amount - done - it.value()
                                        : (amount < Money() ? done - it.value() - amount : done - it.value());
            documents.push_back({number, q->text(0), q->text(3), q->text(4), kind, back});
        }
        if (!own.isEmpty()) {
            std::erase_if(documents, [](const Refundable &d) { return d.back <= Money(); });
            std::stable_sort(documents.begin(), documents.end(), [](const Refundable &a, const Refundable &b) {
                return a.date != b.date ? a.date > b.date : a.number > b.number;
            });
        }
    }
    if (documents.empty())
        ShowInfo(QStringLiteral("没有可退款的立帐单据"));
    Grid1->Reset();
    edtYS->clear();
    const Money prepay = AvailablePrepayment();
    const long double billRate = BillRate();
    Money rest;
    if (prepay > Money()) {
        const Money t = LocalTotal();
        edtYS->setText(std::min(prepay, -t).format(4, false, true));
        rest = t + prepay;
        if (!localMode)
            rest = rest * (1.0L / billRate);
    } else {
        rest = localMode ? LocalTotal() : BillCurrencyTotal();
    }
    const TCDBGridUpdateScope bulk(*Grid1);
    if (Grid1->RowCount() < int(documents.size()) + 3)
        Grid1->SetRowCount(int(documents.size()) + 3);
    const QScopedValueRollback<bool> filling(m_filling, true);
    int row = 0;
    LineRates rates;
    for (const Refundable &d : documents) {
        if (rest >= Money())
            break;
        const Money back = d.back;
        if (back.isZero())
            continue;
        const long double m = rates.of(d.rate);
        FillDocumentLine(++row, d.kind, d.number);
        LookupLine(row);
        Money take;
        // A document gives back at most what it can; the rest goes on to the next one.
        if (localMode) {
            const Money e = back * m;
            take = e < -rest ? -back : Money::parse(Cell2(rest * (1.0L / m)));
            rest += e;
        } else if (d.currency == cbxBZ->text()) {
            take = back < -rest ? -back : Money::parse(Cell2(rest));
            rest += back;
        } else {
            const Money f = back * m;
            const Money scaled = rest * billRate;
            take = f < -scaled ? -back : Money::parse(Cell2(scaled * (1.0L / m)));
            rest = (scaled + f) * (1.0L / billRate);
        }
        Grid1->SetCells(colThis, row, std::max(take, -back).toString());
    }
    Grid1->CalcTotal();
    RecalcTotals();
}

} // namespace recpay
