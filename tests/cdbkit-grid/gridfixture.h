#pragma once

#include "cdbmultigrid.h"
#include "fakedialogservice.h"
#include "operatorinput.h"

#include <QRect>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << " " << r.width() << "x" << r.height() << ")";
}


// A bill grid laid out as bill forms use it: 编码 (key), 名称, 数量 (numeric, totalled),
// 单价 (money), 金额 (money, totalled, computed from 单价 and 数量), on a 3-row grid (header,
// entry line, totals row) with the totals caption "合计".
class BillGridTest : public ::testing::Test {
protected:
    enum { Code, Name, Qty, Price, Amount };

    void SetUp() override;
    // Puts a line through SetNewCells, as forms do.
    void addLine(int row, const QString &code, const QString &qty = {}, const QString &price = {});
    QString totals(int col) const { return grid->GetCells(col, grid->RowCount() - 1); }
    // Shows the grid (offscreen) so that keys and the editor work as for an operator.
    void showGrid(int width = 640, int height = 200);
    // Shows the grid filling a real top-level window at the top left of the screen, active, so
    // that clicks, keys to QApplication::focusWidget() and window resizes reach it as an
    // operator's do.
    void showInWindow(int width, int height);
    // Resizes the shown window and lets the resize reach the grid.
    void resizeWindow(int width, int height);
    // Clicks the centre of cell (c, r) as the grid shows it now.
    void clickCell(int c, int r);
    // The rectangle of cell (c, r) in the grid's viewport.
    QRect cellRect(int c, int r) const;
    void TearDown() override;

    FakeDialogService dialogs;
    std::unique_ptr<TCDBGrid> grid;
    std::unique_ptr<QWidget> window;  // destroyed before the grid; TearDown takes the grid out
};
