/*
 * Gathers what an outsourcing bill moves per material, both from the grid being edited and from
 * the bill as last loaded, and checks one line against its order's remainder. GridMoves and
 * GridTotalOf read grid rows from 1 up to EntryRow, with the code in column 0. StoredMoves reads
 * the form's header and line snapshots. RefusedBeyondOrderRemainder combines both, passing
 * OrderRemainderMessage the stored bill's quantity on the same order alongside the grid total.
 */
#include "billmoves.h"

#include "billsnapshot.h"
#include "cdbmultigrid.h"
#include "custombaseclass.h"
#include "dberror.h"
#include "dialogservice.h"

namespace outsrc {

bool GridMoves(const TCDBCustomGrid &grid, int qtyColumn, const QString &order, const QString &warehouse,
               BillMoves &moves)
{
    // moves is reset first. On a refusal it keeps the lines accepted before the bad one.
    moves = BillMoves{order.trimmed(), warehouse.trimmed(), {}};
    for (int r = 1; r < grid.EntryRow(); ++r) {
        const QString code = grid.GetCells(0, r).trimmed();
        if (code.isEmpty())
            continue;
        const QString text = grid.GetCells(qtyColumn, r).trimmed();
        Money quantity;
        // An empty text, a text Money cannot parse and one that overflows are all treated as a
        // missing quantity.
        bool valid = !text.isEmpty();
        if (valid) {
            try {
                quantity = Money::parse(text);
            } catch (const ConversionError &) {
                valid = false;
            } catch (const MoneyOverflow &) {
                valid = false;
            }
        }
        // Zero is refused as well as negatives. The message names the grid row r and the code.
        if (!valid || quantity <= Money()) {
            ShowInfo(QStringLiteral("第%1行 %2 的数量没有录入或不是大于0的数字,请录入数量").arg(r).arg(code));
            return false;
        }
        moves.lines.append({code, quantity});
    }
    return true;
}

BillMoves StoredMoves(const TfdCustomBaseClass &form, const QString &orderField, const QString &warehouseField)
{
    BillMoves moves;
    // A new bill, or one without a stored number, has moved nothing yet.
    if (form.IsNew() || form.StoredNumber().isEmpty())
        return moves;
    // Header values come from snapshot row 1. Without an orderField the order stays empty.
    moves.order = orderField.isEmpty() ? QString() : form.HeaderSnapshot().Value(orderField, 1).trimmed();
    moves.warehouse = form.HeaderSnapshot().Value(warehouseField, 1).trimmed();
    const BillSnapshot &lines = form.LineSnapshot();
    for (int r = 1; r < lines.RowCount(); ++r) {
        const QString code = lines.Value(QStringLiteral("物料编号"), r).trimmed();
        if (code.isEmpty())
            continue;
        Money quantity;
        try {
            // A stored quantity that does not parse stays Money(), and its line is still listed.
            quantity = Money::parse(lines.Value(QStringLiteral("数量"), r));
        } catch (const std::exception &) {
        }
        moves.lines.append({code, quantity});
    }
    return moves;
}

Money GridTotalOf(const TCDBCustomGrid &grid, int qtyColumn, const QString &code)
{
    Money sum;
    for (int r = 1; r < grid.EntryRow(); ++r) {
        if (grid.GetCells(0, r).trimmed() != code)
            continue;
        try {
            // Every row with the code counts, so one material on two rows is summed. Texts that do
            // not parse add nothing.
            sum += Money::parse(grid.GetCells(qtyColumn, r));
        } catch (const std::exception &) {
        }
    }
    return sum;
}

bool RefusedBeyondOrderRemainder(TfdCustomBaseClass &form, const TCDBCustomGrid &grid, int qtyColumn, int row,
                                 MoveKind kind, const QString &order, const QString &warehouseField)
{
    const QString code = grid.GetCells(0, row).trimmed();
    // A row without a code is never refused.
    if (code.isEmpty())
        return false;
    // The stored order is always read from 外发订单号, whatever warehouse field the caller names.
    const BillMoves stored = StoredMoves(form, QStringLiteral("外发订单号"), warehouseField);
    // What this bill as last loaded counts on the same order line is already in the order's figures.
    const Money storedOfCode = stored.order == order ? stored.totalOf(code) : Money();
    QString message;
    try {
        message = OrderRemainderMessage(form.pool(), form.params(), kind, order, code, storedOfCode,
                                        GridTotalOf(grid, qtyColumn, code));
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        // A failed read refuses the quantity instead of letting it through unchecked.
        return true;
    }
    if (message.isEmpty())
        return false;
    ShowInfo(message);
    return true;
}

} // namespace outsrc
