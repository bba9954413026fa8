/*
 * Tests the column setup dialog TfSetColum, both built directly over a table description and
 * opened from the customer form, and how the grid's sort mark reacts when columns come and go. The
 * helpers read list and grid texts by title, click a header near its left edge, and detect the
 * sort mark by sampling pixels of a grab of the header. Dialog steps are armed with WhenModal
 * before F2 or aSetColumn opens the dialog modally.
 */
#include "reportfixture.h"
#include "reportforms.h"

#include "fieldtypecode.h"
#include "setcolum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using ColumnSetup = ReportFixture;

// With checkedOnly, lines whose check state is not Checked are skipped; list order is kept.
QStringList Texts(const QListWidget *list, bool checkedOnly = false)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

// The lines of a column as shown, total rows included.
QStringList Column(TCDGrid *grid, const QString &title)
{
    QStringList out;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Cells(c, 0) == title)
            for (int r = 1; r < grid->RowCount(); ++r)
                out << grid->Cells(c, r);
    return out;
}

// Clicks a column's header beside its sort mark, as the operator sorts.
void ClickHeader(TCDGrid *grid, int col)
{
    QHeaderView *header = grid->horizontalHeader();
    // 12 pixels in from the section's left edge at half height, the area the operator clicks to
    // sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col) + 12, header->height() / 2));
}

// Whether the header shows the sort mark (the grey triangle near its top left) on the column.
bool ShowsSortMark(TCDGrid *grid, int col)
{
    QHeaderView *header = grid->horizontalHeader();
    const QImage shot = header->viewport()->grab().toImage();
    // Samples a 2 by 2 block at offsets 3 to 4 across and 2 to 3 down from a point 8 pixels into
    // the section; every pixel must be exactly dark grey, and any other colour means no mark.
    const QPoint mark(header->sectionViewportPosition(col) + 8, 8);
    for (const QPoint inside : {QPoint(3, 2), QPoint(4, 2), QPoint(3, 3), QPoint(4, 3)})  // in either direction
        if (QColor(shot.pixel(mark + inside)) != QColor(Qt::darkGray))
            return false;
    return true;
}

// The columns of the header that show the sort mark.
QList<int> MarkedColumns(TCDGrid *grid)
{
    QList<int> marked;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (ShowsSortMark(grid, c))
            marked << c;
    return marked;
}

} // namespace

TEST_F(ColumnSetup, DialogKeepsSummedColumnsInStepWithShownOnesAndGroupsOnlyShownColumnsOnce)
{
    const TableColumns table{{QStringLiteral("客户"), QStringLiteral("币种"), QStringLiteral("金额"), QStringLiteral("数量")},
                             {FieldTypeCode::String, FieldTypeCode::String, FieldTypeCode::Float, FieldTypeCode::Integer}};
    // 金额 starts as a summed column, so the dialog must list it checked in lstTotal.
    TfSetColum dialog(table, QStringLiteral("金额"), QString(), false, QStringLiteral("金额,"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Texts(dialog.lstTotal), QStringList{QStringLiteral("金额")});
    EXPECT_EQ(Texts(dialog.lstTotal, true), QStringList{QStringLiteral("金额")});

    // Checking the Integer column 数量 adds it to the sums list, checking the String column 客户 does
    // not, and unchecking 数量 removes it again.
    ClickItem(dialog.lstField, QStringLiteral("数量"), true);
    EXPECT_EQ(Texts(dialog.lstTotal), (QStringList{QStringLiteral("金额"), QStringLiteral("数量")}));
    ClickItem(dialog.lstField, QStringLiteral("客户"), true);
    EXPECT_EQ(Texts(dialog.lstTotal).size(), 2) << "a text column is never summed";
    ClickItem(dialog.lstField, QStringLiteral("数量"), true);
    EXPECT_EQ(Texts(dialog.lstTotal), QStringList{QStringLiteral("金额")});

    // ClickItem without Space only selects the line, so 币种 stays unchecked and SpeedButton1 must
    // not group it.
    ClickItem(dialog.lstField, QStringLiteral("币种"));
    Click(dialog.SpeedButton1);
    EXPECT_TRUE(Texts(dialog.lstGroup).isEmpty()) << "an unchecked column does not group";
    ClickItem(dialog.lstField, QStringLiteral("客户"));
    // Two clicks with the checked 客户 selected must still leave a single group line.
    Click(dialog.SpeedButton1);
    Click(dialog.SpeedButton1);
    EXPECT_EQ(Texts(dialog.lstGroup), QStringList{QStringLiteral("客户")});

    // Checked 金额 first, then 客户: the list follows the table's order.
    EXPECT_EQ(dialog.Columns(), QStringLiteral("客户,金额"));
    EXPECT_EQ(dialog.Totals(), QStringLiteral("金额"));
    ClickItem(dialog.lstGroup, QStringLiteral("客户"));
    // SpeedButton2 removes the selected group line.
    Click(dialog.SpeedButton2);
    EXPECT_TRUE(Texts(dialog.lstGroup).isEmpty());
}

TEST_F(ColumnSetup, ChosenAsAUserGivesOrderedGroupsSubtotalsAGrandTotalAndSurvivesReopening)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    WhenModal([](QWidget *window) {
        auto *dialog = qobject_cast<TfSetColum *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("报表项目"));
        EXPECT_EQ(Texts(dialog->lstField, true),
                  (QStringList{QStringLiteral("客户名"), QStringLiteral("区域"), QStringLiteral("预收款")}));
        EXPECT_EQ(Texts(dialog->lstTotal), QStringList{QStringLiteral("预收款")});
        // Checks 客户代码, groups by 区域, checks 预收款 to be summed and asks for a grand total before
        // confirming.
        ClickItem(dialog->lstField, QStringLiteral("客户代码"), true);
        ClickItem(dialog->lstField, QStringLiteral("区域"));
        Click(dialog->SpeedButton1);
        ClickItem(dialog->lstTotal, QStringLiteral("预收款"), true);
        Click(dialog->chkSumAll);
        Click(dialog->btnOk);
    });
    // F2 on the grid opens the dialog armed above; once it closes with OK, the form rebuilds the
    // grid.
    QTest::keyClick(form->Grid1, Qt::Key_F2);

    TCDGrid *grid = form->Grid1;
    // 客户代码 takes its place in the table's order, between 客户名 and 区域, instead of being appended.
    EXPECT_EQ(grid->GetSQLDATA(), QStringLiteral("客户名,客户代码,区域,预收款"));
    EXPECT_EQ(grid->GetGroupCol(), QStringLiteral("区域"));
    EXPECT_TRUE(grid->Total);
    // Traced: 华东 holds 100.5 and 200, subtotal 300.5; 华南 holds 50, subtotal 50; the grand total
    // 350.50 sits on the last line, with 合计 in column 0 and an empty 区域.
    EXPECT_EQ(Column(grid, QStringLiteral("区域")),
              (QStringList{QStringLiteral("华东"), QStringLiteral("华东"), QStringLiteral("小计"), QStringLiteral("华南"),
                           QStringLiteral("小计"), QString()}));
    EXPECT_EQ(Column(grid, QStringLiteral("预收款")),
              (QStringList{QStringLiteral("100.50"), QStringLiteral("200.00"), QStringLiteral("300.5"),
                           QStringLiteral("50.00"), QStringLiteral("50"), QStringLiteral("350.50")}));
    EXPECT_EQ(grid->Cells(0, grid->RowCount() - 1), QStringLiteral("合计"));

    // Total rows show grey.
    grid->SetCurrent(0, 1);
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(cell.right() - 2, cell.top() + 2)), QColor(232, 232, 232));

    // Closing writes the layout under the home's TEMP folder; reopening must restore the columns,
    // the grouping and the total from it.
    closeAll();
    EXPECT_TRUE(QFile::exists(home(QStringLiteral("TEMP/fbTestCustomers.grd"))));
    form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Grid1->GetSQLDATA(), QStringLiteral("客户名,客户代码,区域,预收款"));
    EXPECT_EQ(form->Grid1->GetGroupCol(), QStringLiteral("区域"));
    EXPECT_TRUE(form->Grid1->Total);
    EXPECT_EQ(Column(form->Grid1, QStringLiteral("预收款")).last(), QStringLiteral("350.50"));
}

TEST_F(ColumnSetup, CancellingChangesNothingAndDoesNotRefresh)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    // Counted after opening, so only refreshes caused by the dialog would change it.
    const int refreshes = form->refreshes;
    WhenModal([](QWidget *window) {
        auto *dialog = qobject_cast<TfSetColum *>(window);
        ASSERT_NE(dialog, nullptr);
        ClickItem(dialog->lstField, QStringLiteral("客户代码"), true);
        Click(dialog->btnExit);
    });
    // The action opens the same dialog as F2; btnExit must discard the checked 客户代码.
    form->aSetColumn->trigger();
    EXPECT_EQ(form->refreshes, refreshes);
    EXPECT_EQ(form->Grid1->GetSQLDATA(), QStringLiteral("客户名,区域,预收款"));
}

TEST_F(ColumnSetup, TheSortMarkLeavesAColumnTheNewColumnsRemoveAndFollowsOneThatMoves)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    form->show();
    TCDGrid *grid = form->Grid1;
    ASSERT_EQ(grid->GetSQLDATA(), QStringLiteral("客户名,区域,预收款"));
    const QStringList inserted{QStringLiteral("张'三"), QStringLiteral("李四"), QStringLiteral("王五")};
    ASSERT_EQ(Column(grid, QStringLiteral("客户名")), inserted);

    // The first click sorts ascending and the second turns it descending, giving 华南 before the two
    // 华东 lines.
    ClickHeader(grid, 1);
    ClickHeader(grid, 1);
    EXPECT_EQ(Column(grid, QStringLiteral("区域")),
              (QStringList{QStringLiteral("华南"), QStringLiteral("华东"), QStringLiteral("华东")}));
    EXPECT_EQ(MarkedColumns(grid), QList<int>{1});
    EXPECT_FALSE(grid->SortAscending());

    // 区域 goes: 预收款 now stands where it stood.
    WhenModal([](QWidget *window) {
        auto *dialog = qobject_cast<TfSetColum *>(window);
        ASSERT_NE(dialog, nullptr);
        ClickItem(dialog->lstField, QStringLiteral("区域"), true);
        Click(dialog->btnOk);
    });
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_EQ(grid->GetSQLDATA(), QStringLiteral("客户名,预收款"));
    // With the sorted column removed, no column is sorted and no header shows the mark.
    EXPECT_EQ(grid->SortColumn(), -1);
    EXPECT_TRUE(MarkedColumns(grid).isEmpty());
    EXPECT_EQ(Column(grid, QStringLiteral("客户名")), inserted) << "the lines come as read, sorted by no column";

    // The first click on the column now in that place sorts it ascending, as on a fresh column.
    ClickHeader(grid, 1);
    EXPECT_TRUE(grid->SortAscending());
    EXPECT_EQ(Column(grid, QStringLiteral("预收款")),
              (QStringList{QStringLiteral("50.00"), QStringLiteral("100.50"), QStringLiteral("200.00")}));
    EXPECT_EQ(MarkedColumns(grid), QList<int>{1});

    // 区域 comes back in front of 预收款: the mark moves with 预收款.
    WhenModal([](QWidget *window) {
        auto *dialog = qobject_cast<TfSetColum *>(window);
        ASSERT_NE(dialog, nullptr);
        ClickItem(dialog->lstField, QStringLiteral("区域"), true);
        Click(dialog->btnOk);
    });
    // The closed dialog held the keyboard; the MDI area gets it back so that F2 reaches the grid.
    activateArea();
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_EQ(grid->GetSQLDATA(), QStringLiteral("客户名,区域,预收款"));
    // SortColumn reports the new index 2, and only that header is drawn with the mark.
    EXPECT_EQ(grid->SortColumn(), 2);
    EXPECT_EQ(MarkedColumns(grid), QList<int>{2});
    ClickHeader(grid, 2);
    EXPECT_FALSE(grid->SortAscending()) << "a second click on the marked column turns the direction";
    EXPECT_EQ(Column(grid, QStringLiteral("预收款")),
              (QStringList{QStringLiteral("200.00"), QStringLiteral("100.50"), QStringLiteral("50.00")}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}
