/*
 * Tests the stale-state check on save, delete and audit when two stations hold the same bill.
 * SecondStation opens its own named connection to the test database, builds a dataset pool over
 * it, and shows a second TfdTestBill bound to that pool and the shared session params. Its
 * destructor tears these down in reverse order. Each test changes, deletes or audits a bill
 * through one form and expects the other form, still holding its earlier load, to be refused with
 * an info until it reloads. The 修改版次 column counts saves, rising by one each time.
 */
#include "billfixture.h"

#include "cdbcheckbox.h"
#include "datasetspool.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QUuid>

namespace {

// A second station: its own connection to the same account-set database and its own bill form.
class SecondStation {
public:
    SecondStation(const TestDatabase &database, SessionParams &params, QMdiArea &area)
    {
        // A UUID in the name keeps this connection apart from the fixture's connection and from
        // any other station's.
        m_name = QStringLiteral("station2-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase db = database.openConnection(m_name);
        pool = std::make_unique<TVXDataSetSpool>(db, SqlDialect::create(TestDatabase::engine()));
        form = new TfdTestBill;
        // UseSession comes before FormCreate so the form's queries run through the second pool.
        form->UseSession(*pool, params);
        form->FormCreate();
        area.addSubWindow(form)->show();
        QApplication::processEvents();
    }
    ~SecondStation()
    {
        // Deleting the sub window also deletes the form. The pool is released before the
        // connection is closed and removed, so nothing still uses it.
        delete form->parentWidget();
        pool.reset();
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    std::unique_ptr<TVXDataSetSpool> pool;
    TfdTestBill *form;

private:
    QString m_name;
};

} // namespace

TEST_F(BillFormTest, ASaveOverABillChangedSinceItWasLoadedIsRefused)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A"), QStringLiteral("B")});
    TfdTestBill *first = openBill(QStringLiteral("TD001"));
    SecondStation second(db, db.params(), area);
    second.form->OpenBillNumber(QStringLiteral("TD001"));

    typeInto(first->Customer, QStringLiteral("乙"));
    // The first save succeeds with no info and raises the version to 1.
    press(first, first->aSave);
    EXPECT_EQ(dialogs.infos, QStringList());

    typeInto(second.form->Customer, QStringLiteral("丙"));
    typeLine(second.form, 3, QStringLiteral("C"), QStringLiteral("5"));
    press(second.form, second.form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("此单据已被其他操作员修改或删除,请重新调出后再保存")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 || 修改版次 FROM TESTDD")), QStringLiteral("乙1"));
    EXPECT_EQ(lineNames(QStringLiteral("TD001")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(count(QStringLiteral("TESTSIDE")), 1);  // only the first save's side effect
    EXPECT_EQ(count(QStringLiteral("LOG")), 1);
    // The refused form keeps its data.
    EXPECT_TRUE(second.form->IsModified());
    EXPECT_EQ(second.form->Customer->text(), QStringLiteral("丙"));

    // Delete and audit are refused the same way; reloading makes the bill current again.
    dialogs.infos.clear();
    // Clearing modified keeps delete and audit from asking about a save. Both are then refused
    // with the same info, and the bill stays unaudited.
    second.form->SetModified(false);
    dialogs.answers.enqueue(DialogService::Yes);
    press(second.form, second.form->aDel);
    press(second.form, second.form->aAutiding);
    EXPECT_EQ(dialogs.infos, QStringList(2, QStringLiteral("此单据已被其他操作员修改或删除,请重新调出后再保存")));
    EXPECT_EQ(count(QStringLiteral("TESTDD")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(审核,'') FROM TESTDD")), QString());
    EXPECT_FALSE(second.form->chkCheck->isChecked());

    // Reloading picks up version 1, so the next save goes through and makes it 2.
    second.form->OpenBillNumber(QStringLiteral("TD001"));
    typeInto(second.form->Customer, QStringLiteral("丁"));
    press(second.form, second.form->aSave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 || 修改版次 FROM TESTDD")), QStringLiteral("丁2"));
}

TEST_F(BillFormTest, ASaveOverABillDeletedOrAuditedElsewhereIsRefused)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    storeBill(QStringLiteral("TD002"), QDate::currentDate(), QStringLiteral("乙"), {QStringLiteral("B")});
    TfdTestBill *first = openBill(QStringLiteral("TD001"));
    SecondStation second(db, db.params(), area);
    second.form->OpenBillNumber(QStringLiteral("TD001"));

    dialogs.answers.enqueue(DialogService::Yes);
    press(first, first->aDel);
    // The delete must really have happened before the stale save is tried.
    ASSERT_EQ(count(QStringLiteral("TESTDD"), QStringLiteral("订单号='TD001'")), 0);
    typeInto(second.form->Customer, QStringLiteral("丙"));
    press(second.form, second.form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("此单据已被其他操作员修改或删除,请重新调出后再保存")});
    EXPECT_EQ(count(QStringLiteral("TESTDD"), QStringLiteral("订单号='TD001'")), 0);
    // The refused save re-inserts neither the header nor any lines.
    EXPECT_EQ(count(QStringLiteral("TESTDD_ITEM"), QStringLiteral("订单号='TD001'")), 0);

    // An audit by another station is part of the stored state too.
    dialogs.infos.clear();
    first->OpenBillNumber(QStringLiteral("TD002"));
    // The second form is still modified from its refused save, so loading another bill asks about
    // saving, and No discards the edit.
    dialogs.answers.enqueue(DialogService::No);
    second.form->OpenBillNumber(QStringLiteral("TD002"));
    press(first, first->aAutiding);
    typeInto(second.form->Customer, QStringLiteral("丁"));
    press(second.form, second.form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("此单据已被其他操作员修改或删除,请重新调出后再保存")});
    // The stale save leaves TD002 audited with its old customer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 审核 || 客户 FROM TESTDD WHERE 订单号='TD002'")), QStringLiteral("1乙"));
}
