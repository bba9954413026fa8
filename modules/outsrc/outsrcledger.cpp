/*
 * Keeps the order counters and warehouse stock in step with the issue, return and receipt bills. A
 * save or delete goes through PostMoves. It first undoes what the stored version of the bill
 * moved, then applies the current version, each through MoveCounters (one UPDATE of 已发数 or 已交数 per
 * line) and MoveStock (one UpdateStock per line). Only then does it check the touched order lines
 * and, under stock control, the stock rows this operation lowered, so the checks see the database
 * as the transaction leaves it. OrderRemainder and OrderRemainderMessage serve the check made
 * while lines are entered, and RemainderMessage gives both checks the same wording.
 */
#include "outsrcledger.h"

#include "datasetspool.h"
#include "dialogservice.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "stockledger.h"

#include <QMap>
#include <QSet>

namespace outsrc {

namespace {

struct OrderTable {
    QString table;
    QString counter;
};

OrderTable TableOf(MoveKind kind)
{
    // Issue and return both count against the material lines through 已发数. Only the receipt counts
    // goods brought back on the product lines through 已交数.
    if (kind == MoveKind::Receipt)
        return {QStringLiteral("WWDDB_ITEM"), QStringLiteral("已交数")};
    return {QStringLiteral("WWDDB_YLB"), QStringLiteral("已发数")};
}

// +1 when the bill raises the order counter, −1 when it lowers it.
int CounterSign(MoveKind kind) { return kind == MoveKind::Return ? -1 : 1; }
// '+' when the bill puts stock into its warehouse.
QChar StockSign(MoveKind kind, bool reverse)
{
    // Returns and receipts put stock in and issues take it out; reverse flips this for undoing a
    // stored version. For example, an issue with reverse true gives in false, false != true, so
    // '+' puts the issued quantity back.
    const bool in = kind != MoveKind::Issue;
    return QLatin1Char(in != reverse ? '+' : '-');
}

bool LimitOn(const SessionParams &params, const QString &key)
{
    // Any value other than the text "0" counts as the limit being on.
    return params.value(key) != QLatin1String("0");
}

QString Amount(Money m) { return m.format(4, false, false); }

bool MoveCounters(TVXDataSetSpool &pool, MoveKind kind, const BillMoves &moves, int sign)
{
    // A bill without an order moves no counters, only stock.
    if (moves.order.isEmpty())
        return true;
    const OrderTable t = TableOf(kind);
    // COALESCE treats a null counter as zero, and ROUND to six places keeps repeated additions and
    // subtractions from leaving a fractional residue.
    const QString sql = QStringLiteral("UPDATE %1 SET %2=ROUND(COALESCE(%2,0)+?,6) WHERE 订单号=? AND 物料编号=?")
                            .arg(t.table, t.counter);
    for (const LedgerLine &line : moves.lines) {
        // sign (+1 apply, −1 reverse) times the kind's own sign gives the direction. Applying a
        // return (1 × −1) subtracts the line quantity from 已发数, and reversing a stored return (−1
        // × −1) adds it back.
        const Money delta = sign * CounterSign(kind) > 0 ? line.quantity : -line.quantity;
        // The first failing statement stops the loop; the updates already made are left for the
        // caller's rollback.
        if (!pool.ExecuteStatement(sql, {delta.toVariant(), moves.order, line.code}))
            return false;
    }
    return true;
}

bool MoveStock(TVXDataSetSpool &pool, MoveKind kind, const BillMoves &moves, bool reverse)
{
    // Every line moves stock in the bill's warehouse, whether or not the bill has an order, and
    // the quantity is passed as text.
    for (const LedgerLine &line : moves.lines)
        if (!UpdateStock(pool, moves.warehouse, line.code, line.quantity.toString(), StockSign(kind, reverse)))
            return false;
    return true;
}

} // namespace

// A code may stand on several lines, so their quantities are summed; a code absent from the bill
// gives zero.
Money BillMoves::totalOf(const QString &code) const
{
    Money sum;
    for (const LedgerLine &l : lines)
        if (l.code == code)
            sum += l.quantity;
    return sum;
}

Money OrderRemainder(TVXDataSetSpool &pool, MoveKind kind, const QString &order, const QString &code)
{
    const OrderTable t = TableOf(kind);
    // For a return the limit is what has been issued so far; for an issue or a receipt it is 数量
    // minus the counter. SUM covers an order with the same code on several lines, and no row gives
    // 0 through COALESCE.
    const QString what = kind == MoveKind::Return ? t.counter : QStringLiteral("(数量-%1)").arg(t.counter);
    PooledQuery q(pool, QStringLiteral("SELECT COALESCE(SUM(%1),0) FROM %2 WHERE 订单号=? AND 物料编号=?").arg(what, t.table),
                  {order, code});
    return q->eof() ? Money() : Money::fromVariant(q->value(0));
}

QString RemainderMessage(MoveKind kind, Money limit, Money total)
{
    switch (kind) {
    case MoveKind::Issue:
        return QStringLiteral("数量不允许超领,原外发单原材料有余:") + Amount(limit) + QStringLiteral(",本单总计:") + Amount(total);
    case MoveKind::Return:
        return QStringLiteral("数量不允许超退,原订单物料只领了:") + Amount(limit) + QStringLiteral(",本单总计:") + Amount(total);
    case MoveKind::Receipt:
        // Receipt leaves the switch and takes the last message, so every kind gets a text.
        break;
    }
    return QStringLiteral("入库数量超出,原订单有余:") + Amount(limit) + QStringLiteral(",本单总计:") + Amount(total);
}

QString OrderRemainderMessage(TVXDataSetSpool &pool, const SessionParams &params, MoveKind kind,
                              const QString &order, const QString &code, Money storedOfCode, Money total)
{
    // Only issues and returns can be switched off; a receipt never returns early here.
    if ((kind == MoveKind::Issue && !LimitOn(params, QStringLiteral("WWLLCL")))
        || (kind == MoveKind::Return && !LimitOn(params, QStringLiteral("WWTLCT"))))
        return {};
    // storedOfCode is added back because the bill as last loaded is already inside the order's
    // counter. Example: 数量 100 and 已发数 70, of which this bill issued 30, gives limit = 30 + 30 =
    // 60. A total of 60 then passes and 61 is refused.
    const Money limit = OrderRemainder(pool, kind, order, code) + storedOfCode;
    return total > limit ? RemainderMessage(kind, limit, total) : QString();
}

bool PostMoves(TVXDataSetSpool &pool, const SessionParams &params, MoveKind kind, const BillMoves *stored,
               const BillMoves *current)
{
    // Reverse the stored version, apply the current one.
    if (stored && (!MoveCounters(pool, kind, *stored, -1) || !MoveStock(pool, kind, *stored, true)))
        return false;
    if (current && (!MoveCounters(pool, kind, *current, 1) || !MoveStock(pool, kind, *current, false)))
        return false;

    // The order lines touched, now as the database holds them inside this transaction.
    QMap<QString, QSet<QString>> touched;
    // Lines of both versions are collected, since an edited bill may have dropped a code or
    // changed order, and those lines must also be checked after the reversal.
    for (const BillMoves *m : {stored, current})
        if (m && !m->order.isEmpty())
            for (const LedgerLine &l : m->lines)
                touched[m->order].insert(l.code);
    const OrderTable t = TableOf(kind);
    // Receipts always check both bounds of 已交数. Issues and returns share 已发数, so for either kind
    // the issue switch governs the upper bound and the return switch the lower.
    const bool upper = kind == MoveKind::Receipt || LimitOn(params, QStringLiteral("WWLLCL"));
    const bool lower = kind == MoveKind::Receipt || LimitOn(params, QStringLiteral("WWTLCT"));
    for (auto it = touched.cbegin(); it != touched.cend(); ++it) {
        // All lines of the order are read in code order and untouched codes are skipped, so one
        // query per order covers every touched code.
        PooledQuery q(pool, QStringLiteral("SELECT 物料编号,COALESCE(数量,0),COALESCE(%1,0) FROM %2 WHERE 订单号=? ORDER BY 物料编号")
                                .arg(t.counter, t.table),
                      {it.key()});
        for (q->first(); !q->eof(); q->next()) {
            const QString code = q->text(0);
            if (!it.value().contains(code))
                continue;
            const Money quantity = Money::fromVariant(q->value(1));
            const Money counted = Money::fromVariant(q->value(2));
            const bool over = upper && counted > quantity;
            const bool under = lower && counted < Money();
            if (!over && !under)
                continue;
            // This bill's part of the counter, for the bill's own message.
            const Money own = current && current->order == it.key() ? current->totalOf(code) : Money();
            QString message;
            // Example for an issue: 数量 100, counter now 110, own 30, gives a shown limit of 100 −
            // 110 + 30 = 20, which is what the other bills left, against this bill's 30.
            if (over && kind != MoveKind::Return && !own.isZero())
                message = RemainderMessage(kind, quantity - counted + own, own);
            else if (under && kind == MoveKind::Return && !own.isZero())
                message = RemainderMessage(kind, counted + own, own);
            else
                message = QStringLiteral("外发订单%1的物料%2%3将为%4,不在0至%5之间,不能保存")
                              .arg(it.key(), code, t.counter, counted.format(4, false, true), quantity.format(4, false, true));
            DialogService::instance().showInfo(message);
            // The check stops at the first line out of range, and later lines and orders are not
            // examined.
            return false;
        }
    }

    // Under stock control no save or delete may take a stock row below zero (as far as it lowers it).
    if (params.value(QStringLiteral("CKKZ")) == QLatin1String("1")) {
        // The change is netted per warehouse and code. For example, a stored issue of 10 re-saved
        // as 12 in the same warehouse gives +10 − 12 = −2, so only the extra 2 counts as lowering.
        QMap<QPair<QString, QString>, Money> lowered;  // (warehouse, code) → change this operation makes
        const int in = kind == MoveKind::Issue ? -1 : 1;
        for (const auto &[moves, sign] : {std::pair{stored, -in}, std::pair{current, in}})
            if (moves)
                for (const LedgerLine &l : moves->lines)
                    lowered[{moves->warehouse, l.code}] += sign > 0 ? l.quantity : -l.quantity;
        for (auto it = lowered.cbegin(); it != lowered.cend(); ++it) {
            // Rows this operation raises or leaves unchanged are not checked.
            if (it.value() >= Money())
                continue;
            PooledQuery q(pool, QStringLiteral("SELECT 库存数量 FROM KCB WHERE 仓库名称=? AND 物料编号=?"),
                          {it.key().first, it.key().second});
            // A missing stock row reads as zero on hand.
            const Money onHand = q->eof() ? Money() : Money::fromVariant(q->value(0));
            if (onHand < Money()) {
                // The figure shown is the stock before this operation, onHand minus the change.
                // For example, −3 on hand after lowering by 5 shows 2.
                DialogService::instance().showInfo(QStringLiteral("仓库存量只有:") + Amount(onHand - it.value())
                                                   + QStringLiteral(",出库数不能超过库存数"));
                return false;
            }
        }
    }
    return true;
}

} // namespace outsrc
