// Where the in-cell editor and its drop-down list show, driven as an operator drives the grid.
#include "gridfixture.h"
#include "inplacegrideditor.h"
#include "inplacegridpopup.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {
// One character into whatever has the keyboard now, as a keyboard does.
void TypeKey(const QString &text)
{
    for (const QChar ch : text)
        TypeTextInto(QApplication::focusWidget(), QString(ch));
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}
}  // namespace

class EditorPlaceTest : public BillGridTest {
protected:
    // The editor has the keyboard and covers exactly the current cell.
    void expectEditorOver(int c, int r, const char *when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(grid->Col(), c);
        ASSERT_EQ(grid->Row(), r);
        QWidget *editor = grid->ActiveEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->parentWidget(), grid->viewport());
        EXPECT_EQ(editor->geometry(), cellRect(c, r));
    }
};

TEST_F(EditorPlaceTest, TheEditorCoversTheClickedCellAfterEnterScrollingAndResizing)
{
    for (int r = 1; r <= 3; ++r)
        addLine(r, QStringLiteral("A0%1").arg(r), QStringLiteral("1"), QStringLiteral("2"));
    showInWindow(700, 300);

    clickCell(Code, 4);
    TypeKey(QStringLiteral("b"));
    expectEditorOver(Code, 4, "typed into the entry line");
    EXPECT_EQ(grid->GetCells(Code, 4), QStringLiteral("b"));

    clickCell(Qty, 1);
    TypeKey(QStringLiteral("5"));
    expectEditorOver(Qty, 1, "typed into a quantity");
    PressKey(Qt::Key_Return);
    expectEditorOver(Price, 1, "after Enter");
    TypeKey(QStringLiteral("3"));
    EXPECT_EQ(grid->GetCells(Price, 1), QStringLiteral("3.00"));
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("15.00"));

    // enough lines to scroll; the editor stays on its cell while the lines scroll under it
    for (int r = 5; r <= 30; ++r)
        addLine(r, QStringLiteral("C%1").arg(r));
    clickCell(Name, 6);
    TypeKey(QStringLiteral("x"));
    expectEditorOver(Name, 6, "before scrolling");
    PressKey(Qt::Key_Down, Qt::ControlModifier);
    PressKey(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    expectEditorOver(Name, 6, "after scrolling two lines");
    PressKey(Qt::Key_PageDown);
    const int paged = grid->Row();
    ASSERT_GT(paged, 10);
    TypeKey(QStringLiteral("y"));
    expectEditorOver(Name, paged, "on a line reached by Page Down");

    resizeWindow(520, 360);
    TypeKey(QStringLiteral("z"));
    expectEditorOver(Name, paged, "after the window was narrowed");
    resizeWindow(900, 240);
    clickCell(Price, 7);
    TypeKey(QStringLiteral("4"));
    expectEditorOver(Price, 7, "after the window was widened");
}

TEST_F(EditorPlaceTest, TheDropDownListOpensJustBelowTheCurrentCell)
{
    TMultiStrings *list = grid->GetGridObjects(Name);
    list->SetCount(2);
    list->SetItems(0, {"螺丝", "螺母", "垫圈"});
    list->SetItems(1, {"LS", "LM", "DQ"});
    grid->Columns(Name).SetDataType(cbDropDown);
    for (int r = 1; r <= 3; ++r)
        addLine(r, QStringLiteral("A0%1").arg(r));
    showInWindow(700, 300);

    for (const int r : {3, 1, 2}) {
        clickCell(Name, r);
        expectEditorOver(Name, r, "a drop-down cell shows its editor at once");
        PressKey(Qt::Key_Down);
        auto *editor = grid->InplaceEditor();
        ASSERT_TRUE(editor->DroppedDown());
        const QRect cell = cellRect(Name, r);
        EXPECT_EQ(editor->Popup()->geometry().topLeft(), grid->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)))
            << "line " << r;
        PressKey(Qt::Key_Return);  // takes the highlighted entry, closes the list
        EXPECT_FALSE(editor->DroppedDown());
    }
    EXPECT_EQ(grid->GetCells(Name, 3), QStringLiteral("螺丝"));
}

TEST_F(EditorPlaceTest, CodesTypedDownTheEntryLinesKeepEveryCharacterWhenTheGridStartsToScroll)
{
    // each new line grows the grid; once the lines pass its height a scroll bar narrows the
    // viewport under the editor, which must neither close nor lose what is being typed
    showInWindow(700, 200);
    clickCell(Code, 1);
    for (int r = 1; r <= 15; ++r) {
        const QString code = QStringLiteral("A%1").arg(r);
        TypeKey(code);
        expectEditorOver(Code, r, "typing a code");
        EXPECT_EQ(grid->GetCells(Code, r), code);
        PressKey(Qt::Key_Down);
    }
    EXPECT_EQ(grid->EntryRow(), 16);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
}
