/*
 * Keyboard and mouse tests of the shown bill grid. Type and Press send each key to the in-cell
 * editor while it is shown and to the grid otherwise, so a test can type across cells without
 * tracking focus. The tests cover movement with Enter and Tab, input filtering by column type, the
 * line insert and delete keys, check marks, shortcut keys, drop-down completion and list buttons,
 * date masks, pictures and memo cells.
 */
#include "cdbmultigridpicture.h"
#include "gridfixture.h"
#include "inplacegridbuttons.h"
#include "inplacegrideditor.h"
#include "inplacegridpopup.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QToolButton>

#include <QTest>

namespace {
// Keys go to whatever has the keyboard: the editor while it is shown, else the grid.
QWidget *KeyTarget(TCDBCustomGrid &grid)
{
    // The target is looked up again for every character, because one key can open the editor
    // before the next arrives.
    if (QWidget *editor = grid.ActiveEditor())
        return editor;
    return &grid;
}

void Type(TCDBCustomGrid &grid, const QString &text)
{
    // Sends one key per character, so each key goes to whichever widget KeyTarget picks at that
    // moment.
    for (const QChar ch : text)
        TypeTextInto(KeyTarget(grid), QString(ch));
}

void Press(TCDBCustomGrid &grid, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(grid), key, mods);
}
}  // namespace

// Pressing Enter after each value walks 编码, 名称, 数量 and 单价, and 3 × 2.5 gives 金额 7.50. The quantity
// total follows each keystroke: typing 1 on B02 gives 3 + 1 = 4, and the 0 that makes 10 gives 3 +
// 10 = 13.
TEST_F(BillGridTest, EnterWalksThroughABillLineByLineAndTotalsFollowEveryKeystroke)
{
    showGrid();
    grid->setFocus();
    ASSERT_TRUE(grid->MoveTo(Code, 1));
    const QStringList line1{"A01", "螺丝", "3", "2.5"};
    for (const QString &value : line1) {
        Type(*grid, value);
        Press(*grid, Qt::Key_Return);
    }
    EXPECT_EQ(grid->Col(), Amount);
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("7.50"));
    Press(*grid, Qt::Key_Return);  // last column: next line, first column
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), Code);
    Type(*grid, QStringLiteral("B02"));
    Press(*grid, Qt::Key_Return);
    Press(*grid, Qt::Key_Return);
    Type(*grid, QStringLiteral("1"));
    EXPECT_EQ(totals(Qty), QStringLiteral("4"));
    Type(*grid, QStringLiteral("0"));
    EXPECT_EQ(totals(Qty), QStringLiteral("13"));
    EXPECT_EQ(grid->EntryRow(), 3);
    EXPECT_EQ(grid->GetCells(Name, 1), QStringLiteral("螺丝"));
}

// Letters typed into a numeric cell are dropped, so 1x2 becomes 12. A read-only cell opens no
// editor and takes no text.
TEST_F(BillGridTest, NumericColumnsDropLettersAndReadOnlyColumnsDropEverything)
{
    showGrid();
    grid->setFocus();
    addLine(1, QStringLiteral("A01"));
    grid->MoveTo(Qty, 1);
    Type(*grid, QStringLiteral("1x2"));
    EXPECT_EQ(grid->GetCells(Qty, 1), QStringLiteral("12"));
    Press(*grid, Qt::Key_Escape);
    grid->Columns(Name).ReadOnly = true;
    grid->MoveTo(Name, 1);
    Type(*grid, QStringLiteral("abc"));
    EXPECT_FALSE(grid->EditorVisible());
    EXPECT_EQ(grid->GetCells(Name, 1), QString());
}

// The entry line, row 2, can become current, but row 3 and the totals row cannot. An OnSelectCell
// handler that refuses 名称 makes MoveTo fail and leaves the current row at 2.
TEST_F(BillGridTest, RowsBelowTheEntryLineAndTheTotalsRowCannotBecomeCurrent)
{
    addLine(1, QStringLiteral("A01"));
    EXPECT_TRUE(grid->MoveTo(Code, 2));
    EXPECT_FALSE(grid->MoveTo(Code, 3));
    EXPECT_FALSE(grid->MoveTo(Code, grid->RowCount() - 1));
    grid->OnSelectCell = [](TCDBCustomGrid *, int c, int, bool &can) { can = c != Name; };
    EXPECT_FALSE(grid->MoveTo(Name, 1));
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(BillGridTest, CtrlInsertAndCtrlDeleteEditLinesButNotTheEntryLine)
{
    showGrid();
    grid->setFocus();
    addLine(1, QStringLiteral("A"), QStringLiteral("1"));
    addLine(2, QStringLiteral("B"), QStringLiteral("2"));
    grid->MoveTo(Code, 3);
    Press(*grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->EntryRow(), 3);
    grid->MoveTo(Code, 1);
    Press(*grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->EntryRow(), 2);
    EXPECT_EQ(grid->GetCells(Code, 1), QStringLiteral("B"));
    EXPECT_EQ(totals(Qty), QStringLiteral("2"));
    Press(*grid, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(grid->EntryRow(), 3);
    EXPECT_EQ(grid->GetCells(Code, 2), QString());
}

// Space on the current check cell sets CheckMark and a click clears it. OnCheck reports true and
// then false, and no editor opens.
TEST_F(BillGridTest, SpaceAndClickToggleCheckMarks)
{
    grid->SetColCount(6);
    grid->Columns(5).SetDataType(cbCheck);
    showGrid(800);
    grid->setFocus();
    addLine(1, QStringLiteral("A"));
    std::vector<bool> checks;
    grid->OnCheck = [&](TCDBCustomGrid *, int, int, bool bo) { checks.push_back(bo); };
    grid->MoveTo(5, 1);
    Press(*grid, Qt::Key_Space);
    EXPECT_EQ(grid->GetCells(5, 1), CheckMark);
    const QRect cell = grid->visualRect(grid->model()->index(0, 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(grid->GetCells(5, 1), QString());
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(grid->EditorVisible());
}

// F3 fires OnLoadData both from the grid and from the open editor. Shift+F3 is not the shortcut
// and fires nothing, so there are exactly two loads, both at (0, 1).
TEST_F(BillGridTest, ShortCutKeyFiresOnLoadDataFromGridAndEditor)
{
    showGrid();
    grid->setFocus();
    grid->ShortCutKey = QKeySequence(Qt::Key_F3);
    std::vector<std::pair<int, int>> loads;
    grid->OnLoadData = [&](TCDBCustomGrid *, int c, int r) { loads.emplace_back(c, r); };
    grid->MoveTo(Code, 1);
    Press(*grid, Qt::Key_F3);
    Press(*grid, Qt::Key_F3, Qt::ShiftModifier);
    Type(*grid, QStringLiteral("A"));
    ASSERT_TRUE(grid->EditorVisible());
    Press(*grid, Qt::Key_F3);
    EXPECT_EQ(loads, (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}}));
}

TEST_F(BillGridTest, SetTextMessagePutsTheKeyOnTheCurrentLineAndMovesDown)
{
    grid->MoveTo(Code, 1);
    grid->cdbSetText(QStringLiteral("A01"));
    grid->cdbSetText(QStringLiteral("A02"));
    EXPECT_EQ(grid->GetCells(Code, 1), QStringLiteral("A01"));
    EXPECT_EQ(grid->GetCells(Code, 2), QStringLiteral("A02"));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->EntryRow(), 3);
}

// In a cbDropDownAndMate column the editor opens at once and completes typing from the lists. 'b'
// completes to B02 with '02' selected, Backspace leaves the whole text selected, and 'z' matches
// nothing and is dropped. Typing 螺 shows 螺丝 from the second list. The cell stays empty until Enter
// commits, which stores the matching code A01 and moves the entry line.
TEST_F(BillGridTest, DropDownCellCompletesFromTheColumnListAndStoresTheCode)
{
    TMultiStrings *list = grid->GetGridObjects(Code);
    list->SetCount(2);
    list->SetItems(0, {"A01", "B02"});
    list->SetItems(1, {"螺丝", "Bolt"});
    grid->Columns(Code).SetDataType(cbDropDownAndMate);
    showGrid();
    grid->setFocus();
    grid->MoveTo(Name, 1);
    grid->MoveTo(Code, 1);
    ASSERT_TRUE(grid->EditorVisible());  // shown at once in a drop-down column
    TInplaceComboGrid *editor = grid->InplaceEditor();
    QTest::keyClicks(editor, QStringLiteral("b"));
    EXPECT_EQ(editor->text(), QStringLiteral("B02"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("02"));
    EXPECT_EQ(editor->ItemIndex(), 1);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->selectionStart(), 0);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("B02"));
    QTest::keyClicks(editor, QStringLiteral("z"));  // begins nothing: dropped
    EXPECT_EQ(editor->text(), QStringLiteral("B02"));
    editor->selectAll();
    TypeTextInto(editor, QStringLiteral("螺"));
    EXPECT_EQ(editor->text(), QStringLiteral("螺丝"));
    EXPECT_EQ(grid->GetCells(Code, 1), QString());  // drop-down cells commit when left
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->GetCells(Code, 1), QStringLiteral("A01"));
    EXPECT_EQ(grid->EntryRow(), 2);
}

// The popup's buttons come from the comma-separated ButtonText. Clicking the second reports index
// 1 and the column, then closes the list; the width and x position are the values the layout is
// expected to give.
TEST_F(BillGridTest, ButtonsUnderTheListFireOnGridButtonClick)
{
    TMultiStrings *list = grid->GetGridObjects(Name);
    list->SetCount(1);
    list->SetItems(0, {"甲", "乙"});
    list->ButtonText = QStringLiteral("新增,刷新");
    grid->Columns(Name).SetDataType(cbDropDown);
    showGrid();
    grid->setFocus();
    addLine(1, QStringLiteral("A"));
    std::vector<std::pair<int, int>> clicks;
    grid->OnGridButtonClick = [&](QObject *, int index, int col) { clicks.emplace_back(index, col); };
    grid->MoveTo(Name, 1);
    TInplaceComboGrid *editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->DropDown();
    ASSERT_TRUE(editor->DroppedDown());
    EXPECT_GE(editor->Popup()->width(), 75);
    QToolButton *second = editor->Popup()->Buttons()->Button(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x(), 38);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, Name}}));
    EXPECT_FALSE(editor->DroppedDown());
}

// Tab on the last column wraps to the first column of the next line. From an open editor, Tab and
// Shift+Tab move one cell each and keep the text typed.
TEST_F(BillGridTest, TabAndShiftTabMoveBetweenCellsFromGridAndEditor)
{
    showGrid();
    grid->setFocus();
    addLine(1, QStringLiteral("A01"));
    grid->MoveTo(Amount, 1);
    Press(*grid, Qt::Key_Tab);  // wraps to the next line
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), Code);
    Type(*grid, QStringLiteral("B"));
    ASSERT_TRUE(grid->EditorVisible());
    Press(*grid, Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), Name);
    Press(*grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), Code);
    EXPECT_EQ(grid->GetCells(Code, 2), QStringLiteral("B"));
}

// F2 opens the date editor. From the start of the mask, eight digits fill it as 2026/12/05, and
// selecting all then pressing Delete empties the cell.
TEST_F(BillGridTest, DateCellsTakeDigitsThroughTheMaskAndSaveAsDates)
{
    grid->Columns(Name).SetDataType(cbDateTime);
    showGrid();
    grid->setFocus();
    addLine(1, QStringLiteral("A01"));
    grid->MoveTo(Name, 1);
    Press(*grid, Qt::Key_F2);
    ASSERT_TRUE(grid->EditorVisible());
    grid->InplaceEditor()->home(false);
    Type(*grid, QStringLiteral("20261205"));
    EXPECT_EQ(grid->GetCells(Name, 1), QStringLiteral("2026/12/05"));
    grid->InplaceEditor()->selectAll();
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Delete);
    EXPECT_EQ(grid->GetCells(Name, 1), QString());
}

// F4 loads a picture from the queued file name, Delete removes it, and Ctrl+V pastes the clipboard
// image. Each of these three changes fires OnSetEditText for column 5. A file that cannot be read
// is reported once, and the pasted picture stays.
TEST_F(BillGridTest, PicturesAreLoadedWithF4PastedWithCtrlVAndRemovedWithDelete)
{
    grid->SetColCount(6);
    grid->Columns(5).SetDataType(cbImage);
    showGrid(800);
    grid->setFocus();
    addLine(1, QStringLiteral("A01"));
    int changes = 0;
    grid->OnSetEditText = [&](TCDBCustomGrid *, int c, int, const QString &) { changes += c == 5; };
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("part.png"));
    QImage source(30, 20, QImage::Format_RGB32);
    source.fill(Qt::green);
    ASSERT_TRUE(source.save(png));
    grid->MoveTo(5, 1);

    dialogs.fileNames.enqueue(png);
    Press(*grid, Qt::Key_F4);
    ASSERT_NE(grid->Picture(5, 1), nullptr);
    EXPECT_EQ(grid->Picture(5, 1)->image.size(), QSize(30, 20));
    Press(*grid, Qt::Key_Delete);
    EXPECT_EQ(grid->Picture(5, 1), nullptr);

    QImage clip(12, 12, QImage::Format_RGB32);
    clip.fill(Qt::yellow);
    QApplication::clipboard()->setImage(clip);
    Press(*grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(grid->Picture(5, 1), nullptr);
    EXPECT_EQ(grid->Picture(5, 1)->image.width(), 12);
    EXPECT_EQ(changes, 3);

    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("missing.jpg")));
    Press(*grid, Qt::Key_F4);
    EXPECT_EQ(dialogs.infos.size(), 1);  // an unreadable file is reported, the picture stays
    EXPECT_NE(grid->Picture(5, 1), nullptr);
}

// In a memo cell, Enter adds a line break instead of moving on, and the editor grows taller than a
// row. Tab commits the text and moves to 数量.
TEST_F(BillGridTest, MemoCellsKeepLineBreaksAndTabLeavesThem)
{
    grid->Columns(Name).SetDataType(cbMemo);
    showGrid();
    grid->setFocus();
    addLine(1, QStringLiteral("A01"));
    grid->MoveTo(Name, 1);
    Type(*grid, QStringLiteral("ab"));
    ASSERT_NE(grid->ActiveEditor(), nullptr);
    Press(*grid, Qt::Key_Return);  // stays in the editor
    EXPECT_EQ(grid->Col(), Name);
    Type(*grid, QStringLiteral("cd"));
    EXPECT_EQ(grid->GetCells(Name, 1), QStringLiteral("ab\ncd"));
    EXPECT_GT(grid->ActiveEditor()->height(), grid->rowHeight(0));
    Press(*grid, Qt::Key_Tab);  // Tab leaves like Enter
    EXPECT_EQ(grid->Col(), Qty);
    EXPECT_EQ(grid->GetCells(Name, 1), QStringLiteral("ab\ncd"));
}
