#pragma once

#include <QString>
#include <QVariantList>

class LookupListTarget;
class TCDBCustomGrid;
class TVXDataSetSpool;

// Fills a lookup control's drop-down list from a statement: columns <= 0 or more than the result
// has means all result columns; rows whose first column is blank are skipped unless
// keepBlankRows. Errors of the statement propagate (DbError).
void FillLookupGrid(TVXDataSetSpool &pool, const QString &sql, int columns, LookupListTarget &target,
                    bool keepBlankRows, const QVariantList &values = {});

// Fills the drop-down list of one bill-grid column: count lists (lowered to the result's column
// count), buttons from text, result column i appended to list i. A column out of range is left
// alone. Errors propagate.
void FillColumnList(TVXDataSetSpool &pool, const QString &sql, int count, TCDBCustomGrid &grid,
                    const QString &text, int column, const QVariantList &values = {});

// FillColumnList on the column titled caption; without such a column the plain message
// "字段:" + caption + " 有问题" is shown and nothing else happens.
void FillColumnListByField(TVXDataSetSpool &pool, const QString &sql, int count, TCDBCustomGrid &grid,
                           const QString &text, const QString &caption, const QVariantList &values = {});

// Sum of the column's numbers over the filled lines (1 … EntryRow − 1); 0 for a column out of
// range. A text that is not a number throws ConversionError.
long double ColumnSum(const TCDBCustomGrid &grid, int column);

// Focuses the grid on line 1 with the editor ending in the first column.
void FocusFirstCell(TCDBCustomGrid &grid);
