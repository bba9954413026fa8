/*
 * Tests auditing and reversing on the test bill against TESTDD. An audit sets the audit column and
 * the auditor name and locks the bill against save and delete, and a reverse clears both. A
 * changed bill asks before it is audited and is audited only after a save. Whether reverse is
 * enabled is worked out again on each load from the rights mask. A billPrinted broadcast raises
 * the print count only for the form it names.
 */
#include "billfixture.h"

#include "broadcasthub.h"
#include "cdbcheckbox.h"
#include "cdblabel.h"

#include <QAction>
#include <QApplication>
#include <QDate>

TEST_F(BillFormTest, AuditLocksTheBillUntilReversed)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    // A freshly loaded bill that is not audited offers audit but not reverse.
    EXPECT_TRUE(form->aAutiding->isEnabled());
    EXPECT_FALSE(form->aUnAutiding->isEnabled());
    press(form, form->aAutiding);
    EXPECT_EQ(dialogs.messages, QStringList());
    // The audit stores "1" and the session user's name, and the form's check box and name label
    // show the same.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 审核 FROM TESTDD")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 审核人 FROM TESTDD")), QStringLiteral("王五"));
    EXPECT_TRUE(form->chkCheck->isChecked());
    EXPECT_EQ(form->CheckName->text(), QStringLiteral("王五"));
    EXPECT_TRUE(form->aUnAutiding->isEnabled());
    EXPECT_EQ(count(QStringLiteral("LOG")), 0);  // auditing writes no log row

    // After the audit, the edit, the save and the delete are all refused with one info each, in
    // that order. Even with a Yes queued for the delete, the stored customer and the row count
    // stay unchanged.
    typeInto(form->Customer, QStringLiteral("乙"));
    press(form, form->aSave);
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("此单已审核了,不能修改!"), QStringLiteral("此单已审核了,不能删除!")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("甲"));
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);

    press(form, form->aUnAutiding);
    // Reversing leaves both columns NULL, which scalar reads as an empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 审核 FROM TESTDD")), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT 审核人 FROM TESTDD")), QString());
    EXPECT_FALSE(form->chkCheck->isChecked());
    EXPECT_EQ(form->CheckName->text(), QString());
    EXPECT_FALSE(form->aUnAutiding->isEnabled());
    // The customer typed before the refusals is still on the form, so once the bill is reversed it
    // saves.
    press(form, form->aSave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD")), QStringLiteral("乙"));
}

TEST_F(BillFormTest, AuditingAChangedBillSavesItFirstOrDoesNothing)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    typeInto(form->Customer, QStringLiteral("乙"));
    // Answering No leaves the bill unsaved and unaudited: COALESCE turns the NULL audit into ''
    // and only the old customer remains.
    dialogs.answers.enqueue(DialogService::No);
    press(form, form->aAutiding);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("单据数据已改动,是否保存这张单据")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(审核,'') || 客户 FROM TESTDD")), QStringLiteral("甲"));
    EXPECT_FALSE(form->chkCheck->isChecked());

    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aAutiding);
    // Answering Yes saves first and then audits, so the concatenation is the audit flag followed
    // by the new customer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 审核 || 客户 FROM TESTDD")), QStringLiteral("1乙"));
    EXPECT_TRUE(form->chkCheck->isChecked());

    // A new bill that was never changed is not audited.
    press(form, form->aNew);
    // An unchanged new bill is neither inserted nor audited.
    press(form, form->aAutiding);
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);
    EXPECT_FALSE(form->chkCheck->isChecked());
}

TEST_F(BillFormTest, ReverseRightDecidesAfterEveryLoad)
{
    // The last argument true stores TD001 already audited, as the checked box and auditor name on
    // load show.
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")}, 0, true);
    storeBill(QStringLiteral("TD002"), QDate::currentDate(), QStringLiteral("乙"), {QStringLiteral("B")});
    // 63 & ~32 is 31: with bit 32 cleared, reverse stays disabled on a bill that loads already
    // audited.
    setRights(63 & ~32);
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    EXPECT_TRUE(form->chkCheck->isChecked());
    EXPECT_EQ(form->CheckName->text(), QStringLiteral("李四"));
    EXPECT_FALSE(form->aUnAutiding->isEnabled());
    // Whoever audits may reverse at once, until the next load.
    form->OpenBillNumber(QStringLiteral("TD002"));
    press(form, form->aAutiding);
    // Right after auditing TD002, reverse is enabled without bit 32, but reloading the same bill
    // disables it again.
    EXPECT_TRUE(form->aUnAutiding->isEnabled());
    form->OpenBillNumber(QStringLiteral("TD002"));
    EXPECT_FALSE(form->aUnAutiding->isEnabled());
    setRights(63);
    form->OpenBillNumber(QStringLiteral("TD001"));
    // With the full mask 63, loading the audited TD001 enables reverse.
    EXPECT_TRUE(form->aUnAutiding->isEnabled());
}

TEST_F(BillFormTest, PrintedBroadcastCountsThePrint)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    // The count starts as NULL, and two prints of this form give 2, so NULL counts as zero.
    db.exec(QStringLiteral("UPDATE TESTDD SET 打印次数=NULL"));
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    emit BroadcastHub::instance().billPrinted(form);
    emit BroadcastHub::instance().billPrinted(&area);  // another form's print
    emit BroadcastHub::instance().billPrinted(form);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 打印次数 FROM TESTDD")), QStringLiteral("2"));
}
