/*
 * Holds a worksheet as ragged rows of cells and picks the reader for a file by its suffix,
 * compared in lower case; any other suffix, or none, is read as CSV.
 */
#include "sheetreader.h"

#include <QFileInfo>

int SheetTable::columnCount() const
{
    int count = 0;
    for (const auto &row : rows)
        count = qMax(count, int(row.size()));
    return count;
}

QVariant SheetTable::cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

bool ReadFirstSheet(const QString &path, SheetTable &out, QString *error)
{
    // Cleared before any reader runs, so rows of an earlier table never remain.
    out.rows.clear();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return ReadXlsxSheet(path, out, error);
    if (suffix == QLatin1String("xls"))
        return ReadXlsSheet(path, out, error);
    return ReadCsvSheet(path, out, error);
}
