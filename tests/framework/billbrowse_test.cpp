/*
 * Tests the bill's search panel, browsing with previous and next, copy-from, and opening bills by
 * class name. The fixture stores three TD bills from the last three days and XX100 from sixty days
 * back, so the panel's 30-day range leaves out only XX100. searchFor focuses the panel's combo,
 * replaces its text and presses Return. A whole stored number loads that bill and hides the panel,
 * while any other text lists the bills whose numbers begin with it.
 */
#include "billfixture.h"

#include "billformopening.h"
#include "billsearchpanel.h"
#include "outsrcmainform.h"
#include "recpaymainform.h"
#include "testforms.h"
#include "cdbcheckbox.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using standin::TfbiaoBaseClass;
using standin::TfbSampleReport;

namespace {

// Reads column 0 from row 1 down and skips empty cells, so the header and blank rows are not
// counted and grid order is kept.
QStringList ListedNumbers(const TCDGrid &grid)
{
    QStringList numbers;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (!grid.Cells(0, r).isEmpty())
            numbers << grid.Cells(0, r);
    return numbers;
}

} // namespace

class BillBrowseTest : public BillFormTest {
protected:
    void SetUp() override
    {
        BillFormTest::SetUp();
        // Dates are relative to today so that the 30-day range always covers exactly the three TD
        // bills.
        const QDate today = QDate::currentDate();
        storeBill(QStringLiteral("TD001"), today.addDays(-3), QStringLiteral("甲"), {QStringLiteral("A")});
        storeBill(QStringLiteral("TD002"), today.addDays(-2), QStringLiteral("乙"), {QStringLiteral("B")});
        storeBill(QStringLiteral("TD003"), today.addDays(-1), QStringLiteral("丙"), {QStringLiteral("C")});
        storeBill(QStringLiteral("XX100"), today.addDays(-60), QStringLiteral("丁"), {QStringLiteral("D")});
    }
    // Types into the search panel's combo and presses Enter there.
    void searchFor(TfdCustomBaseClass *form, const QString &text)
    {
        TBillSearchPanel *panel = form->panelSearch;
        ASSERT_TRUE(panel->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        // The combo is clicked only when it lacks focus, at x=5 and mid-height, and the following
        // assert makes sure the keys go to it.
        if (QApplication::focusWidget() != panel->cbxSelectDJ)
            QTest::mouseClick(panel->cbxSelectDJ, Qt::LeftButton, Qt::NoModifier, QPoint(5, panel->cbxSelectDJ->height() / 2));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, panel->cbxSelectDJ);
        // Ctrl+A and then Delete empty the combo so the typed text replaces the old one.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
        TypeText(focus, text);
        // The drop-down is closed before Return so that Return runs the panel's search.
        panel->cbxSelectDJ->SetDroppedDown(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(BillBrowseTest, SearchPanelListsNewestBillsAndFindsByNumberPrefixAndRange)
{
    TfdTestBill *form = openBill();
    TBillSearchPanel *panel = form->panelSearch;
    // Before any refresh the list holds all four bills, newest first, XX100 included.
    EXPECT_EQ(ListedNumbers(*panel->schGrid),
              (QStringList{QStringLiteral("TD003"), QStringLiteral("TD002"), QStringLiteral("TD001"), QStringLiteral("XX100")}));
    press(form, form->aSearch);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("查询单据"));

    // The date range: the last 30 days.
    QTest::mouseClick(panel->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(ListedNumbers(*panel->schGrid),
              (QStringList{QStringLiteral("TD003"), QStringLiteral("TD002"), QStringLiteral("TD001")}));
    // A text that is no stored number lists the bills it begins.
    searchFor(form, QStringLiteral("XX"));
    EXPECT_EQ(ListedNumbers(*panel->schGrid), QStringList{QStringLiteral("XX100")});
    // A prefix only filters the list: no bill loads, so the form stays new and the panel stays
    // open.
    EXPECT_TRUE(form->IsNew());
    EXPECT_TRUE(panel->isVisible());
    searchFor(form, QStringLiteral("TD"));
    EXPECT_EQ(ListedNumbers(*panel->schGrid),
              (QStringList{QStringLiteral("TD003"), QStringLiteral("TD002"), QStringLiteral("TD001")}));
    // A whole number loads its bill and closes the panel.
    searchFor(form, QStringLiteral("TD002"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QStringLiteral("乙"));

    // Loading a bill older than the range widens it so that the list holds the bill.
    press(form, form->aSearch);
    searchFor(form, QStringLiteral("XX100"));
    EXPECT_EQ(form->Customer->text(), QStringLiteral("丁"));
    // XX100 is dated today-60, and the range start moves to today-62, two days before it, so the
    // list includes it.
    EXPECT_EQ(panel->dateFrom->Date(), QDate::currentDate().addDays(-62));
    EXPECT_EQ(ListedNumbers(*panel->schGrid).size(), 4);

    // A double-click on a row loads it.
    press(form, form->aSearch);
    // RowOfNumber gives the grid row, which is positive when found, and the model index again uses
    // row - 1.
    const int row = panel->RowOfNumber(QStringLiteral("TD001"));
    ASSERT_GT(row, 0);
    const QRect cell = panel->schGrid->visualRect(panel->schGrid->model()->index(row - 1, 0));
    QTest::mouseDClick(panel->schGrid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(form->Customer->text(), QStringLiteral("甲"));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BillBrowseTest, ANumberChosenInTheComboMovesTheListToItsRow)
{
    TfdTestBill *form = openBill();
    TBillSearchPanel *panel = form->panelSearch;
    press(form, form->aSearch);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    ASSERT_EQ(QApplication::focusWidget(), panel->cbxSelectDJ);
    QTest::keyClick(panel->cbxSelectDJ, Qt::Key_A, Qt::ControlModifier);
    TypeText(QApplication::focusWidget(), QStringLiteral("XX1"));
    // Typing a prefix only moves the current row to the first matching number, without loading it.
    // That is row 4, after TD003, TD002 and TD001.
    EXPECT_EQ(panel->schGrid->Row(), panel->RowOfNumber(QStringLiteral("XX100")));
    EXPECT_EQ(panel->schGrid->Row(), 4);
    EXPECT_TRUE(form->IsNew());
}

TEST_F(BillBrowseTest, DatesOfTheRangeStayInOrder)
{
    TfdTestBill *form = openBill();
    TBillSearchPanel *panel = form->panelSearch;
    press(form, form->aSearch);
    // The start is set after the end. Once focus leaves the end picker, the end becomes the start
    // plus one day, the 10th giving the 11th.
    panel->dateFrom->SetDateTime(QDateTime(QDate(2030, 5, 10), QTime(0, 0)));
    panel->dateTo->SetDateTime(QDateTime(QDate(2030, 5, 1), QTime(0, 0)));
    panel->dateTo->setFocus();
    QApplication::processEvents();
    panel->cbxSelectDJ->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(panel->dateTo->Date(), QDate(2030, 5, 11));
}

TEST_F(BillBrowseTest, PreviousAndNextWalkTheListNewestFirst)
{
    TfdTestBill *form = openBill();
    press(form, form->aNext);  // a new bill has nothing after it
    EXPECT_TRUE(form->IsNew());
    // aLast steps to older bills in list order: TD003, TD002, TD001, then XX100.
    press(form, form->aLast);
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD003"));
    press(form, form->aLast);
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD002"));
    press(form, form->aLast);
    press(form, form->aLast);
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("XX100"));
    press(form, form->aLast);  // the oldest listed bill: nothing happens
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("XX100"));
    press(form, form->aNext);
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD001"));
    press(form, form->aNext);
    press(form, form->aNext);
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD003"));
    press(form, form->aNext);  // after the newest: a new bill
    EXPECT_TRUE(form->IsNew());
    // Stepping past the newest bill gives a new bill numbered one after the highest TD number.
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD004"));
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(BillBrowseTest, CopyFromFillsANewBillThatSavesUnderItsOwnNumber)
{
    TfdTestBill *form = openBill(QStringLiteral("TD002"));
    press(form, form->aCopyFrom);
    // On a loaded bill, copy-from is refused with an info and the panel stays closed.
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("不是新增状态,不允许从其它单据复制")});
    EXPECT_FALSE(form->panelSearch->isVisible());

    press(form, form->aNew);
    press(form, form->aCopyFrom);
    EXPECT_TRUE(form->panelSearch->isVisible());
    // For a copy the panel opens with an empty combo.
    EXPECT_EQ(form->panelSearch->cbxSelectDJ->text(), QString());
    searchFor(form, QStringLiteral("TD001"));
    EXPECT_FALSE(form->panelSearch->isVisible());
    // Loading a source in copy mode fills the header and lines, but the form stays a new bill.
    EXPECT_TRUE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QStringLiteral("甲"));
    EXPECT_EQ(form->Grid1->GetCells(0, 1), QStringLiteral("A"));
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD001"));  // the source's number shows until changed
    typeInto(form->DanJiHao, QStringLiteral("TD050"));
    // A No is queued before focus leaves the edited number box, and the save that follows still
    // stores the copy under TD050.
    dialogs.answers.enqueue(DialogService::No);
    clickAway(form->Customer);
    press(form, form->aSave);
    EXPECT_EQ(lineNames(QStringLiteral("TD050")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD WHERE 订单号='TD050'")), QStringLiteral("甲"));
    // The source bill's lines are untouched, and only the new number gets a log row.
    EXPECT_EQ(lineNames(QStringLiteral("TD001")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("录入测试单: TD050")});
    // The copy of an audited bill cannot be saved until the box is cleared.
    db.exec(QStringLiteral("UPDATE TESTDD SET 审核='1' WHERE 订单号='TD003'"));
    press(form, form->aNew);
    press(form, form->aCopyFrom);
    searchFor(form, QStringLiteral("TD003"));
    // The audit flag is copied with the rest of the header.
    EXPECT_TRUE(form->chkCheck->isChecked());
}

TEST_F(BillBrowseTest, OpeningABillByClassNameBringsTheOpenFormForward)
{
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    ASSERT_TRUE(form);
    // A bill opened by class name fills a maximized sub window.
    EXPECT_TRUE(form->parentWidget()->isMaximized());
    // Opening the same class again reuses the open form and loads TD003 into it, so there is still
    // one sub window.
    EXPECT_EQ(openBill(QStringLiteral("TD003")), form);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(form->Customer->text(), QStringLiteral("丙"));
    // An unknown class name returns null and shows one info.
    EXPECT_EQ(OpenBillFormByName(QStringLiteral("TfdNoSuchBill"), QString()), nullptr);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("没找到此功能模块")});
}

TEST_F(BillBrowseTest, ABillAskedForFromAModalDialogOpensModallyOnItsOwn)
{
    QDialog dialog(&area);
    QWidget *modalBill = nullptr;
    // The value starts non-null so that the later check proves the call really returned null.
    QWidget *opened = reinterpret_cast<QWidget *>(1);
    bool wasModal = false;
    QString shownCustomer;
    // The zero timer fires inside dialog.exec, so the bill is asked for while a modal dialog is
    // active.
    QTimer::singleShot(0, &dialog, [&] {
        // The bill shows as a modal window of its own; the operator closes it.
        QTimer::singleShot(0, [&] {
            modalBill = QApplication::activeModalWidget();
            if (auto *bill = qobject_cast<TfdTestBill *>(modalBill)) {
                wasModal = bill->isWindow() && bill->windowModality() == Qt::ApplicationModal;
                shownCustomer = bill->Customer->text();
                bill->close();
            }
        });
        // The call returns only after the modal bill closes, and it gives null because the bill
        // never joined the MDI area.
        opened = OpenBillFormByName(QStringLiteral("TfdTestBill"), QStringLiteral("TD002"));
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(shownCustomer, QStringLiteral("乙"));
    // No sub window was created for the modal bill.
    EXPECT_EQ(area.subWindowList().size(), 0);
}

// Each module action opens its form by the open kind of its row: a bill as a new bill, a form
// with its own query, a condition form with an empty condition that stays open when empty.
TEST_F(BillFormTest, ModuleActionsOpenTheirFormsByTheirKind)
{
    // These registrations map the module forms' class names onto the test bill and the sample
    // report, so the module actions open those.
    registry.RegisterFormClass(FormClass{QStringLiteral("TfdWWDD2"), [](QWidget *parent) -> QWidget * {
                                             return new TfdTestBill(parent);
                                         }});
    registry.RegisterFormClass(FormClass{QStringLiteral("TfbWWDDBiao"), [](QWidget *parent) -> QWidget * {
                                             return new TfbSampleReport(parent);
                                         }});
    registry.RegisterFormClass(FormClass{QStringLiteral("TfBZBiao"), [](QWidget *parent) -> QWidget * {
                                             return new TfbSampleReport(parent);
                                         }});
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    // With no data rows, the condition form opened below is empty, and the final count shows it
    // stays open.
    TfbiaoBaseClass::dataRows = 0;

    outsrc::TfdMainForm outsourcing;
    outsourcing.action(QStringLiteral("aNewWWDD"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto *bill = qobject_cast<TfdTestBill *>(area.subWindowList().first()->widget());
    ASSERT_TRUE(bill);
    EXPECT_TRUE(bill->Created());
    EXPECT_TRUE(bill->IsNew());
    // With TD001 stored, the new bill's number is TD002.
    EXPECT_EQ(bill->BillNumber(), QStringLiteral("TD002"));
    EXPECT_TRUE(area.subWindowList().first()->isMaximized());

    outsourcing.action(QStringLiteral("bWWDDBiao"))->trigger();
    auto *report = qobject_cast<TfbSampleReport *>(area.activeSubWindow()->widget());
    ASSERT_TRUE(report);
    // Opening the report ran its default query exactly once.
    EXPECT_EQ(report->defaultQueries, 1);

    recpay::TfdMainForm receivables;
    receivables.action(QStringLiteral("bBZList"))->trigger();
    auto *currencies = qobject_cast<TfbSampleReport *>(area.activeSubWindow()->widget());
    ASSERT_TRUE(currencies);
    // A second class name opens a separate report form, whose condition is empty.
    EXPECT_NE(currencies, report);
    EXPECT_EQ(currencies->defaultQueries, 1);
    EXPECT_EQ(currencies->condition, QString());
    EXPECT_EQ(area.subWindowList().size(), 3);  // an empty condition form stays open
    EXPECT_EQ(dialogs.messages, QStringList());
}
