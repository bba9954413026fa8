#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Spreadsheet files for the import tests, written as a spreadsheet program writes them.
// Cells: QString → shared string, number → number, QDate → date-formatted serial, null → no cell.
void WriteXlsx(const QString &path, const QList<QVariantList> &rows);
// Comma-separated text in UTF-8 (optionally with a byte-order mark) or GB18030.
void WriteCsv(const QString &path, const QStringList &lines, const char *encoding, bool bom);
// A workbook whose first worksheet holds sheetData as written here (the rows as raw XML).
void WriteXlsxSheetData(const QString &path, const QByteArray &sheetData);
