// The reader of the first worksheet of an .xlsx file (master-data import). An input that starts
// like a zip ("PK") is read as a whole workbook; any other is cut at "----" lines into the sheet
// part, the shared strings and the styles.
#include "fuzzsupport.h"
#include "sheetreader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    SheetTable sheet;
    QString error;
    if (input.startsWith("PK")) {
        ReadXlsxSheetData(input, sheet, &error);
    } else {
        const QList<QByteArray> parts = fuzz::Parts(input);
        ReadXlsxSheetParts(parts.value(0), parts.value(1), parts.value(2), sheet, &error);
    }
    // Whatever was read stays inside the sheet's limits.
    qint64 cells = sheet.rows.size();
    for (const auto &row : sheet.rows)
        cells += row.size();
    if (sheet.rows.size() > SheetMaxRows || sheet.columnCount() > SheetMaxColumns || cells > SheetMaxCells + SheetMaxRows)
        __builtin_trap();
    return 0;
}
