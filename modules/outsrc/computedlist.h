#pragma once

#include "fieldtypecode.h"

#include <QList>
#include <QString>
#include <QStringList>

class TCDGrid;

namespace outsrc {

// The columns of a list the program computes rather than reads from one table: titles in their
// order and whether each holds quantities. They are what the column setup offers.
struct ComputedColumns {
    QStringList titles;
    QList<bool> numeric;
    TableColumns asTable() const;
};

// Fills a report grid with computed lines (each line's texts in the order of columns.titles). The
// grid shows the columns chosen with "栏目设置" (all of them until one is chosen), its lines in
// the order given, stably sorted by the group columns, then its subtotal and total rows.
void FillComputedGrid(TCDGrid &grid, const ComputedColumns &columns, QList<QStringList> lines);

} // namespace outsrc
