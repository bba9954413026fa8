/*
 * Helpers shared by the report tests. TextObject and Band build template pieces from positions and
 * sizes in millimetres. GridEnvironment answers the preparer's variable and function lookups from
 * in-memory headers, lines and values, and GridTemplate builds the matching grid layout. A test
 * fills the GridEnvironment fields, calls setup(), then registers rows and columns with the
 * Report. The template's MasterData band walks RowDataSet and its ColumnData band walks
 * ColDataSet, while getValue reads both record numbers to pick a cell.
 */
#pragma once

#include "reportenvironment.h"
#include "reporttemplate.h"
#include "userdataset.h"

#include <QHash>
#include <QStringList>
#include <QVector>

// Small builders for templates in tests.
inline ReportObject TextObject(const QString &text, double x, double y, double w, double h, int frame = 0)
{
    // frame defaults to 0, meaning no frame lines; the tests pass ReportStyle::FrameAll for grid
    // cells.
    ReportObject o;
    o.text = text;
    o.rect = QRectF(x, y, w, h);
    o.style.frame = frame;
    return o;
}

inline ReportBand Band(ReportBand::Kind kind, double height, QVector<ReportObject> objects = {}, const QString &dataset = {})
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.objects = objects;
    b.dataset = dataset;
    return b;
}

// A grid as report forms print it: a header row and lines of cells, some columns numeric.
class GridEnvironment : public ReportEnvironment {
public:
    QStringList headers;
    QVector<QStringList> lines;
    QVector<bool> numeric;
    QVector<double> widths;
    QHash<QString, QString> values;
    // The names matter, because bands find their dataset by these names.
    UserDataset rows{QStringLiteral("RowDataSet")};
    UserDataset columns{QStringLiteral("ColDataSet")};
    // Every function call, written as name(p1|p2), so tests can check the parameters received.
    QStringList calls;

    // Must run after headers and lines are filled, because the ranges are sized from them; a test
    // may widen the row range afterwards to get padding rows. The lambdas read widths and numeric
    // at call time. Columns beyond those vectors get width 0 and are treated as not numeric.
    void setup()
    {
        rows.setRangeEndCount(int(lines.size()));
        columns.setRangeEndCount(int(headers.size()));
        columns.columnWidth = [this](int c) { return c < widths.size() ? widths[c] : 0.0; };
        columns.numericColumn = [this](int c) { return c < numeric.size() && numeric[c]; };
    }

    bool getValue(const QString &name, QString &value) override
    {
        const int c = columns.recNo();
        // Outside the data band rows is at eof, so row 0 answers then; rows past lines, such as
        // padding rows, give empty text.
        const int r = rows.eof() ? 0 : rows.recNo();
        // header and cell follow the current column record, which is how a single template object
        // fills every column.
        if (name == QLatin1String("header") && c < headers.size()) {
            value = headers[c];
            return true;
        }
        if (name == QLatin1String("cell") && c < headers.size()) {
            value = r < lines.size() ? lines[r].value(c) : QString();
            return true;
        }
        // Otherwise a header caption names a column of the current row, as [单号] does in the group
        // test.
        const int column = headers.indexOf(name);
        if (column >= 0) {
            value = r < lines.size() ? lines[r].value(column) : QString();
            return true;
        }
        if (values.contains(name)) {
            value = values.value(name);
            return true;
        }
        // Unknown names return false, and the expander then turns the variable into empty text.
        return false;
    }

    bool callFunction(const QString &name, const QStringList &params, QString &value) override
    {
        calls << name + QLatin1Char('(') + params.join(QLatin1Char('|')) + QLatin1Char(')');
        // Only a one-parameter UPPER is answered; it uppercases the parameter as received, quotes
        // included.
        if (name == QLatin1String("UPPER") && params.size() == 1) {
            value = params[0].toUpper();
            return true;
        }
        return false;
    }
};

// A grid template: title, a header band with [header], a data band with [cell] and a page footer.
inline ReportTemplate GridTemplate(double rowHeight = 8)
{
    ReportTemplate t;
    t.bands << Band(ReportBand::ReportTitle, 15, {TextObject(QStringLiteral("[title]"), 0, 0, 190, 12)});
    // The header and cell objects are 30 wide, like the column band; the preparer lays each column
    // out at its own width from columnWidth.
    t.bands << Band(ReportBand::Header, rowHeight, {TextObject(QStringLiteral("[header]"), 0, 0, 30, rowHeight, ReportStyle::FrameAll)});
    t.bands << Band(ReportBand::MasterData, rowHeight, {TextObject(QStringLiteral("[cell]"), 0, 0, 30, rowHeight, ReportStyle::FrameAll)},
                    QStringLiteral("RowDataSet"));
    t.bands << Band(ReportBand::PageFooter, 10, {TextObject(QStringLiteral("第[PAGE#]页 共[TOTALPAGES#]页"), 80, 0, 40, 8)});
    // Walks ColDataSet starting at left 0, 30 wide.
    ReportBand column = Band(ReportBand::ColumnData, 0, {}, QStringLiteral("ColDataSet"));
    column.left = 0;
    column.width = 30;
    t.bands << column;
    return t;
}
