#pragma once

#include <QString>
#include <QVariantList>

class Recordset;
class SessionParams;
class TCDGrid;
class TVXDataSetSpool;

// The index of the column whose header cell equals caption; -1 when none.
int ColumnIndexByCaption(const TCDGrid &grid, const QString &caption);
// Scrolls to the first line, empties rows fromRow.. and leaves the header and one line.
void ClearReportGrid(TCDGrid &grid, int fromRow);
// Copies the whole result into the grid: one column per result column (titles = column names),
// one line per row. Unless keepColumns, the columns take their kind and alignment from the
// result: numbers become cdCurrency when the name holds 金额, 总价 or 款, else cdNumeric (right
// aligned); blobs named with 图 or 片 cdImage; the rest cdString. Dates show as yyyy-MM-dd (also
// those kept as text in the form "yyyy-MM-dd hh:mm:ss"), amounts with the session's decimals
// (JEDEC; 4 without a session), a value of practically zero as an empty cell. A value in a numeric column that is no number keeps its text. Unless
// keepColumns, columns nobody has sized yet are widened to their text.
void FillReportGrid(Recordset &query, TCDGrid &grid, bool keepColumns, const SessionParams *params);
// Runs the statement and fills the grid; an error shows "打开表失败,提示:" + the message and
// leaves the grid as it was.
bool OpenIntoReportGrid(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values, TCDGrid &grid,
                        bool keepColumns, const SessionParams *params);
