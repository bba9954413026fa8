/*
 * Builds the five-column bill grid that the grid tests share and drives it as an operator would.
 * Lines are entered through SetNewCells and SetEditText, and the grid is shown either alone or
 * inside a real window. Cells are located through the view's visualRect and clicked at their
 * centre.
 */
#include "gridfixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

void BillGridTest::SetUp()
{
    grid = std::make_unique<TCDBGrid>();
    grid->SetColCount(5);
    grid->SetRowCount(3);
    const QStringList titles{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("数量"),
                             QStringLiteral("单价"), QStringLiteral("金额")};
    for (int c = 0; c < titles.size(); ++c)
        grid->Columns(c).SetDispText(titles[c]);
    grid->Columns(Qty).SetDataType(cbNumeric);
    grid->Columns(Qty).Total = true;
    grid->Columns(Price).SetDataType(cbCurrency);
    grid->Columns(Amount).SetDataType(cbCurrency);
    grid->Columns(Amount).Total = true;
    grid->Columns(Amount).Script = QStringLiteral("[单价]*[数量]");
    grid->SetSumText(QStringLiteral("合计"));
}

// The key goes through SetNewCells, so it moves the entry line. Quantity and price go through
// SetEditText as typed values, and only when they are given.
void BillGridTest::addLine(int row, const QString &code, const QString &qty, const QString &price)
{
    grid->SetNewCells(Code, row, code);
    if (!qty.isEmpty())
        grid->SetEditText(Qty, row, qty);
    if (!price.isEmpty())
        grid->SetEditText(Price, row, price);
}

void BillGridTest::showGrid(int width, int height)
{
    grid->resize(width, height);
    grid->show();
    QApplication::processEvents();
}

void BillGridTest::showInWindow(int width, int height)
{
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid.get());
    window->move(0, 0);
    window->resize(width, height);
    window->show();
    window->activateWindow();
    // Waits until the window is really active, so that keys sent to QApplication::focusWidget()
    // reach the grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QApplication::processEvents();
}

void BillGridTest::resizeWindow(int width, int height)
{
    window->resize(width, height);
    QApplication::processEvents();
}

QRect BillGridTest::cellRect(int c, int r) const
{
    // Grid rows count the header as row 0, but the model starts at the first line, so grid row r
    // is model row r - 1.
    return grid->visualRect(grid->model()->index(r - 1, c));
}

void BillGridTest::clickCell(int c, int r)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(c, r).center());
}

void BillGridTest::TearDown()
{
    if (window) {
        grid->hide();
        // The grid is taken out of the window before the window is destroyed, so the window does
        // not delete a grid that its unique_ptr still owns.
        grid->setParent(nullptr);
        window.reset();
    }
}
