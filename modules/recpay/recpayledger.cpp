// What a stored receipt or payment moves: the settled amounts of its documents, the partner's
// prepayment and the balances of its cash and bank accounts. Every stored result is rounded to
// four decimals by the database, so a document settled in full reads exactly its amount.
#include "recpaypub.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "poolstatement.h"
#include "queryhelpers.h"
#include "recordset.h"
#include "sqldialect.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace recpay {

bool UpdateAccountBalance(TVXDataSetSpool &pool, const QString &account, const QString &currency,
                          const QString &amountText, QChar sign)
{
    if (account.trimmed().isEmpty() || currency.trimmed().isEmpty())
        return true;
    // Another station may create the same balance row at the same moment: the row is created when
    // missing, and left alone when it is there, whoever made it.
    if (!RecordExists(pool, QStringLiteral("SELECT 金额 FROM ZHJEB WHERE 帐户名=? AND 币别=?"), {account, currency})
        && !pool.ExecuteStatement(pool.dialect().insertIgnore(QStringLiteral("ZHJEB"),
                                                              {QStringLiteral("帐户名"), QStringLiteral("币别"), QStringLiteral("金额")},
                                                              {QStringLiteral("帐户名"), QStringLiteral("币别")}),
                                  {account, currency, 0}))
        return false;
    Money amount = Money::parse(amountText);
    if (sign == QLatin1Char('-'))
        amount = -amount;
    return pool.ExecuteStatement(
        QStringLiteral("UPDATE ZHJEB SET 金额=ROUND(COALESCE(金额,0)+?,4) WHERE 帐户名=? AND 币别=?"),
        {amount.toVariant(), account, currency});
}

void TfdRecPayBill::MovePrepayment(const QString &partner, Money amount)
{
    m_prepayMoves[partner] += amount;
}

void TfdRecPayBill::MoveAccount(const QString &account, const QString &currency, const QString &amountText, QChar sign)
{
    if (account.trimmed().isEmpty() || currency.trimmed().isEmpty())
        return;
    const Money amount = Money::parse(amountText);
    m_accountMoves[{account, currency}] += sign == QLatin1Char('-') ? -amount : amount;
}

void TfdRecPayBill::ClearMoves()
{
    m_touched[0].clear();
    m_touched[1].clear();
    m_prepayMoves.clear();
    m_accountMoves.clear();
}

bool TfdRecPayBill::WriteMoves()
{
    const RecPaySide &s = m_side;
    for (auto it = m_prepayMoves.cbegin(); it != m_prepayMoves.cend(); ++it)
        if (!it.value().isZero()
            && !pool().ExecuteStatement(QStringLiteral("UPDATE %1 SET %2=ROUND(COALESCE(%2,0)+?,4) WHERE %3=?")
                                            .arg(s.partnerTable, s.prepayColumn, s.partnerName),
                                        {it.value().toVariant(), it.key()}))
            return false;
    if (!WriteDocumentMoves())
        return false;
    for (auto it = m_accountMoves.cbegin(); it != m_accountMoves.cend(); ++it)
        if (!it.value().isZero()
            && !UpdateAccountBalance(pool(), it.key().first, it.key().second, it.value().toString(), QLatin1Char('+')))
            return false;
    return true;
}

bool TfdRecPayBill::MoveLine(const QString &kind, const QString &number, Money amount, int sign)
{
    const RecPaySide &s = m_side;
    Money delta = sign > 0 ? amount : -amount;
    bool isReturn = false;
    if (kind == QStringLiteral("退货")) {
        // A return line carries a negative amount: what it refunds grows.
        isReturn = true;
        delta = -delta;
    } else if (kind != s.docKind) {
        return true;
    }
    m_touched[isReturn ? 1 : 0][number] += delta;
    return true;
}

bool TfdRecPayBill::WriteDocumentMoves()
{
    const RecPaySide &s = m_side;
    for (int which = 0; which < 2; ++which) {
        const QString table = which ? s.retTable : s.docTable;
        const QString key = which ? s.retKey : s.docKey;
        const QString settled = which ? s.retRefunded : s.docSettled;
        // One statement prepared once, run for each document by its net move; a re-save that
        // leaves a document alone does not write it.
        try {
            QSqlQuery q = PrepareOnPool(pool(), QStringLiteral("UPDATE %1 SET %2=ROUND(COALESCE(%2,0)+?,4) WHERE %3=?")
                                                    .arg(table, settled, key));
            for (auto it = m_touched[which].cbegin(); it != m_touched[which].cend(); ++it)
                if (!it.value().isZero())
                    RunPrepared(q, {it.value().toVariant(), it.key()});
        } catch (const DbError &e) {
            ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
            return false;
        }
    }
    return true;
}

bool TfdRecPayBill::TouchedDocumentsInRange(bool deleting)
{
    const RecPaySide &s = m_side;
    for (int which = 0; which < 2; ++which) {
        const QMap<QString, Money> &moved = m_touched[which];
        const QString table = which ? s.retTable : s.docTable;
        const QString key = which ? s.retKey : s.docKey;
        const QString settled = which ? s.retRefunded : s.docSettled;
        const QStringList numbers = moved.keys();
        // A document settled beyond its amount, or paid back beyond what it received.
        for (qsizetype from = 0; from < numbers.size(); from += 400) {
            const QStringList part = numbers.mid(from, 400);
            QVariantList values;
            for (const QString &n : part)
                values << n;
            QStringList marks;
            marks.fill(QStringLiteral("?"), part.size());
            PooledQuery q(pool(),
                          QStringLiteral("SELECT %1,原币金额,%2 FROM %3 WHERE %1 IN (%4) AND NOT (COALESCE(%2,0) BETWEEN"
                                         " (CASE WHEN 原币金额<0 THEN 原币金额 ELSE 0 END) AND"
                                         " (CASE WHEN 原币金额<0 THEN 0 ELSE 原币金额 END))")
                              .arg(key, settled, table, marks.join(QLatin1Char(','))),
                          values);
            if (q->eof())
                continue;
            const QString number = q->text(0);
            const Money total = Money::fromVariant(q->value(1));
            const Money now = Money::fromVariant(q->value(2));
            Money net = moved.value(number);
            if (which)
                net = -net;  // as the line shows it
            if (deleting)
                ShowInfo(QStringLiteral("立帐单据 ") + number + QStringLiteral(" 的已冲金额将为") + now.format(2, true, true)
                         + QStringLiteral(",超出立帐金额") + total.format(2, true, true) + QStringLiteral(",不能删除!"));
            else
                ShowInfo(QStringLiteral("立帐单据 ") + number + QStringLiteral(" 的未冲金额为")
                         + (total - (now - moved.value(number))).format(2, true, true) + QStringLiteral(",本次冲销")
                         + net.format(2, true, true) + QStringLiteral("超出,不能保存!"));
            return false;
        }
    }
    return true;
}

bool TfdRecPayBill::LinesMatchTotal()
{
    const RecPaySide &s = m_side;
    // In local currency: what the lines settle, and what the bill brings in less the excess it
    // places (to prepayment or as surplus). Each line's amount is rounded to cents in its
    // document's currency, so a line in a currency of rate r may differ by half a cent times r.
    Money lines;
    long double largestRate = 1;
    for (int r = 1; r < Grid1->EntryRow(); ++r) {
        if (Grid1->GetCells(colDoc, r).isEmpty())
            continue;
        const long double rate = RateOf(Grid1->GetCells(colRate, r));
        largestRate = std::max(largestRate, std::fabs(rate));
        lines += Money::parse(Grid1->GetCells(colThis, r)) * rate;
    }
    // The boxes as they stand: unlike LocalTotal, the check fills no empty currency or rate in.
    const long double rate = RateOf(eHL->text());
    const Money total = (Money::parse(edtXJ->text()) + Money::parse(edtYC->text()) + Money::parse(edtPJ->text())) * rate
                        + Money::parse(edtYS->text()) + Money::parse(edtZR->text());
    const Money excess = std::max(Money(), Money::parse(edtCS->text()));
    const Money brought = total - excess;
    Money difference = lines - brought;
    if (difference < Money())
        difference = -difference;
    if (difference <= Money::fromUnits(100) * largestRate)
        return true;
    QString caption = s.totalCaption;
    caption.remove(QLatin1Char(':'));
    ShowInfo(QStringLiteral("本次冲帐合计(本币)为") + lines.format(2, true, true) + QLatin1Char(',') + caption
             + (excess.isZero() ? QString() : QStringLiteral("减超收金额")) + QStringLiteral("为")
             + brought.format(2, true, true) + QStringLiteral(",两者不符,不能保存!请重新冲帐."));
    return false;
}

bool TfdRecPayBill::PrepaymentsNotNegative(bool deleting)
{
    const RecPaySide &s = m_side;
    // Every partner whose prepayment this save or delete lowers, its row locked by the move.
    for (auto it = m_prepayMoves.cbegin(); it != m_prepayMoves.cend(); ++it) {
        if (it.value() >= Money())
            continue;
        const Money after = Money::parse(QueryFirstText(
            pool(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(s.prepayColumn, s.partnerTable, s.partnerName),
            {it.key()}));
        if (after >= Money())
            continue;
        ShowInfo(s.partnerWord + QLatin1Char(' ') + it.key() + QStringLiteral(" 的") + s.prepayColumn
                 + QStringLiteral("将为") + after.format(2, true, true) + QStringLiteral(",需减少")
                 + (-it.value()).format(2, true, true) + QStringLiteral("而只有")
                 + (after - it.value()).format(2, true, true)
                 + (deleting ? QStringLiteral(",不能删除!") : QStringLiteral(",不能保存!")));
        return false;
    }
    return true;
}

bool TfdRecPayBill::AfterSave()
{
    if (!LinesMatchTotal())
        return false;
    ClearMoves();
    if (!ReverseLoaded())
        return false;
    const RecPaySide &s = m_side;
    for (int r = 1; r < Grid1->EntryRow(); ++r) {
        const QString number = Grid1->GetCells(colDoc, r);
        if (number.isEmpty())
            continue;
        if (!MoveLine(Grid1->GetCells(colKind, r), number, Money::parse(Grid1->GetCells(colThis, r)), 1))
            return false;
    }
    const QString partner = cKH->text();
    const Money excess = Money::parse(edtCS->text());
    if (excess > Money() && cbxMakeCS->text().trimmed() == s.toPrepay)
        MovePrepayment(partner, excess);
    const Money used = Money::parse(edtYS->text());
    if (used > Money())
        MovePrepayment(partner, -used);
    const QChar sign = s.accountSign > 0 ? QLatin1Char('+') : QLatin1Char('-');
    MoveAccount(cbxYCZH->text(), cbxBZ->text(), edtYC->text(), sign);
    MoveAccount(cbxXJZH->text(), cbxBZ->text(), edtXJ->text(), sign);
    if (!WriteMoves() || !TouchedDocumentsInRange(false))
        return false;
    // The prepayment this bill uses was checked against what the partner held when it was typed;
    // another station may have used it since. Its row is locked now: check again.
    if (used > Money() && m_prepayMoves.value(partner) < Money()) {
        const Money after = PartnerPrepayment();
        if (after < Money()) {
            const Money added = excess > Money() && cbxMakeCS->text().trimmed() == s.toPrepay ? excess : Money();
            ShowInfo(s.partnerWord + QLatin1Char(' ') + partner + QStringLiteral(" 的可用") + s.prepayWord + QStringLiteral("为")
                     + (after + used - added).format(2, true, true) + QStringLiteral(",已超出"));
            return false;
        }
    }
    // A re-save for another partner, or with less excess, takes back what the stored bill put
    // into a prepayment that may have been used since.
    return PrepaymentsNotNegative(false);
}

bool TfdRecPayBill::AfterDelete()
{
    ClearMoves();
    return ReverseLoaded() && WriteMoves() && TouchedDocumentsInRange(true) && PrepaymentsNotNegative(true);
}

bool TfdRecPayBill::ReverseLoaded()
{
    const RecPaySide &s = m_side;
    const BillSnapshot &header = HeaderSnapshot();
    if (header.RowCount() < 2)
        return true;  // nothing stored yet
    const BillSnapshot &lines = LineSnapshot();
    for (int r = 1; r < lines.RowCount(); ++r) {
        const QString number = lines.Value(QStringLiteral("立帐单据"), r);
        if (number.isEmpty())
            continue;
        if (!MoveLine(lines.Value(QStringLiteral("标"), r), number,
                      Money::parse(lines.Value(QStringLiteral("本次冲销"), r)), -1))
            return false;
    }
    const QString partner = header.Value(s.partnerField, 1);
    const Money excess = Money::parse(header.Value(s.excessField, 1));
    if (excess > Money() && header.Value(s.excessModeField, 1).trimmed() == s.toPrepay)
        MovePrepayment(partner, -excess);
    const Money used = Money::parse(header.Value(s.prepayField, 1));
    if (used > Money())
        MovePrepayment(partner, used);
    const QChar sign = s.accountSign > 0 ? QLatin1Char('-') : QLatin1Char('+');
    const QString currency = header.Value(QStringLiteral("币种"), 1);
    MoveAccount(header.Value(QStringLiteral("银行存款帐户"), 1), currency, header.Value(QStringLiteral("银行存款"), 1), sign);
    MoveAccount(header.Value(QStringLiteral("现金帐户"), 1), currency, header.Value(QStringLiteral("现金"), 1), sign);
    return true;
}

} // namespace recpay
