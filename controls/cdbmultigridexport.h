#pragma once

#include <QString>

class TCDBCustomGrid;

// Every row of the grid (header, lines, empty rows, totals) as comma-separated lines; a cell with
// a comma, a quote or a line break is quoted (RFC 4180).
QString GridCsvText(const TCDBCustomGrid &grid);
// Writes GridCsvText as UTF-8 with a byte-order mark. False and *error set on failure.
bool WriteGridCsv(const TCDBCustomGrid &grid, const QString &path, QString *error);
// Writes rows 1 … RowCount − 1 into a new SQLite database file holding one table named after the
// file: one field per cbString (text of at most 80 characters), cbNumeric (floating) and cbMemo
// (text) column, named by the column's title. The database is written beside the target and
// replaces an existing file only once it is complete; a failed export leaves the target as it was.
bool WriteGridDatabase(const TCDBCustomGrid &grid, const QString &path, QString *error);
