#pragma once

#include "cdgridmodel.h"

#include <QStringList>
#include <vector>

// Subtotal and total rows of a report grid, computed from the columns' Total and Group flags.

// Every comma removed; "" and "-" give 0; otherwise the number (ConversionError for other text).
long double StrToFloat2(const QString &text);
// Item `level` of the captions, the last item beyond the list, "" when there is none.
QString SumCaption(const QStringList &captions, int level);
// True when any cell of the row equals (ignoring case) any non-empty caption.
bool RowHoldsCaption(const TCDGridRow &row, int colCount, const QStringList &captions);
// "#,##0.00##": thousands separators, two to four decimals.
QString FormatCurrencyTotal(long double value);

// The outcome of BuildTotalRows worked out without touching the rows: entry i of `order` names
// what becomes row i, a row of the input when >= 0, else totals[-entry - 1].
struct TCDTotalRowsPlan {
    std::vector<int> order;
    std::vector<TCDGridRow> totals;
};

// Removes the total rows of an earlier run and inserts new ones: one level per group column (by
// Group number 1, 2, … without gaps), with a grand-total level in front when grandTotal is set or
// when there is no group column. Inner levels insert a row at every change of their group value
// and before every outer total row; the outermost level closes the grid with a final row.
// Returns false and leaves rows as they were when a summed cell holds no number (error says where).
bool BuildTotalRows(std::vector<TCDGridRow> &rows, const TCDGridModel &model, const QStringList &captions,
                    bool grandTotal, QString *error);
// The same in two steps: the plan, which may fail, read from the rows as they stand, and its
// application, which moves the rows (no text is copied).
bool PlanTotalRows(const std::vector<TCDGridRow> &rows, const TCDGridModel &model, const QStringList &captions,
                   bool grandTotal, TCDTotalRowsPlan &plan, QString *error);
void ApplyTotalRows(std::vector<TCDGridRow> &rows, TCDTotalRowsPlan plan);
