/*
 * Drives the bill form through an operator's whole round trip against the test database: opening a
 * new or stored bill, typing into header fields and grid lines, and pressing save, new, delete and
 * exit. Dialog answers are queued in the fake dialog service before the action that asks. Each
 * test then checks several things: the stored header and line rows, the side-effect table
 * TESTSIDE, the LOG table, the messages and questions the service recorded, and the form's own
 * state afterwards. The fixture's helpers (openBill, storeBill, typeInto, typeLine, press, scalar,
 * count, lineNames) supply every step, so tests only state what the operator does and what must
 * follow.
 */
#include "billfixture.h"

#include "billsearchpanel.h"
#include "cdbcheckbox.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdblabel.h"
#include "cdbmultigrid.h"
#include "cdgrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Formats today's date as yyyy-MM-dd, the text that stored creation and modification times and the
// form's date field are compared against.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TEST_F(BillFormTest, OperatorEntersAndSavesANewBill)
{
    TfdTestBill *form = openBill();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("单据操作--测试单"));
    EXPECT_TRUE(form->IsNew());
    // A new bill is offered the first number of the fixture's numbering rule before anything is
    // typed.
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD001"));
    // The status line shows the operator name from the fixture's parameters; the same name must
    // reach the 制单 column on save.
    EXPECT_EQ(form->lUser->text(), QStringLiteral("王五"));

    // A customer with an apostrophe checks that the value is stored exactly as typed and is not
    // cut at the quote.
    typeInto(form->Customer, QStringLiteral("O'Brien张"));
    typeLine(form, 1, QStringLiteral("螺丝"), QStringLiteral("3"));
    typeLine(form, 2, QStringLiteral("螺母"), QStringLiteral("4"));
    EXPECT_TRUE(form->IsModified());
    press(form, form->aSave);

    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD WHERE 订单号='TD001'")), QStringLiteral("O'Brien张"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 制单 FROM TESTDD WHERE 订单号='TD001'")), QStringLiteral("王五"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 建档时间 FROM TESTDD WHERE 订单号='TD001'")), Today());
    EXPECT_EQ(lineNames(QStringLiteral("TD001")), (QStringList{QStringLiteral("螺丝"), QStringLiteral("螺母")}));
    // Quantities 3 and 4 of the two typed lines must be stored so that their sum reads 7.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(数量) FROM TESTDD_ITEM WHERE 订单号='TD001'")), QStringLiteral("7"));
    // Exactly one save row in TESTSIDE shows the bill's save side effect ran once.
    EXPECT_EQ(count(QStringLiteral("TESTSIDE"), QStringLiteral("动作='save'")), 1);
    // The entry log text has a space after the colon, while the modify and delete texts below have
    // none; the comparisons are exact.
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("录入测试单: TD001")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 动作 FROM LOG")), QStringLiteral("录入"));
    // Saved means reloaded: stored state, snapshots and status line from the database.
    EXPECT_FALSE(form->IsNew());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD001"));
    EXPECT_EQ(form->dateCreate->text(), Today());
    // The search panel's grid lists the stored number in row 0, column 1 once the save reloads it.
    EXPECT_EQ(form->panelSearch->schGrid->Cells(0, 1), QStringLiteral("TD001"));
    // The grid's last row is its totals row, so the quantity column there reads 3 + 4 = 7.
    EXPECT_EQ(form->Grid1->GetCells(form->QtyColumn, form->Grid1->RowCount() - 1), QStringLiteral("7"));
}

TEST_F(BillFormTest, ModifyingAStoredBillRewritesItsLinesAndCountsTheRevision)
{
    // Stores TD007 with lines A, B and C and a revision count of 2, as the revision check after
    // loading shows.
    storeBill(QStringLiteral("TD007"), QDate::currentDate(), QStringLiteral("甲"),
              {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2);
    TfdTestBill *form = openBill(QStringLiteral("TD007"));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QStringLiteral("甲"));
    EXPECT_EQ(form->modifyNumber->text(), QStringLiteral("2"));
    // With three stored lines in rows 1 to 3, the first free entry row is 4.
    EXPECT_EQ(form->Grid1->EntryRow(), 4);
    typeInto(form->Customer, QStringLiteral("乙"));
    // Emptying the key cell of line 2 deletes the line.
    typeCell(form, 0, 2, QString());
    // Clearing row 2 removes B, and C moves up from row 3 into row 2.
    EXPECT_EQ(form->Grid1->GetCells(0, 2), QStringLiteral("C"));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD WHERE 订单号='TD007'")), QStringLiteral("乙"));
    // One modifying save raises the stored revision from 2 to 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 修改版次 FROM TESTDD WHERE 订单号='TD007'")), QStringLiteral("3"));
    // The modifier and the modification date are the current operator and today, while the creator
    // keeps the value storeBill wrote.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 修改人 FROM TESTDD WHERE 订单号='TD007'")), QStringLiteral("王五"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 修改时间 FROM TESTDD WHERE 订单号='TD007'")), Today());
    // The creator is never written back from the status line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 制单 FROM TESTDD WHERE 订单号='TD007'")), QStringLiteral("李四"));
    // Only A and C remain, so the lines are rewritten from the grid and are not appended to the
    // old rows.
    EXPECT_EQ(lineNames(QStringLiteral("TD007")), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("修改测试单:TD007")});
    // After the reload the revision field on the form shows the new count too.
    EXPECT_EQ(form->modifyNumber->text(), QStringLiteral("3"));
}

TEST_F(BillFormTest, RenumberingAStoredBillMovesHeaderAndLines)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A"), QStringLiteral("B")});
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    ASSERT_TRUE(form);
    typeInto(form->DanJiHao, QStringLiteral("TD009"));
    clickAway(form->Customer);  // a free number: no question
    EXPECT_EQ(dialogs.questions, QStringList());
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    // No header row and no line row remain under the old number, so the lines move with the header
    // rather than being copied.
    EXPECT_EQ(count(QStringLiteral("TESTDD"), QStringLiteral("订单号='TD001'")), 0);
    EXPECT_EQ(count(QStringLiteral("TESTDD_ITEM"), QStringLiteral("订单号='TD001'")), 0);
    EXPECT_EQ(lineNames(QStringLiteral("TD009")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // A renumbering save logs the old and the new number joined by an arrow.
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("修改测试单:TD001->TD009")});
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD009"));
}

// The save checks run in their order: each case breaks one check and every later one, so the
// message shows which check came first; nothing is written by a refused save.
TEST_F(BillFormTest, SaveChecksRunInOrderAndRefuseWithTheirTexts)
{
    // TD001 is the number the other cases collide with; TD002 is stored audited (the last
    // argument) for the first check; TD003 is the bill that gets renumbered onto TD001.
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    storeBill(QStringLiteral("TD002"), QDate::currentDate(), QStringLiteral("乙"), {QStringLiteral("B")}, 0, true);
    storeBill(QStringLiteral("TD003"), QDate::currentDate(), QStringLiteral("丙"), {QStringLiteral("C")});
    struct Case {
        const char *name;
        QString load;        // stored bill to load first ("" = new bill)
        QString number;      // typed into the number field (null = leave)
        // Clears every grid line before the save.
        bool emptyGrid;
        // Days added to today to form the bill date.
        int dayOffset;
        // Records the current month as closed in JCRECORD.
        bool closedPeriod;
        // What the test bill's ValidateBill returns: 0 refuses without a message, 1 lets the save
        // go on.
        int validate;
        QString message;     // "" = refused silently by ValidateBill, or saved when validate is 1
    };
    // Each case also fails every later check. The first case has an audited bill, a taken number,
    // no lines, a date 300 days ahead and a closed month, yet only the audited text may show. The
    // cases at 241 days ahead and 241 days back bound the date limit from both sides, and 240 days
    // ahead is accepted.
    const QList<Case> cases{
        {"audited", QStringLiteral("TD002"), QStringLiteral("TD001"), true, 300, true, 0, QStringLiteral("此单已审核了,不能修改!")},
        {"new number stored", {}, QStringLiteral("TD001"), true, 300, true, 0, QStringLiteral("TD001此单号已经存在")},
        {"renumbered onto stored", QStringLiteral("TD003"), QStringLiteral("TD001"), true, 300, true, 0,
         QStringLiteral("TD001, 此单据号已经存在,不允许更改到此单号!")},
        {"no lines", {}, QString(""), true, 300, true, 0, QStringLiteral("数据不完整,请录入单据数据!")},
        {"no number", {}, QString(""), false, 300, true, 0, QStringLiteral("数据不完整,请输入单据号!")},
        {"241 days ahead", {}, QStringLiteral("TD100"), false, 241, true, 0,
         QStringLiteral("时间与系统当前时间差距有240天以上,单据时间有误")},
        {"241 days back", {}, QStringLiteral("TD100"), false, -241, false, 0,
         QStringLiteral("时间与系统当前时间差距有240天以上,单据时间有误")},
        {"closed period", {}, QStringLiteral("TD100"), false, -5, true, 0,
         QStringLiteral("单据时间所在区间已经结帐,不能再修改此区间的单据,或在此区间增加单据")},
        {"validate", {}, QStringLiteral("TD100"), false, 240, false, 0, QString()},
        {"240 days ahead saves", {}, QStringLiteral("TD100"), false, 240, false, 1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        dialogs.infos.clear();
        // Empties the closed months so that each case starts with every period open.
        db.exec(QStringLiteral("DELETE FROM JCRECORD"));
        if (c.closedPeriod) {
            const QDate month = QDate::currentDate();
            // The 241-days-ahead case also closes the month yet gets the date text, which shows
            // that the date check runs before the closed-period check.
            db.exec(QStringLiteral("INSERT INTO JCRECORD(年份, 月份) VALUES(?, ?)"), {month.year(), month.month()});
        }
        TfdTestBill *form = openBill(c.load);
        ASSERT_TRUE(form);
        form->FILEINFO->ID3 = 7;
        // The test bill hands this value back from ValidateBill.
        form->validateResult = c.validate;
        // Clearing the recorded calls lets each case see whether ValidateBill ran during its own
        // save.
        form->calls.clear();
        // Either every line is removed, or, when the bill has no line yet (entry row below 2), one
        // line is typed so that the line check passes.
        if (c.emptyGrid)
            form->Grid1->Reset();
        else if (form->Grid1->EntryRow() < 2)
            typeLine(form, 1, QStringLiteral("X"), QStringLiteral("1"));
        // A null number leaves the field as loaded, while an empty non-null one blanks it and
        // trips the number check. The text is set directly rather than typed, so SetModified marks
        // the form changed.
        if (!c.number.isNull()) {
            form->DanJiHao->setText(c.number);
            form->SetModified();
        }
        form->Date1->SetDate(QDate::currentDate().addDays(c.dayOffset));
        // Row counts taken before the save let a refused case prove that nothing was written.
        const int before = count(QStringLiteral("TESTDD"));
        const QString log = scalar(QStringLiteral("SELECT COUNT(*) FROM LOG"));
        press(form, form->aSave);
        if (c.validate == 1) {
            EXPECT_EQ(dialogs.infos, QStringList());
            EXPECT_EQ(count(QStringLiteral("TESTDD"), QStringLiteral("订单号=?"), {c.number}), 1);
        } else {
            EXPECT_EQ(dialogs.infos, c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_EQ(count(QStringLiteral("TESTDD")), before);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")), log);
            // A refused save keeps the form modified, so the operator can correct the bill and
            // save again.
            EXPECT_TRUE(form->IsModified());
            // ValidateBill is the last check: it runs only when every other one passed.
            EXPECT_EQ(form->calls.contains(QStringLiteral("ValidateBill")), c.message.isEmpty());
        }
        // Closing every window and running the queued events gives the next case a fresh form.
        area.closeAllSubWindows();
        QApplication::processEvents();
    }
}

TEST_F(BillFormTest, SavingAnUntouchedNewBillAsksForData)
{
    TfdTestBill *form = openBill();
    press(form, form->aSave);
    // An unmodified new bill is refused with its own text, which differs from the no-lines text of
    // the check list.
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("请录入单据数据")});
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 0);
}

TEST_F(BillFormTest, BillWithOptionalLinesSavesWithoutLines)
{
    TfdTestBill *form = openBill();
    // With FILEINFO->Tag set to 1 the bill stores its header even though it has no line rows, as
    // the counts below show.
    form->FILEINFO->Tag = 1;
    typeInto(form->Customer, QStringLiteral("甲"));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList());
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);
    EXPECT_EQ(count(QStringLiteral("TESTDD_ITEM")), 0);
}

TEST_F(BillFormTest, NewBillAsksToSaveChangesFirst)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    typeInto(form->Customer, QStringLiteral("乙"));
    // Cancel keeps the bill as it is.
    dialogs.answers.enqueue(DialogService::Cancel);
    press(form, form->aNew);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("单据数据已改动,是否保存这张单据")});
    EXPECT_FALSE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QStringLiteral("乙"));
    // No discards the change and starts a new bill.
    dialogs.answers.enqueue(DialogService::No);
    press(form, form->aNew);
    EXPECT_TRUE(form->IsNew());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->Customer->text(), QString());
    // The discarded change leaves TD001 stored, so the new bill is offered the next number, TD002.
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD002"));
    // No kept the stored customer: the typed change never reached the database.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("甲"));
    // Yes saves the new bill first.
    typeInto(form->Customer, QStringLiteral("丙"));
    typeLine(form, 1, QStringLiteral("B"), QStringLiteral("2"));
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD WHERE 订单号='TD002'")), QStringLiteral("丙"));
    // Saving TD002 before starting the next bill moves the offered number on to TD003.
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD003"));
}

TEST_F(BillFormTest, AFailingOrThrowingAfterSaveRollsTheWholeSaveBack)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A"), QStringLiteral("B")});
    // Runs once with AfterSave returning false and once with it throwing. Both must undo the
    // header update, the new line, the side-effect row and the log row written in the same save.
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "false");
        dialogs.infos.clear();
        TfdTestBill *form = openBill(QStringLiteral("TD001"));
        form->afterSaveResult = false;
        form->afterSaveThrows = throws;
        typeInto(form->Customer, QStringLiteral("乙"));
        typeLine(form, 3, QStringLiteral("C"), QStringLiteral("9"));
        press(form, form->aSave);
        // Only the throwing run shows a message, built from the exception's text; a plain false
        // refuses without one.
        EXPECT_EQ(dialogs.infos, throws ? QStringList{QStringLiteral("保存数据失败,代码:side effect failed")} : QStringList());
        EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("甲"));
        // The revision stays 0, so the rollback covers the revision increment as well.
        EXPECT_EQ(scalar(QStringLiteral("SELECT 修改版次 FROM TESTDD")), QStringLiteral("0"));
        EXPECT_EQ(lineNames(QStringLiteral("TD001")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(count(QStringLiteral("TESTSIDE")), 0);
        EXPECT_EQ(count(QStringLiteral("LOG")), 0);
        // The form keeps what the operator typed.
        EXPECT_TRUE(form->IsModified());
        EXPECT_EQ(form->Customer->text(), QStringLiteral("乙"));
        EXPECT_EQ(form->Grid1->GetCells(0, 3), QStringLiteral("C"));
        // The connection is free again: the next save goes through.
        form->afterSaveResult = true;
        form->afterSaveThrows = false;
        press(form, form->aSave);
        EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("乙"));
        // Puts the stored bill back as it was and empties the side-effect and log tables, so the
        // second pass starts from the same rows.
        db.exec(QStringLiteral("UPDATE TESTDD SET 客户='甲', 修改版次=0"));
        db.exec(QStringLiteral("DELETE FROM TESTDD_ITEM WHERE 品名='C'"));
        db.exec(QStringLiteral("DELETE FROM TESTSIDE"));
        db.exec(QStringLiteral("DELETE FROM LOG"));
        area.closeAllSubWindows();
        QApplication::processEvents();
    }
}

TEST_F(BillFormTest, DeleteRemovesBillSideEffectsAndLogsInOneGo)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A"), QStringLiteral("B")});
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    // Answering No to the confirmation keeps the bill.
    dialogs.answers.enqueue(DialogService::No);
    press(form, form->aDel);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("要删除这张单吗?")});
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);

    // A failing AfterDelete leaves rows, side effects and log as they were.
    form->afterDeleteResult = false;
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);
    EXPECT_EQ(lineNames(QStringLiteral("TD001")).size(), 2);
    EXPECT_EQ(count(QStringLiteral("TESTSIDE")), 0);
    EXPECT_EQ(count(QStringLiteral("LOG")), 0);
    // After the failed delete the form still holds the stored bill.
    EXPECT_FALSE(form->IsNew());

    form->afterDeleteResult = true;
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 0);
    EXPECT_EQ(count(QStringLiteral("TESTDD_ITEM")), 0);
    EXPECT_EQ(count(QStringLiteral("TESTSIDE"), QStringLiteral("动作='delete' AND 单号='TD001'")), 1);
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("删除测试单:TD001")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 动作 FROM LOG")), QStringLiteral("删除"));
    // A completed delete leaves the form on a blank new bill.
    EXPECT_TRUE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QString());
}

TEST_F(BillFormTest, DeleteIsRefusedForNewAuditedOrWithoutTheRight)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    storeBill(QStringLiteral("TD002"), QDate::currentDate(), QStringLiteral("乙"), {QStringLiteral("B")}, 0, true);
    TfdTestBill *form = openBill();
    // Three refusals follow in turn: a new bill, an audited bill, and a stored bill without the
    // delete right.
    press(form, form->aDel);
    form->OpenBillNumber(QStringLiteral("TD002"));
    press(form, form->aDel);
    // 63 & ~4 keeps every right bit of 63 except 4, and that removes only the delete right.
    setRights(63 & ~4);
    form->OpenBillNumber(QStringLiteral("TD001"));
    press(form, form->aDel);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("请先调出需要删除的单据."), QStringLiteral("此单已审核了,不能删除!"),
                                          QStringLiteral("不具有删除本单的权限")}));
    // None of the refused deletes asks for confirmation.
    EXPECT_EQ(dialogs.questions, QStringList());
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 2);
}

TEST_F(BillFormTest, ExitAsksOnlyWhenTheBillChanged)
{
    TfdTestBill *form = openBill();
    // The guard turns null once the form is destroyed, which is how the test sees that exit really
    // closed it.
    QPointer<TfdTestBill> guard(form);
    typeInto(form->Customer, QStringLiteral("甲"));
    // No to the exit question keeps the modified form open.
    dialogs.answers.enqueue(DialogService::No);
    press(form, form->aExit);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("确实要不保存退出吗?")});
    ASSERT_TRUE(guard);
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aExit);
    // Runs the pending deferred deletions so that the closed form is actually destroyed before the
    // guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
    EXPECT_EQ(area.subWindowList().size(), 0);

    form = openBill();
    guard = form;
    EXPECT_FALSE(form->IsModified());
    form->Customer->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // Esc is 退出
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
    // An unmodified form closes without a question, so the count stays at the two questions asked
    // earlier.
    EXPECT_EQ(dialogs.questions.size(), 2);
}

TEST_F(BillFormTest, LeavingTheNumberFieldWithAStoredNumberOffersToLoadIt)
{
    storeBill(QStringLiteral("TD005"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    TfdTestBill *form = openBill();
    typeInto(form->DanJiHao, QStringLiteral("TD005"));
    dialogs.answers.enqueue(DialogService::No);
    clickAway(form->Customer);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("单据号已经存在,要调入吗")});
    // Declining to load clears the typed number and leaves the form on a new bill.
    EXPECT_EQ(form->BillNumber(), QString());
    EXPECT_TRUE(form->IsNew());

    typeInto(form->DanJiHao, QStringLiteral("TD005"));
    dialogs.answers.enqueue(DialogService::Yes);
    clickAway(form->Customer);
    // Accepting loads the stored bill in full, and the freshly loaded form is unmodified.
    EXPECT_FALSE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QStringLiteral("甲"));
    EXPECT_FALSE(form->IsModified());
}

TEST_F(BillFormTest, RightsDecideWhatTheFormAllows)
{
    setRights(0);
    // With no rights at all the form does not open and no sub-window is left behind.
    EXPECT_EQ(openBill(), nullptr);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("对不起,不具有此类单据权限.")});
    EXPECT_EQ(area.subWindowList().size(), 0);

    dialogs.infos.clear();
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    setRights(2 | 8);  // modify and browse only
    TfdTestBill *form = openBill();
    ASSERT_TRUE(form);
    // With only these two bits set, the audit action is disabled.
    EXPECT_FALSE(form->aAutiding->isEnabled());
    typeInto(form->Customer, QStringLiteral("乙"));
    typeLine(form, 1, QStringLiteral("A"), QStringLiteral("1"));
    // The new bill typed here is refused because the enter right is missing.
    press(form, form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("不具有录入权限")});
    setRights(1 | 8);  // enter and browse only
    // No answers the save question that opening another bill raises over the modified form.
    dialogs.answers.enqueue(DialogService::No);
    form->OpenBillNumber(QStringLiteral("TD001"));
    typeInto(form->Customer, QStringLiteral("乙"));
    press(form, form->aSave);
    // With enter but not modify, a stored bill's change is refused and the customer stays as
    // stored.
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("不具有修改权限"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("甲"));
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);
}

TEST_F(BillFormTest, NumbersGeneratedAtSaveSkipANumberAnotherStationTook)
{
    // With numbers generated at save, a new bill shows an empty number field until it is saved.
    setNumberRule(true);
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    TfdTestBill *form = openBill();
    EXPECT_TRUE(form->NumberAtSave());
    EXPECT_EQ(form->BillNumber(), QString());
    // The station was handed TD001, which another one has stored meanwhile.
    form->staleNumber = QStringLiteral("TD001");
    typeLine(form, 1, QStringLiteral("B"), QStringLiteral("2"));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList());
    // TD001 keeps the other station's bill, and this bill lands under the next free number, TD002.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD WHERE 订单号='TD001'")), QStringLiteral("甲"));
    EXPECT_EQ(lineNames(QStringLiteral("TD001")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(lineNames(QStringLiteral("TD002")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD002"));
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("录入测试单: TD002")});
    // The skipped number costs no extra side effect: exactly one TESTSIDE row is written.
    EXPECT_EQ(count(QStringLiteral("TESTSIDE")), 1);
}

TEST_F(BillFormTest, ATypedNumberStoredMeanwhileIsRefusedWithTheDuplicateMessage)
{
    TfdTestBill *form = openBill();
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD001"));
    typeLine(form, 1, QStringLiteral("B"), QStringLiteral("2"));
    // Another station stores TD001 after the checks have passed, before this insert.
    form->onValidate = [this] { db.exec(QStringLiteral("INSERT INTO TESTDD(订单号, 客户) VALUES('TD001', '别人')")); };
    press(form, form->aSave);
    // The insert's duplicate key is reported with the same text as the duplicate-number check.
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("TD001此单号已经存在")});
    // The other station's row stays, and this save writes no line, side-effect or log row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("别人"));
    EXPECT_EQ(count(QStringLiteral("TESTDD_ITEM")), 0);
    EXPECT_EQ(count(QStringLiteral("TESTSIDE")), 0);
    EXPECT_EQ(count(QStringLiteral("LOG")), 0);
    // The form keeps its number and stays a modified new bill, ready to be saved again.
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD001"));
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(form->IsNew());
}

TEST_F(BillFormTest, OnlyControlsPlacedDirectlyInTheBoundPanelsAreLoadedAndSaved)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    db.exec(QStringLiteral("UPDATE TESTDD SET 附注='memo', 打印次数=4"));
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    EXPECT_EQ(form->BeiZhu->toPlainText(), QStringLiteral("memo"));
    // The edit placed inside a nested container is neither filled on load nor, as the check below
    // shows, written on save.
    EXPECT_EQ(form->NestedEdit->text(), QString());
    EXPECT_EQ(form->printNumber->text(), QStringLiteral("4"));
    form->NestedEdit->setText(QStringLiteral("nested"));
    form->printNumber->setText(QStringLiteral("99"));
    typeInto(form->Customer, QStringLiteral("乙"));
    press(form, form->aSave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 附注 FROM TESTDD")), QStringLiteral("memo"));
    // The print count shows the stored 4 on load, but the 99 typed into it is not written back.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 打印次数 FROM TESTDD")), QStringLiteral("4"));
}
