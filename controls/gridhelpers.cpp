/*
 * Fills grid drop-down lists from pooled queries, sums a grid column and puts focus on a grid's
 * first line. Query results are read row by row through PooledQuery, taking each field as text.
 */
#include "gridhelpers.h"

#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "lookupfillservice.h"
#include "numberformat.h"

void FillLookupGrid(TVXDataSetSpool &pool, const QString &sql, int columns, LookupListTarget &target,
                    bool keepBlankRows, const QVariantList &values)
{
    PooledQuery query(pool, sql, values);
    const int resultColumns = query->fieldCount();
    const int count = columns <= 0 || columns > resultColumns ? resultColumns : columns;
    // The list is sized for every result row first and cut to the rows written at the end; e.g. 5
    // rows, 2 of them with a blank first cell, end as 3.
    target.setListSize(query->recordCount(), count);
    int row = 0;
    for (query->first(); !query->eof(); query->next()) {
        // Only the first column decides whether a row is blank.
        if (!keepBlankRows && query->text(0).trimmed().isEmpty())
            continue;
        for (int c = 0; c < count; ++c)
            target.setListCell(c, row, query->text(c));
        ++row;
    }
    target.setListSize(row, count);
}

void FillColumnList(TVXDataSetSpool &pool, const QString &sql, int count, TCDBCustomGrid &grid,
                    const QString &text, int column, const QVariantList &values)
{
    TMultiStrings *list = grid.GetGridObjects(column);
    if (!list)
        return;
    list->Reset();
    // This count is not lowered with the field count below; only the number of lists filled is.
    list->SetCount(count);
    list->ButtonText = text;
    PooledQuery query(pool, sql, values);
    count = std::min(count, query->fieldCount());
    for (query->first(); !query->eof(); query->next())
        for (int i = 0; i < count; ++i)
            list->Append(i, query->text(i));
}

void FillColumnListByField(TVXDataSetSpool &pool, const QString &sql, int count, TCDBCustomGrid &grid,
                           const QString &text, const QString &caption, const QVariantList &values)
{
    for (int c = 0; c < grid.ColCount(); ++c) {
        // Row 0 holds the column titles; the first matching column is used.
        if (grid.GetCells(c, 0) == caption) {
            FillColumnList(pool, sql, count, grid, text, c, values);
            return;
        }
    }
    DialogService::instance().showMessage(QStringLiteral("字段:") + caption + QStringLiteral(" 有问题"));
}

long double ColumnSum(const TCDBCustomGrid &grid, int column)
{
    if (!grid.HasColumn(column))
        return 0;
    long double sum = 0;
    // Row 0 is the title row, and rows from EntryRow on are not summed.
    for (int r = 1; r < grid.EntryRow(); ++r)
        sum += ParseNumber(grid.GetCells(column, r));
    return sum;
}

void FocusFirstCell(TCDBCustomGrid &grid)
{
    grid.setFocus();
    // Passing through column 1 makes the final SetCol(0) a move from another column.
    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetCol(0);
}
