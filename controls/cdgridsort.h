#pragma once

#include "cdgridmodel.h"

#include <QStringView>
#include <functional>
#include <vector>

// The sort key of a cell of a numeric or currency column: empty cells first, then numbers by
// value, then texts that are no number, by their text.
struct TCDNumericSortKey {
    enum Kind { Empty = 0, Number = 1, Text = 2 };
    Kind kind = Empty;
    long double number = 0;
};
TCDNumericSortKey NumericSortKey(QStringView text);

// A cell's number read as ParseNumber reads it (blanks trimmed, commas ignored, "" and "-" give 0,
// other text throws ConversionError), with the same value; plain decimal texts take a fast path
// that builds no string.
long double ParseCellNumber(QStringView text);

// The new order of the rows of a report grid sorted by one column, stable in both directions:
// lines with equal keys keep their order. Entry i is the index of the row that moves to row i.
// Row 0 (the header) and total rows stay where they are and split the lines into segments that
// are sorted one by one. Numeric columns compare NumericSortKey; other columns their texts.
// Each key is read once; only row numbers move while sorting.
std::vector<int> SortedRowOrder(const std::vector<TCDGridRow> &rows, int col, bool numeric, bool ascending,
                                const std::function<bool(const TCDGridRow &)> &isTotalRow);
