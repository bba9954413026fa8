#pragma once

#include <QByteArray>
#include <QString>

class TCDGridModel;

// The comma-separated text of a report grid: every row from the header to the last (lines and
// total rows), cells in column order with their commas removed. A cell holding a quote or a line
// break is quoted. UTF-8 with a byte-order mark, so that spreadsheets read the Chinese texts.
QByteArray GridCsvBytes(const TCDGridModel &model);
// Writes GridCsvBytes to a file; false with the reason in error when it cannot.
bool WriteGridCsv(const TCDGridModel &model, const QString &path, QString *error);
