/*
 * Wraps the shared lookup helpers so that each bill of the module fills a combo list or a grid
 * column's list in one call, with any DbError shown as "读数据失败,提示:" plus its message rather than
 * thrown. It also keeps a grid cell and an open in-place editor standing on it showing the same
 * text.
 */
#include "outsrcforms.h"

#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "gridhelpers.h"
#include "inplacegrideditor.h"

namespace outsrc {

void FillCombo(TVXDataSetSpool &pool, TCDBInplaceGridComboBox &combo, const QString &sql, int columns,
               const QVariantList &values)
{
    try {
        combo.InitScript = sql;
        FillLookupGrid(pool, sql, columns, combo, false, values);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

void FillGridList(TVXDataSetSpool &pool, TCDBCustomGrid &grid, int column, const QString &sql, int columns,
                  const QString &buttonText, const QVariantList &values)
{
    try {
        FillColumnList(pool, sql, columns, grid, buttonText, column, values);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

void SetCellShown(TCDBCustomGrid &grid, int column, int row, const QString &text)
{
    grid.SetCells(column, row, text);
    // An editor that is hidden or stands on another cell is left as it is, because its text
    // belongs to a different cell.
    if (TInplaceComboGrid *editor = grid.InplaceEditor();
        editor && editor->isVisible() && editor->EditCol == column && editor->EditRow == row)
        editor->SetTextQuietly(text);
}

} // namespace outsrc
