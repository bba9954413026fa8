/*
 * Reads worksheet 0 of a legacy .xls workbook through FreeXL into a SheetTable. The file is
 * opened, the sheet selected and its dimensions taken, each step only if the one before succeeded.
 * The sheet's size is then bounded and every cell read into a full-width row. XlsHandle owns the
 * open workbook and closes it when ReadXlsSheet returns, and CellValue turns each FreeXL value
 * into the QVariant types SheetTable expects.
 */
#include "sheetreader.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace {

// Closes the workbook on every path.
class XlsHandle {
public:
    ~XlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    const void *handle = nullptr;
};

// Whole doubles below 1e15 in magnitude become qint64, so 42.0 gives 42 while 42.5 stays a double;
// times stay as text, and dates get midnight.
QVariant CellValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return qint64(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double d = cell.value.double_value;
        if (qAbs(d) < 1e15 && d == double(qint64(d)))
            return qint64(d);
        return d;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return QDateTime(QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd")),
                         QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return {};
    }
}

} // namespace

bool ReadXlsSheet(const QString &path, SheetTable &out, QString *error)
{
    XlsHandle xls;
    const QByteArray name = QFile::encodeName(path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    int rc = freexl_open(name.constData(), &xls.handle);
    if (rc == FREEXL_OK)
        rc = freexl_select_active_worksheet(xls.handle, 0);
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(xls.handle, &rows, &columns);
    if (rc != FREEXL_OK) {
        if (error)
            *error = QStringLiteral("不是可读的 Excel 文件 (FreeXL %1)").arg(rc);
        return false;
    }
    // The dimensions come from the file: bounded before anything is allocated for them.
    if (rows > unsigned(SheetMaxRows) || columns > SheetMaxColumns || qint64(rows) * columns > SheetMaxCells) {
        if (error)
            *error = QStringLiteral("Excel 文件的工作表有 %1 行、%2 列,超出可导入的范围(最多 %3 个单元格)")
                         .arg(rows)
                         .arg(columns)
                         .arg(SheetMaxCells);
        return false;
    }
    out.rows.reserve(int(rows));
    for (unsigned int r = 0; r < rows; ++r) {
        QVector<QVariant> row(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // A cell FreeXL cannot read stays null, and every row keeps the full column count.
            if (freexl_get_cell_value(xls.handle, r, c, &cell) == FREEXL_OK)
                row[c] = CellValue(cell);
        }
        out.rows << row;
    }
    return true;
}
