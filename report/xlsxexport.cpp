/*
 * Exports a prepared report as a one-sheet workbook by laying its text items on a grid. Column
 * starts are clustered from the left edges of every non-blank text item on all pages. Row starts
 * are clustered page by page from top edges and stacked one page after another through a running
 * row offset. Items that land in the same cell are joined with a space, and the cell is bold if
 * any of them is. sheetXml then writes the column widths and the cells in key order.
 */
#include "reportexport.h"

#include "preparedreport.h"
#include "xlsxsheetwriter.h"

#include <QMap>
#include <algorithm>

namespace ReportExport {

namespace {

// Positions closer than this (millimetres) share a row or column of the sheet.
constexpr double Snap = 1.5;

struct Cell {
    QString text;
    bool bold = false;
};

// A sorted value starts a new cluster only when it lies more than Snap past the start of the
// previous cluster; for example, 10, 11, 12.2 and 14 give the starts 10 and 12.2, because 14 is
// only 1.8 past 12.2.
QVector<double> clusters(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    QVector<double> out;
    for (double v : values)
        if (out.isEmpty() || v - out.last() > Snap)
            out << v;
    return out;
}

// Picks the last start that is no more than Snap beyond v. A value before the first start, or a
// search of an empty list, falls to index 0.
int indexOf(const QVector<double> &starts, double v)
{
    int best = 0;
    for (int i = 0; i < starts.size(); ++i)
        if (starts[i] <= v + Snap)
            best = i;
    return best;
}

QByteArray sheetXml(const QMap<int, QMap<int, Cell>> &rows, const QVector<double> &columns, double width)
{
    Xlsx::WorksheetWriter sheet;
    for (int c = 0; c < columns.size(); ++c) {
        const double right = c + 1 < columns.size() ? columns[c + 1] : width;
        // Each width comes from the gap to the next column start, and the last column reaches the
        // widest page. The gap is halved and kept at no less than 2.
        sheet.setColumnWidth(c, qMax(2.0, (right - columns[c]) / 2.0));
    }
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        sheet.startRow(row.key());
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            sheet.addCell(cell.key(), cell->text, Xlsx::isPlainNumber(cell->text), cell->bold);
    }
    return sheet.finish();
}

} // namespace

bool toXlsx(const PreparedReport &report, const QString &path, QString *error)
{
    QVector<double> lefts;
    double width = 0;
    for (const PreparedPage &page : report.pages) {
        width = qMax(width, page.size.width());
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Text && !item.text.trimmed().isEmpty())
                lefts << item.rect.left();
    }
    const QVector<double> columns = clusters(lefts);
    QMap<int, QMap<int, Cell>> rows;
    int rowBase = 0;
    for (const PreparedPage &page : report.pages) {
        QVector<double> tops;
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Text && !item.text.trimmed().isEmpty())
                tops << item.rect.top();
        const QVector<double> pageRows = clusters(tops);
        for (const PreparedItem &item : page.items) {
            if (item.kind != PreparedItem::Text || item.text.trimmed().isEmpty())
                continue;
            // Rows are keyed by the page's row index plus every row of the earlier pages, so pages
            // follow one another down the sheet without overlapping.
            Cell &cell = rows[rowBase + indexOf(pageRows, item.rect.top())][indexOf(columns, item.rect.left())];
            const QString text = item.text.simplified();
            cell.text = cell.text.isEmpty() ? text : cell.text + QLatin1Char(' ') + text;
            cell.bold = cell.bold || item.style.bold;
        }
        // A page without non-blank text adds no rows.
        rowBase += int(pageRows.size());
    }

    return Xlsx::writeSingleSheetWorkbook(path, QStringLiteral("报表"), sheetXml(rows, columns, width), error);
}

} // namespace ReportExport
