#pragma once

#include <QString>

class TCDBCustomGrid;

// Writes the columns of a bill grid (every column with its properties) and its column widths as
// JSON text, and reads such text back into a grid. Stored layouts of the bill forms are kept in
// this form.
class TCDBGridLayoutWriter {
public:
    // The grid's Columns (in their order) and ColWidths as text.
    static QString Write(const TCDBCustomGrid &grid);

    // Gives the grid the column order, visibility and widths of a written layout. Stored columns
    // are matched with the grid's columns by field name and title; grid columns the layout does
    // not name keep their relative order behind the named ones, stored columns the grid no longer
    // has are skipped. Text that is not a complete layout leaves the grid untouched, returns false
    // and says why in error.
    static bool Apply(TCDBCustomGrid &grid, const QString &text, QString *error = nullptr);
};
