#include "gridfixture.h"

#include <QSignalSpy>

// Lines written in a bulk update (as a form's offset or load fills the grid) reach the view in
// one reset at the end, with the computed column and the totals of one calculation.
TEST_F(BillGridTest, BulkUpdateShowsItsLinesOnceAtTheEnd)
{
    showGrid();
    QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(grid->model(), &QAbstractItemModel::modelReset);
    {
        const TCDBGridUpdateScope outer(*grid);
        const TCDBGridUpdateScope inner(*grid);  // nested scopes end with the outer one
        grid->SetRowCount(203);
        for (int r = 1; r <= 200; ++r) {
            grid->SetNewCells(Code, r, QStringLiteral("P%1").arg(r));
            grid->SetCells(Qty, r, QStringLiteral("2"));
            grid->SetCells(Price, r, QStringLiteral("1.25"));
        }
        grid->CalcTotal();
        EXPECT_TRUE(grid->Updating());
    }
    EXPECT_FALSE(grid->Updating());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid->EntryRow(), 201);
    ASSERT_EQ(grid->model()->rowCount(), 201);
    EXPECT_EQ(grid->model()->data(grid->model()->index(199, Amount)).toString(), QStringLiteral("2.50"));
    EXPECT_EQ(totals(Qty), QStringLiteral("400"));
    EXPECT_EQ(totals(Amount), QStringLiteral("500.00"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // outside a bulk update every write reaches the view at once
    grid->SetCells(Qty, 1, QStringLiteral("3"));
    EXPECT_EQ(changed.count(), 1);
}
