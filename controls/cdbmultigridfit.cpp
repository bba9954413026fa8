/*
 * FitColumnWidths scales the visible columns' widths in proportion so that the grid fills
 * clientWidth. cbJinE, cbSequence and hidden columns keep their given widths. What rounding leaves
 * over goes to a single column.
 */
#include "cdbmultigridfit.h"

#include <QtGlobal>
#include <algorithm>

namespace {
// Room a column takes without its grid line: a hidden column takes none.
int ShownWidth(const FitColumn &column)
{
    return column.visible ? column.width : -1;
}
}  // namespace

std::vector<int> FitColumnWidths(const std::vector<FitColumn> &columns, int clientWidth)
{
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const FitColumn &column : columns)
        widths.push_back(column.width);
    if (columns.empty())
        return widths;
    // Each column also takes one pixel of grid line. A hidden first column counts −1 here.
    qint64 total = ShownWidth(columns[0]) + 2;
    for (size_t c = 1; c < columns.size(); ++c)
        if (columns[c].visible)
            total += columns[c].width;
    if (total > 0) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const FitColumn &column = columns[c];
            if (column.visible && column.kind != cbJinE && column.kind != cbSequence)
                widths[c] = int(qint64(column.width) * clientWidth / total);
        }
    }
    qint64 used = 0;
    for (size_t c = 0; c < columns.size(); ++c)
        used += (columns[c].visible ? widths[c] : -1) + 1;
    // The remainder goes to column 0, or to column 1 when column 0 is a cbSequence column.
    const size_t first = columns[0].kind == cbSequence && columns.size() > 1 ? 1 : 0;
    // Take two visible 100-pixel columns and clientWidth 406: the total is 202, each column scales
    // to 200 and used is 402, so the first column gets 203.
    widths[first] = int(std::max<qint64>(0, widths[first] + clientWidth - used - 1));
    return widths;
}
