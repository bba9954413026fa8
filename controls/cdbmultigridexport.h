#pragma once

#include <QString>

class TCDBCustomGrid;

// Every row of the grid (header, lines, empty rows, totals) as comma-separated lines; commas
// inside cells are removed, nothing is quoted.
QString GridCsvText(const TCDBCustomGrid &grid);
// Writes GridCsvText as UTF-8 with a byte-order mark. False and *error set on failure.
bool WriteGridCsv(const TCDBCustomGrid &grid, const QString &path, QString *error);
// Writes rows 1 … RowCount − 1 into a new SQLite database file holding one table named after the
// file: one field per cbString (text of at most 80 characters), cbNumeric (floating) and cbMemo
// (text) column, named by the column's title. An existing file is replaced.
bool WriteGridDatabase(const TCDBCustomGrid &grid, const QString &path, QString *error);
