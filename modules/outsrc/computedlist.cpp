/*
 * Turns computed lines into a report grid. The grid's saved column choice is cleaned against the
 * offered titles. The lines are stably sorted by the grid's group columns and copied cell by cell
 * into new model rows. Total rows are built on them before one replacement of the model.
 */
#include "computedlist.h"

#include "cdgrid.h"
#include "cdgridtotals.h"
#include "dialogservice.h"

#include <algorithm>

namespace outsrc {

// Pairs each title with a type code: Float for a quantity column, String otherwise.
TableColumns ComputedColumns::asTable() const
{
    TableColumns out;
    out.names = titles;
    for (bool n : numeric)
        out.codes << (n ? FieldTypeCode::Float : FieldTypeCode::String);
    return out;
}

void FillComputedGrid(TCDGrid &grid, const ComputedColumns &columns, QList<QStringList> lines)
{
    // Saved titles that are no longer offered are dropped. If none remain, every title is shown,
    // and the cleaned choice is written back to the grid.
    QStringList shown = grid.GetSQLDATA().split(QLatin1Char(','), Qt::SkipEmptyParts);
    shown.removeIf([&](const QString &t) { return !columns.titles.contains(t); });
    if (shown.isEmpty())
        shown = columns.titles;
    grid.SetSQLDATA(shown.join(QLatin1Char(',')));
    // source[c] is the index within a line of the text for shown column c; it is never -1, because
    // shown holds only offered titles.
    QList<int> source;
    for (const QString &title : std::as_const(shown))
        source << int(columns.titles.indexOf(title));

    const QStringList groups = grid.GetGroupCol().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<int> groupSource;
    for (const QString &g : groups)
        if (const int i = int(columns.titles.indexOf(g)); i >= 0)
            groupSource << i;
    // Numeric group columns compare by value, others as text. With "9" and "10", a value compare
    // puts 9 first, where a text compare would put "10" first. Equal keys keep the given order.
    if (!groupSource.isEmpty())
        std::stable_sort(lines.begin(), lines.end(), [&](const QStringList &a, const QStringList &b) {
            for (int i : std::as_const(groupSource)) {
                if (columns.numeric.value(i)) {
                    const long double x = TCDGrid::StrToFloat2(a.value(i)), y = TCDGrid::StrToFloat2(b.value(i));
                    if (x != y)
                        return x < y;
                } else if (const int c = a.value(i).compare(b.value(i)); c != 0) {
                    return c < 0;
                }
            }
            return false;
        });

    grid.scrollToTop();
    TCDGridModel *model = grid.Model();
    model->BeginUpdate();
    for (int c = 0; c < shown.size(); ++c) {
        TCDColumnInfo info = model->Column(c);
        const bool numeric = columns.numeric.value(source[c]);
        info.DataType = numeric ? cdNumeric : cdString;
        info.Alignment = numeric ? taRightJustify : taLeftJustify;
        model->SetColumn(c, info);
    }
    // Row 0 is carried over from the model and cut to the shown width; the lines fill rows 1 and
    // on.
    std::vector<TCDGridRow> rows(size_t(lines.size()) + 1);
    rows[0] = model->Rows()[0];
    rows[0].cells.resize(size_t(shown.size()));
    for (qsizetype r = 0; r < lines.size(); ++r) {
        TCDGridRow &row = rows[size_t(r) + 1];
        row.cells.resize(size_t(shown.size()));
        for (int c = 0; c < shown.size(); ++c)
            row.cells[size_t(c)] = lines[r].value(source[c]);
    }
    // The total rows are built on the new lines before the model takes them: one reset of the view.
    QString error;
    // A failure to build totals is shown, but the lines still replace the model.
    if (!BuildTotalRows(rows, *model, grid.SumTexts(), grid.Total, &error))
        ShowInfo(error);
    model->ReplaceRows(std::move(rows));
    model->EndUpdate();
    grid.FitDefaultWidthColumns();
}

} // namespace outsrc
