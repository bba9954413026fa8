/*
 * Tests the entry line, the line where the next key goes. Only a key-column write through
 * SetNewCells moves it, and each move grows the grid and pushes the totals row down. Further tests
 * cover refusing a duplicate key under Unique, the limits of InsertLine and DeleteLine, Reset,
 * cdbClearData, a sequence column, out-of-range cell access, and how columns follow ColCount.
 */
#include "gridfixture.h"

#include <QTest>

TEST_F(BillGridTest, TypingAKeyIntoTheEntryLineGrowsTheGridAndMovesTheTotalsRow)
{
    ASSERT_EQ(grid->RowCount(), 3);
    ASSERT_EQ(grid->EntryRow(), 1);
    grid->SetNewCells(Code, 1, QStringLiteral("A01"));
    EXPECT_EQ(grid->EntryRow(), 2);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->GetCells(0, 4), QStringLiteral("合计"));
    EXPECT_EQ(grid->GetCells(0, 2), QString());
    EXPECT_TRUE(grid->IsTotalRow(4));
}

// A name alone leaves the entry line where it is. A key written at row 3, below the entry line at
// 2, moves it to 4, one past the line written.
TEST_F(BillGridTest, OnlyTheKeyColumnMovesTheEntryLine)
{
    grid->SetNewCells(Name, 1, QStringLiteral("螺丝"));
    EXPECT_EQ(grid->EntryRow(), 1);
    grid->SetNewCells(Code, 1, QStringLiteral("A01"));
    grid->SetNewCells(Code, 1, QStringLiteral("A02"));  // retyping the same line keeps it
    EXPECT_EQ(grid->EntryRow(), 2);
    grid->SetNewCells(Code, 3, QStringLiteral("A03"));  // below the entry line
    EXPECT_EQ(grid->EntryRow(), 4);
    EXPECT_GE(grid->RowCount(), 6);
    EXPECT_EQ(grid->GetCells(0, grid->RowCount() - 1), QStringLiteral("合计"));
}

// SetNewCells fires OnSetEditText only when the value changes. Repeating A01 fires nothing, and
// neither does a plain SetCells.
TEST_F(BillGridTest, SetNewCellsFiresOnSetEditTextOnlyForRealChanges)
{
    QStringList seen;
    grid->OnSetEditText = [&](TCDBCustomGrid *, int c, int r, const QString &v) {
        seen << QStringLiteral("%1,%2,%3").arg(c).arg(r).arg(v);
    };
    grid->SetNewCells(Code, 1, QStringLiteral("A01"));
    grid->SetNewCells(Code, 1, QStringLiteral("A01"));
    grid->SetCells(Name, 1, QStringLiteral("不触发"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("0,1,A01")});
}

TEST_F(BillGridTest, UniqueRefusesAKeyThatIsAlreadyOnAnotherLine)
{
    grid->Unique = true;
    QString fired = QStringLiteral("none");
    addLine(1, QStringLiteral("A01"));
    addLine(2, QStringLiteral("B02"));
    grid->OnSetEditText = [&](TCDBCustomGrid *, int, int, const QString &v) { fired = v; };
    grid->SetNewCells(Code, 3, QStringLiteral("A01"));
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("On line 1 exists same data")});
    EXPECT_EQ(grid->GetCells(Code, 3), QString());
    EXPECT_EQ(fired, QString());
    grid->SetNewCells(Code, 3, QStringLiteral("C03"));
    EXPECT_EQ(grid->GetCells(Code, 3), QStringLiteral("C03"));
    EXPECT_EQ(dialogs.infos.size(), 1);
}

// With A, B and C entered, the entry line is 4. InsertLine(4) returns 0, and DeleteLine returns -1
// for both the entry line and the header. InsertLine(1) puts a blank line after A, giving A,
// blank, B, C, and returns 2, where the blank line now is.
TEST_F(BillGridTest, InsertAndDeleteLineWorkOnlyAboveTheEntryLine)
{
    addLine(1, QStringLiteral("A"), QStringLiteral("1"));
    addLine(2, QStringLiteral("B"), QStringLiteral("2"));
    addLine(3, QStringLiteral("C"), QStringLiteral("3"));
    ASSERT_EQ(grid->EntryRow(), 4);
    const int rows = grid->RowCount();

    EXPECT_EQ(grid->InsertLine(4), 0);
    EXPECT_EQ(grid->DeleteLine(4), -1);
    EXPECT_EQ(grid->DeleteLine(0), -1);

    EXPECT_EQ(grid->InsertLine(1), 2);
    EXPECT_EQ(grid->RowCount(), rows + 1);
    EXPECT_EQ(grid->EntryRow(), 5);
    EXPECT_EQ(grid->GetCols(Code).mid(1, 4), (QStringList{"A", "", "B", "C"}));
    EXPECT_EQ(totals(Code), QStringLiteral("合计"));

    // The first DeleteLine(2) removes the blank line and the second removes B. The quantity total
    // is recomputed as A + C = 1 + 3 = 4.
    EXPECT_EQ(grid->DeleteLine(2), 2);
    EXPECT_EQ(grid->DeleteLine(2), 2);  // B goes, C and the entry line move up
    EXPECT_EQ(grid->EntryRow(), 3);
    EXPECT_EQ(grid->GetCols(Code).mid(1, 3), (QStringList{"A", "C", ""}));
    EXPECT_EQ(totals(Qty), QStringLiteral("4"));
    EXPECT_EQ(totals(Code), QStringLiteral("合计"));
}

// Reset clears the lines, the totals and the current row, but the totals caption is rewritten from
// the last SetSumText, so it reads 总计.
TEST_F(BillGridTest, ResetEmptiesTheLinesAndRewritesTheCaption)
{
    addLine(1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"));
    grid->SetSumText(QStringLiteral("总计"));
    grid->Reset();
    EXPECT_EQ(grid->EntryRow(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->GetCells(Code, 1), QString());
    EXPECT_EQ(totals(Amount), QString());
    EXPECT_EQ(totals(0), QStringLiteral("总计"));
}

// cdbClearData leaves the lines in place while ContainData is true and empties them once it is
// false.
TEST_F(BillGridTest, ClearDataRespectsContainData)
{
    addLine(1, QStringLiteral("A"));
    grid->ContainData = true;
    grid->cdbClearData();
    EXPECT_EQ(grid->EntryRow(), 2);
    grid->ContainData = false;
    grid->cdbClearData();
    EXPECT_EQ(grid->EntryRow(), 1);
}

// A cbSequence column becomes read-only and the test expects a width of 40. It numbers its rows
// itself, overriding SetCells, and the key column moves to 1. It can never be the current column.
TEST(BillGridSequence, SequenceColumnIsNotTheKeyAndNumbersItsRows)
{
    FakeDialogService dialogs;
    TCDBGrid grid;
    grid.SetColCount(3);
    grid.Columns(0).SetDataType(cbSequence);
    grid.SetSumText(QStringLiteral("合计"));
    EXPECT_EQ(grid.KeyCol(), 1);
    EXPECT_TRUE(grid.Columns(0).ReadOnly);
    EXPECT_EQ(grid.ColWidths(0), 40);
    grid.SetCells(0, 2, QStringLiteral("9"));
    EXPECT_EQ(grid.GetCells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid.GetCells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(grid.GetCells(0, grid.RowCount() - 1), QStringLiteral("合计"));
    EXPECT_TRUE(grid.SetCol(1));
    EXPECT_FALSE(grid.SetCol(0));  // a sequence cell never becomes current
    EXPECT_EQ(grid.Col(), 1);
}

// On a default one-column grid, writes at column 7, column -1 or row 99 are ignored. Reads and
// lookups there give an empty string, nullptr or -1, and CalcTotal, Reset and DeleteLine run
// without effect.
TEST(BillGridColumns, CellAccessOutOfRangeIsHarmless)
{
    FakeDialogService dialogs;
    TCDBGrid grid;
    grid.SetCells(7, 1, QStringLiteral("x"));
    grid.SetNewCells(-1, 1, QStringLiteral("x"));
    grid.SetCells(0, 99, QStringLiteral("x"));
    EXPECT_EQ(grid.GetCells(7, 1), QString());
    EXPECT_EQ(grid.GetGridObjects(7), nullptr);
    EXPECT_EQ(grid.GetValueCells(QStringLiteral("无此列"), 1), QString());
    EXPECT_EQ(grid.FindCell(QStringLiteral("无此列")), -1);
    grid.CalcTotal();
    grid.Reset();
    EXPECT_EQ(grid.DeleteLine(1), -1);
}

// A new grid has one column. Header text comes from DispText and FindCell matches it regardless of
// case. cbJinE widens its column, which the test expects to be 121. Shrinking to 2 columns drops
// column 3 along with its header.
TEST(BillGridColumns, ColumnsFollowColCountAndJinEWidens)
{
    TCDBGrid grid;
    EXPECT_EQ(grid.ColCount(), 1);
    grid.SetColCount(4);
    grid.Columns(3).SetDispText(QStringLiteral("Amount"));
    grid.Columns(2).SetDataType(cbJinE);
    EXPECT_EQ(grid.ColWidths(2), 121);
    EXPECT_EQ(grid.FindCell(QStringLiteral("amount")), 3);
    EXPECT_EQ(grid.GetCells(3, 0), QStringLiteral("Amount"));
    grid.SetColCount(2);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.GetCells(3, 0), QString());
}
