#pragma once

#include "cdbmultigridcolumn.h"

#include <vector>

// One column as the width fitting sees it: its designed width, whether it takes room on screen,
// and its kind (amount-box and sequence columns keep their width).
struct FitColumn {
    int width = 0;
    bool visible = true;
    TCDBColumnDataType kind = cbString;
};

// The widths that make the columns fill clientWidth. Every column is drawn with one grid line to
// its right, so a column takes width + 1 pixels; a hidden column takes none. The visible columns
// other than amount boxes and sequence numbers are scaled by clientWidth / W, where W is the sum
// of the widths of column 0 and of the visible columns + 2; the first data column (1 after a
// sequence column, else 0) then takes what is left: ClientWidth − Σ(width + 1) − 1.
// The result depends only on the given widths and clientWidth: fitting from the same designed
// widths at the same client width always gives the same columns.
std::vector<int> FitColumnWidths(const std::vector<FitColumn> &columns, int clientWidth);
