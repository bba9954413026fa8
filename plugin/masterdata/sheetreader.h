#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The cells of one worksheet, row by row from row 1: numbers as qint64 (whole) or double, dates
// as QDateTime, texts as QString, empty cells as null. Rows may be shorter than the widest one.
struct SheetTable {
    QVector<QVector<QVariant>> rows;
    int columnCount() const;
    QVariant cell(int row, int column) const;  // 0-based; null outside
};

// Reads the first worksheet of a spreadsheet file: .xlsx (Office Open XML), .xls (legacy binary,
// through FreeXL) or .csv (UTF-8 with or without a byte-order mark, else GB18030). False with a
// message in error when the file cannot be read.
bool ReadFirstSheet(const QString &path, SheetTable &out, QString *error);

// The limits of a worksheet: a cell beyond them, or a sheet whose rows would hold more cells than
// SheetMaxCells (empty cells before a far cell count), is refused with a message naming the cell.
inline constexpr int SheetMaxRows = 1048576;
inline constexpr int SheetMaxColumns = 16384;
inline constexpr qint64 SheetMaxCells = 4 * 1024 * 1024;

// The readers behind it, one per format.
bool ReadXlsxSheet(const QString &path, SheetTable &out, QString *error);
// The same from the bytes of an .xlsx file.
bool ReadXlsxSheetData(const QByteArray &bytes, SheetTable &out, QString *error);
// The first worksheet's cells from the texts of its parts (the shared strings and styles may be empty).
bool ReadXlsxSheetParts(const QByteArray &sheet, const QByteArray &sharedStrings, const QByteArray &styles,
                        SheetTable &out, QString *error);
bool ReadXlsSheet(const QString &path, SheetTable &out, QString *error);
bool ReadCsvSheet(const QString &path, SheetTable &out, QString *error);
// Text of a comma-separated file: UTF-8 (a byte-order mark dropped), or GB18030 when not valid UTF-8.
QString DecodeCsvText(const QByteArray &bytes);
// Splits comma-separated text into rows of fields (quotes, doubled quotes, line breaks in quotes).
QVector<QVector<QVariant>> ParseCsv(const QString &text);
