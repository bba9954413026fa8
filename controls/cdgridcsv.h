#pragma once

#include <QByteArray>
#include <QString>

class TCDGridModel;

// The comma-separated text of a report grid: every row from the header to the last (lines and
// total rows), cells in column order; a cell holding a comma, a quote or a line break is quoted
// (RFC 4180). UTF-8 with a byte-order mark, so that spreadsheets read the Chinese texts.
QByteArray GridCsvBytes(const TCDGridModel &model);
// Writes GridCsvBytes to a file; false with the reason in error when it cannot.
bool WriteGridCsv(const TCDGridModel &model, const QString &path, QString *error);
