#pragma once

#include "outsrcledger.h"

class TCDBCustomGrid;
class TfdCustomBaseClass;

namespace outsrc {

// What the grid of a bill now moves: the lines with a material code in column 0 and their
// quantities in qtyColumn. A line without a quantity, or with one that is not a number or not above
// zero, is refused with a message naming the line (false).
bool GridMoves(const TCDBCustomGrid &grid, int qtyColumn, const QString &order, const QString &warehouse,
               BillMoves &moves);
// What the bill as last loaded moved (empty for a new bill).
BillMoves StoredMoves(const TfdCustomBaseClass &form, const QString &orderField, const QString &warehouseField);
// Sum of the quantities of the grid's lines with that code (texts that are no number count 0).
Money GridTotalOf(const TCDBCustomGrid &grid, int qtyColumn, const QString &code);
// The entry-time check of a line against the order's remainder: what the grid now holds of the
// line's material, beyond what the bill as last loaded already counted on the same order. Shows why
// and returns true when the quantity is refused (or the order cannot be read).
bool RefusedBeyondOrderRemainder(TfdCustomBaseClass &form, const TCDBCustomGrid &grid, int qtyColumn, int row,
                                 MoveKind kind, const QString &order, const QString &warehouseField);

} // namespace outsrc
