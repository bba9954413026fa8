#pragma once

#include "money.h"

#include <QList>
#include <QString>

class SessionParams;
class TVXDataSetSpool;

namespace outsrc {

// The three bills that move outsourced material and goods, and what each counts on the order:
// the issue raises WWDDB_YLB.已发数 and takes stock out, the return lowers 已发数 and puts stock
// back, the receipt raises WWDDB_ITEM.已交数 and puts the processed goods into stock.
enum class MoveKind { Issue, Return, Receipt };

struct LedgerLine {
    QString code;
    Money quantity;
};

// What one version of a bill moves: its order (may be empty), its warehouse and its lines.
struct BillMoves {
    QString order;
    QString warehouse;
    QList<LedgerLine> lines;

    Money totalOf(const QString &code) const;
};

// The remainder an entry may use on the order line of code, before this bill's own lines: issue
// 数量 − 已发数, return 已发数, receipt 数量 − 已交数 (no line: 0). Throws DbError.
Money OrderRemainder(TVXDataSetSpool &pool, MoveKind kind, const QString &order, const QString &code);

// The entry-time check of one code: limit = the order's remainder plus what the bill as last
// loaded already counts for the code; total = what the bill's lines now hold of it. Returns the
// refusal message when total exceeds limit ("" when it does not, or when the limit is switched off
// by the session: "WWLLCL" "0" for issues, "WWTLCT" "0" for returns; receipts always count).
QString OrderRemainderMessage(TVXDataSetSpool &pool, const SessionParams &params, MoveKind kind,
                              const QString &order, const QString &code, Money storedOfCode, Money total);

// The refusal message for a code with the given limit and total, as each bill words it.
QString RemainderMessage(MoveKind kind, Money limit, Money total);

// Inside the save or delete transaction: reverses what the stored version moved (stored may be
// null for a new bill), applies the current version (null for a delete), then checks every order
// line and stock row the two touched: 已发数 within 0 … 数量 while the issue limit (upper) and the
// return limit (lower) are on, 已交数 within 0 … 数量, and with stock control ("CKKZ" "1") no stock row
// the operation lowers left below zero. A failure has shown its message (the bill's own where one fits) and
// returns false; the caller rolls back. Statements that fail show "执行失败,代码:".
bool PostMoves(TVXDataSetSpool &pool, const SessionParams &params, MoveKind kind, const BillMoves *stored,
               const BillMoves *current);

} // namespace outsrc
