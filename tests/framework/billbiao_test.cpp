/*
 * Tests the bill list report TfbTestLogList on the ReportFixture data. Its default date range is
 * the whole current month, and a double-click opens the bill class it lists, except on a total
 * row. A date picker's context menu changes that picker's comparison operator, and the add and
 * edit actions follow the rights string for the form's function tag.
 */
#include "reportfixture.h"
#include "reportforms.h"

#include "formopening.h"
#include "functiontag.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

using BillList = ReportFixture;

// Grid data rows count from 1, after the header, while model rows count from 0, hence row - 1. The
// result is the cell's centre in viewport coordinates, ready for mouse clicks.
QPoint CellCentre(TCDGrid *grid, int col, int row)
{
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

} // namespace

TEST_F(BillList, OpensWithTheLinesOfTheCurrentMonth)
{
    auto *form = open<TfbTestLogList>(QStringLiteral("TfbTestLogList"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->For1->dateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(form->To1->date(), QDate(2026, 3, 31));
    EXPECT_EQ(gridColumn(form, QStringLiteral("编号")), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(BillList, DoubleClickOpensTheBillClassByNameButNotOnATotalRow)
{
    auto *form = open<TfbTestLogList>(QStringLiteral("TfbTestLogList"));
    ASSERT_NE(form, nullptr);
    TCDGrid *grid = form->Grid1;
    // Turning on a total for column 0 and refreshing adds a total row: the header, three lines and
    // the total make five rows, with the total at row 4.
    grid->Columns(0).SetTotal(true);
    form->aRefresh->trigger();
    ASSERT_EQ(grid->RowCount(), 5);
    ASSERT_TRUE(grid->IsTotalRow(4));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 2));
    // Clicking grid row 2, the second line, makes its number "3" the current key.
    EXPECT_EQ(form->GetCurrentKey(), QStringLiteral("3"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 2));
    QWidget *bill = FindOpenForm(QStringLiteral("TfdListedBill"));
    ASSERT_NE(bill, nullptr);
    CloseForm(bill);
    // Deferred deletes are flushed so the closed bill is gone before FindOpenForm is asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 4));
    // The total row has no key, so a double-click on it opens nothing.
    EXPECT_TRUE(form->GetCurrentKey().isEmpty());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 4));
    EXPECT_EQ(FindOpenForm(QStringLiteral("TfdListedBill")), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(BillList, TheOperatorMenuOfADatePickerChangesItsComparison)
{
    auto *form = open<TfbTestLogList>(QStringLiteral("TfbTestLogList"));
    ASSERT_NE(form, nullptr);
    form->For1->setDateTime(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));  // line 3's moment
    QStringList checked;
    // The popup handler records which operator is checked before clicking ">", and ">=" is
    // expected as the default.
    WhenPopup([&checked](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            if (a->isChecked())
                checked << a->text();
        for (QAction *a : menu->actions())
            if (a->text() == QLatin1String(">"))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    form->show();
    // Invoking the signal directly stands for a right-click on the picker at (5, 5).
    QMetaObject::invokeMethod(form->For1, "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
    EXPECT_EQ(checked, QStringList{QStringLiteral(">=")});
    EXPECT_EQ(form->For1->Hint, QStringLiteral(">"));
    form->runDefaultQuery();
    EXPECT_EQ(gridColumn(form, QStringLiteral("编号")), QStringList{QStringLiteral("4")});
}

TEST_F(BillList, AddAndEditFollowTheEnterAndModifyRights)
{
    QString rights(50, QChar(0));
    rights[39] = QChar(2);  // function 40: modify only
    db.params().setValue(QStringLiteral("quanxian"), rights);
    auto *form = new TfbTestLogList;
    // Tag 40 makes the form read rights[39], whose value 2 disables add and enables edit.
    SetObjectTag(form, 40);
    form->FormCreate();
    EXPECT_FALSE(form->aAdd->isEnabled());
    EXPECT_TRUE(form->aEdit->isEnabled());
    delete form;
}
