/*
 * Writes a TextSheet as a one-sheet workbook through Xlsx::WorksheetWriter. It sets the column
 * widths first, then adds each row's non-empty cells in order, storing a cell as a number when its
 * column is marked numeric and its text reduces to a plain number, otherwise as text.
 */
#include "sheetxlsx.h"

#include "xlsxsheetwriter.h"

namespace {

// The number a numeric cell stands for, without separators; empty when it is no plain number.
QString NumberText(const QString &text)
{
    QString plain = text.trimmed();
    // Every comma is removed before the check, so "1,234.5" becomes "1234.5".
    plain.remove(QLatin1Char(','));
    return Xlsx::isPlainNumber(plain) ? plain : QString();
}

QByteArray SheetXml(const TextSheet &table)
{
    Xlsx::WorksheetWriter sheet;
    for (int c = 0; c < table.columnWidths.size(); ++c)
        if (table.columnWidths[c] > 0)
            sheet.setColumnWidth(c, table.columnWidths[c]);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows[r];
        const bool bold = table.boldRows.contains(r);
        sheet.startRow(r);
        for (int c = 0; c < row.size(); ++c) {
            // Empty texts produce no cell at all.
            if (row[c].isEmpty())
                continue;
            // value() gives false beyond the end of numericColumns, so columns that are not listed
            // stay text.
            const QString number = table.numericColumns.value(c) ? NumberText(row[c]) : QString();
            if (number.isEmpty())
                sheet.addCell(c, row[c], false, bold);
            else
                sheet.addCell(c, number, true, bold);
        }
    }
    return sheet.finish();
}

} // namespace

bool WriteSheetXlsx(const TextSheet &table, const QString &path, QString *error)
{
    return Xlsx::writeSingleSheetWorkbook(path, table.sheetName, SheetXml(table), error);
}
