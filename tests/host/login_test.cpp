/*
 * Drives the login dialog TPasWord and its LoginRules against a test database of operators,
 * through a home folder whose database.ini lists account sets. The fixture builds the home, the
 * operator rows, the connection, the session parameters and two host actions. openDialog makes and
 * shows a dialog on them. Tests then either type and click as an operator does, or call signIn to
 * fill the fields and press OK. Results are read from the dialog, the session parameters, the
 * remembered settings, the LOG table and the messages caught by the fake dialog service.
 */
#include "datasetspool.h"
#include "fakedialogservice.h"
#include "functiontag.h"
#include "hostconnection.h"
#include "hosthome.h"
#include "loginrules.h"
#include "passwordhash.h"
#include "password.h"
#include "sessionparams.h"

#include <QAction>
#include <QAbstractItemView>
#include "operatorinput.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Login : public ::testing::Test {
protected:
    // Only 演示帐套 reaches the test database. other.udl is never written, so selecting 张'三公司 fails to
    // read, and some tests rely on this.
    void SetUp() override
    {
        home.writeLink(QStringLiteral("main.udl"), db);
        home.writeDatabaseIni({{QStringLiteral("演示帐套"), QStringLiteral("main.udl")},
                               {QStringLiteral("张'三公司"), QStringLiteral("other.udl")}});
        // Four operators: admin with a hashed password and no permission string; 王丽 with functions
        // 84 and 234 denied; 隐藏, hidden by 属性 "1", with an empty password; and Bob with a password
        // stored as plain text.
        AddOperator(db, QStringLiteral("admin"), HashPassword(QStringLiteral("admin")), QStringLiteral("管理组"));
        AddOperator(db, QStringLiteral("王丽"), HashPassword(QStringLiteral("wl1234")), QStringLiteral("财务组"),
                    PermissionsWithout({84, 234}));
        AddOperator(db, QStringLiteral("隐藏"), QString(), QStringLiteral("财务组"), QVariant(), QStringLiteral("1"));
        AddOperator(db, QStringLiteral("Bob"), QStringLiteral("plain'pw"), QStringLiteral("仓库组"), QString(),
                    QStringLiteral("0"));
        // userAdmin carries function tag 234, which 王丽 lacks, so her sign-in disables it. about
        // carries 0 and stays enabled for every operator.
        SetObjectTag(&userAdmin, 234);
        SetObjectTag(&about, 0);
        // No pause after a failed try, so tests can send failures one after another. TearDown puts
        // 1000 back for the tests that follow.
        TPasWord::setRetryDelayForTests(0);
    }
    void TearDown() override { TPasWord::setRetryDelayForTests(1000); }

    std::unique_ptr<TPasWord> openDialog()
    {
        auto dialog = std::make_unique<TPasWord>(rules, connection, params, home.settings(),
                                                 QList<QAction *>{&userAdmin, &about});
        dialog->initialize();
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    // Sets the fields directly and presses OK, so no keyboard focus or completion is involved.
    void signIn(TPasWord &dialog, const QString &name, const QString &password)
    {
        dialog.user1()->setEditText(name);
        dialog.ePassword()->setText(password);
        dialog.pressOk();
    }
    // Each LOG row becomes 操作员|类型|动作|描述, in the order of 编号, so comparisons see the rows as they
    // were inserted.
    QStringList logRows()
    {
        QStringList rows;
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("SELECT 操作员, 类型, 动作, 描述 FROM LOG ORDER BY 编号"));
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}.join(QLatin1Char('|'));
        return rows;
    }

    // Declaration order is construction order. The database and home exist before SetUp writes
    // into them, and pool is built before connection and rules, which are constructed from it.
    TestDatabase db;
    HostHome home;
    FakeDialogService dialogs;
    TVXDataSetSpool pool;
    HostConnection connection{pool};
    SessionParams params;
    LoginRules rules{pool, params};
    QAction userAdmin{QStringLiteral("操作员管理")};
    QAction about{QStringLiteral("关于我们")};
};

// Clicks the centre of a control where the operator clicks it: the event goes to the innermost
// widget under the pointer (the line edit inside a combo box), which passes the focus on as it does
// for a real click.
void ClickOn(QWidget *control)
{
    QWidget *window = control->window();
    const QPoint inWindow = control->mapTo(window, control->rect().center());
    // childAt finds the innermost child under the point, for example the line edit inside an
    // editable combo box. When no child is there, the control itself is clicked.
    QWidget *target = window->childAt(inWindow);
    if (!target)
        target = control;
    // The point is mapped back into the target's own coordinates, because mouseClick takes a
    // position local to the widget it clicks.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, inWindow));
}

void Press(Qt::Key key)
{
    // A failing gtest ASSERT in a void helper only returns from Press; the calling test goes on.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
}

QStringList Items(const QComboBox *box)
{
    QStringList out;
    // Item texts in list order, so tests compare both content and order.
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

TEST_F(Login, FirstRunPreselectsTheFirstAccountSetAndListsVisibleOperators)
{
    auto dialog = openDialog();
    EXPECT_EQ(dialog->edit1()->currentText(), QStringLiteral("演示帐套"));
    EXPECT_EQ(Items(dialog->edit1()), (QStringList{QStringLiteral("演示帐套"), QStringLiteral("张'三公司")}));
    // The database's name: the SQLite file's base name ("account"), or the server's catalog.
    EXPECT_EQ(params.value(QStringLiteral("DATABASENAME")), QFileInfo(db.path()).completeBaseName());
    // datapath stays empty because nothing was remembered from an earlier run.
    EXPECT_TRUE(params.value(QStringLiteral("datapath")).isEmpty());
    // 隐藏 is missing: hidden operators are not listed.
    EXPECT_EQ(Items(dialog->user1()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("王丽"), QStringLiteral("Bob")}));
    EXPECT_EQ(dialog->dDate1()->date(), QDate::currentDate());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Login, AdministratorGetsEveryRightAndTheSessionIsFilled)
{
    auto dialog = openDialog();
    // A date other than today, so the test shows that the chosen date, not the clock, goes into
    // systemdate as yyyy-MM-dd.
    dialog->dDate1()->setDate(QDate(2026, 3, 5));
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // admin has no stored permission string but still gets all 600 rights.
    EXPECT_EQ(params.value(QStringLiteral("quanxian")), QString(600, QChar(127)));
    EXPECT_EQ(params.value(QStringLiteral("username")), QStringLiteral("admin"));
    EXPECT_EQ(params.value(QStringLiteral("zhangtao")), QStringLiteral("演示帐套"));
    EXPECT_EQ(params.value(QStringLiteral("systemdate")), QStringLiteral("2026-03-05"));
    // The chosen account set is remembered under DataPath for the next start.
    EXPECT_EQ(home.settings().value(QStringLiteral("DataPath")).toString(), QStringLiteral("演示帐套"));
    EXPECT_TRUE(userAdmin.isEnabled());
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("admin|信息|登录|登陆系统 成功")});
}

TEST_F(Login, ClerkSignsInByKeyboardAndLosesTheHostFunctionsHeHasNoRightTo)
{
    auto dialog = openDialog();
    // The click puts the focus into the user box. Typing 王 then completes to the only listed name
    // that starts with it.
    ClickOn(dialog->user1());
    TypeText(nullptr, QStringLiteral("王"));
    EXPECT_EQ(dialog->user1()->currentText(), QStringLiteral("王丽"));
    // Return in the user box moves on to the password instead of pressing OK.
    Press(Qt::Key_Return);
    TypeText(nullptr, QStringLiteral("wl1234"));
    Press(Qt::Key_Return);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(params.value(QStringLiteral("username")), QStringLiteral("王丽"));
    EXPECT_EQ(params.value(QStringLiteral("quanxian")), PermissionsWithout({84, 234}));
    // Function 234 is denied in her string, so the action tagged 234 is disabled.
    EXPECT_FALSE(userAdmin.isEnabled());
    EXPECT_TRUE(about.isEnabled());
}

TEST_F(Login, TypingInUserCompletesToAListedOperatorAndDropsKeysThatMatchNone)
{
    auto dialog = openDialog();
    ClickOn(dialog->user1());
    ASSERT_EQ(QApplication::focusWidget(), dialog->user1());
    TypeText(nullptr, QStringLiteral("ad"));
    EXPECT_EQ(dialog->user1()->currentText(), QStringLiteral("admin"));
    // The completed tail is selected, so the next key typed replaces it.
    EXPECT_EQ(dialog->user1()->lineEdit()->selectedText(), QStringLiteral("min"));
    // m, i and n walk over the selection. Z matches no operator and is dropped, so the text stays
    // admin with nothing selected.
    TypeText(nullptr, QStringLiteral("minZ"));
    EXPECT_EQ(dialog->user1()->currentText(), QStringLiteral("admin"));
    EXPECT_FALSE(dialog->user1()->lineEdit()->hasSelectedText());

    // Backspace widens the completed tail; the hidden operator is never offered.
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    // After two backspaces, "adm" is what was typed and "in" is offered again as the selected
    // tail.
    EXPECT_EQ(dialog->user1()->lineEdit()->selectedText(), QStringLiteral("in"));
    dialog->user1()->lineEdit()->selectAll();
    // With all text selected, 隐 could only begin the hidden operator's name. That name is not
    // listed, so the key is dropped and admin stays.
    TypeText(nullptr, QStringLiteral("隐"));
    EXPECT_EQ(dialog->user1()->currentText(), QStringLiteral("admin"));
    TypeText(nullptr, QStringLiteral("b"));
    // A lower-case b completes to Bob, so completion here does not depend on case.
    EXPECT_EQ(dialog->user1()->currentText(), QStringLiteral("Bob"));
}

TEST_F(Login, EnterMovesThroughTheDialogAndPressesOkFromTheAccountSet)
{
    auto dialog = openDialog();
    ClickOn(dialog->user1());
    TypeText(nullptr, QStringLiteral("ad"));
    // As in the clerk test, Return in the user box moves the focus to the password.
    Press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dialog->ePassword());
    TypeText(nullptr, QStringLiteral("admin"));
    // The password is echoed as one star per character.
    EXPECT_EQ(dialog->ePassword()->displayText(), QStringLiteral("*****"));
    ClickOn(dialog->dDate1());
    ASSERT_TRUE(dialog->dDate1()->hasFocus());
    // Return in the date moves to the account set and does not press OK; the dialog stays open.
    Press(Qt::Key_Return);
    ASSERT_TRUE(dialog->edit1()->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    // Return in the account set is what presses OK.
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(params.value(QStringLiteral("username")), QStringLiteral("admin"));
}

TEST_F(Login, EnterInTheAccountSetWithAWrongPasswordShakesAndReturnsToThePassword)
{
    auto dialog = openDialog();
    ClickOn(dialog->user1());
    // b completes to Bob. The password stays empty before the click moves to the account set.
    TypeText(nullptr, QStringLiteral("b"));
    ClickOn(dialog->edit1());
    // OK with an empty password fails: one failure is counted, and the focus goes back to the
    // password for the next try.
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rules.failures(), 1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->ePassword());
    TypeText(nullptr, QStringLiteral("plain'pw"));
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(params.value(QStringLiteral("username")), QStringLiteral("Bob"));
}

TEST_F(Login, OperatorListFollowsTheAccountSetWhenTheFocusLeavesIt)
{
    TestDatabase empty;
    home.writeLink(QStringLiteral("empty.udl"), empty);
    home.writeDatabaseIni({{QStringLiteral("演示帐套"), QStringLiteral("main.udl")},
                           {QStringLiteral("张'三公司"), QStringLiteral("other.udl")},
                           {QStringLiteral("空帐套"), QStringLiteral("empty.udl")}});
    auto dialog = openDialog();
    ASSERT_EQ(dialog->user1()->count(), 3);

    // Stepping through the list with the arrow key changes the account set but not the operators.
    ClickOn(dialog->edit1());
    // Two presses go from 演示帐套 to 空帐套. The connection already follows the box, but the operator
    // list does not.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(dialog->edit1()->currentText(), QStringLiteral("空帐套"));
    EXPECT_EQ(connection.dataLinkFile(), QStringLiteral("empty.udl"));
    EXPECT_EQ(dialog->user1()->count(), 3);

    // Leaving the box by Tab reloads them: the empty account set has none.
    Press(Qt::Key_Tab);
    EXPECT_FALSE(dialog->edit1()->hasFocus());
    // The empty database has no operator rows. The list empties and no message is shown.
    EXPECT_EQ(dialog->user1()->count(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();

    // Back to the demo set, leaving the box by a click on 用户.
    ClickOn(dialog->edit1());
    // Two presses go back up to 演示帐套. The click on the user box is what moves the focus out and
    // refills the list.
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    ClickOn(dialog->user1());
    EXPECT_EQ(Items(dialog->user1()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("王丽"), QStringLiteral("Bob")}));
}

TEST_F(Login, ThreeWrongPasswordsEndTheRunAndTwoDoNot)
{
    auto dialog = openDialog();
    // Two failures leave the dialog open and keep the last password typed in its field.
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("x"));
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ePassword()->text(), QStringLiteral("ADMIN"));
    // Every failed try is logged with the name tried, never the password.
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("admin|信息|登录|登陆系统 失败:密码不对"),
                                      QStringLiteral("admin|信息|登录|登陆系统 失败:密码不对")}));
    // The third try is right and is accepted, because only two failures came before it.
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // A fresh LoginRules starts a count of its own, so admin's two failures do not count here.
    // Three wrong tries for 王丽 end this dialog with Rejected.
    LoginRules fresh(pool, params);
    TPasWord second(fresh, connection, params, home.settings(), {});
    second.initialize();
    second.show();
    for (const QString &wrong : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
        signIn(second, QStringLiteral("王丽"), wrong);
    EXPECT_EQ(second.result(), QDialog::Rejected);
    EXPECT_FALSE(second.isVisible());
    // After the three rows of the failed tries, the end of the run adds one failure row with no
    // reason.
    EXPECT_EQ(logRows().last(), QStringLiteral("王丽|信息|登录|登陆系统 失败"));
    EXPECT_EQ(logRows().filter(QStringLiteral("王丽|信息|登录|登陆系统 失败:")).size(), 3);
    // ADMIN was typed as a password, so it must appear nowhere in the log.
    EXPECT_FALSE(logRows().join(QLatin1Char(' ')).contains(QStringLiteral("ADMIN")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The doors of signing in: only an operator row with a password gets in. Each row is tried with
// the password that would have let it in before (its plain value, or empty for NULL).
TEST_F(Login, OnlyOperatorRowsWithAPasswordSignIn)
{
    // Group rows. 财务组 is hidden and has a NULL password and group; 仓库组 has a hashed password but
    // an empty group.
    db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组, 属性) VALUES ('财务组', NULL, NULL, '1')"));
    db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组, 属性) VALUES ('仓库组', ?, '', '1')"),
            {HashPassword(QStringLiteral("group"))});
    // Operators with a NULL password and with an empty one.
    AddOperator(db, QStringLiteral("新人"), QVariant(), QStringLiteral("管理组"));
    AddOperator(db, QStringLiteral("空串"), QString(), QStringLiteral("管理组"));
    struct Case {
        const char *name;
        const char *typed;
        LoginRules::Outcome outcome;
        const char *logged;
    };
    // The group rows and the unknown name are all refused as WrongPassword, with 不是操作员 logged and
    // no message shown. Rows without a password give NoPassword, which is logged and also told in
    // a message.
    const Case cases[] = {
        {"财务组", "", LoginRules::Outcome::WrongPassword, "登陆系统 失败:不是操作员"},
        {"仓库组", "group", LoginRules::Outcome::WrongPassword, "登陆系统 失败:不是操作员"},
        {"新人", "", LoginRules::Outcome::NoPassword, "登陆系统 失败:没有设置密码"},
        {"空串", "", LoginRules::Outcome::NoPassword, "登陆系统 失败:没有设置密码"},
        {"nobody", "", LoginRules::Outcome::WrongPassword, "登陆系统 失败:不是操作员"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginRules fresh(pool, params);  // a run of its own: three failures would end one
        TPasWord dialog(fresh, connection, params, home.settings(), {});
        dialog.initialize();
        dialog.show();
        // Cleared so each case's check sees only its own messages.
        dialogs.infos.clear();
        signIn(dialog, QString::fromUtf8(c.name), QString::fromUtf8(c.typed));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(params.value(QStringLiteral("username")).isEmpty());
        EXPECT_EQ(logRows().last(), QString::fromUtf8(c.name) + QStringLiteral("|信息|登录|") + QString::fromUtf8(c.logged));
        if (c.outcome == LoginRules::Outcome::NoPassword) {
            EXPECT_EQ(dialogs.infos, QStringList{LoginRules::Message(c.outcome)});
        } else {
            EXPECT_TRUE(dialogs.infos.isEmpty());
        }
        // The rules alone, on yet another fresh object, give the same outcome as the dialog did.
        EXPECT_EQ(LoginRules(pool, params).signIn(QString::fromUtf8(c.name), QString::fromUtf8(c.typed)), c.outcome);
    }
    EXPECT_TRUE(LoginRules::Message(LoginRules::Outcome::NoPassword).contains(QStringLiteral("管理员")));
}

// Five failures of one name lock it for five minutes, even with the right password and after a
// restart (a fresh dialog and rules); other names are not affected, and the lock ends.
TEST_F(Login, FiveFailuresLockTheNameAcrossARestart)
{
    // Two runs of 2 and 3 wrong tries make five failures for 王丽 across separate LoginRules
    // objects. The lock is reckoned from the LOG rows: moving their 时间 back below ends it.
    for (int run = 0; run < 2; ++run) {
        LoginRules fresh(pool, params);
        TPasWord dialog(fresh, connection, params, home.settings(), {});
        dialog.initialize();
        dialog.show();
        // The third failure of the second run also ends that dialog, and neither run is accepted.
        for (int i = 0; i < (run == 0 ? 2 : 3); ++i)
            signIn(dialog, QStringLiteral("王丽"), QStringLiteral("wrong"));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    LoginRules restarted(pool, params);
    TPasWord dialog(restarted, connection, params, home.settings(), {});
    dialog.initialize();
    dialog.show();
    dialogs.infos.clear();
    // Even the right password is refused while the name is locked. The lock is told in a message
    // and logged as a refusal.
    signIn(dialog, QStringLiteral("王丽"), QStringLiteral("wl1234"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.infos, QStringList{LoginRules::Message(LoginRules::Outcome::LockedOut)});
    EXPECT_EQ(logRows().last(), QStringLiteral("王丽|信息|登录|登陆系统 拒绝:已锁定"));
    // The lock belongs to one name: admin signs in on the same dialog.
    signIn(dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Five minutes later the name may try again.
    EXPECT_TRUE(restarted.lockedOut(QStringLiteral("王丽"), QDateTime::currentDateTime().addSecs(4 * 60)));
    EXPECT_FALSE(restarted.lockedOut(QStringLiteral("王丽"), QDateTime::currentDateTime().addSecs(5 * 60 + 2)));
    // Ages every 王丽 row by six minutes, in the text format of the 时间 column, so the lock is over
    // by the real clock.
    db.exec(QStringLiteral("UPDATE LOG SET 时间=? WHERE 操作员='王丽'"),
            {QDateTime::currentDateTime().addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    EXPECT_EQ(restarted.signIn(QStringLiteral("王丽"), QStringLiteral("wl1234")), LoginRules::Outcome::Accepted);
}

// After a failure "确定" waits a moment, longer after each failure; a try in between is ignored.
TEST_F(Login, AFailedTryMakesTheNextOneWait)
{
    // A base pause of 150 ms, so the waits below are short but still measurable.
    TPasWord::setRetryDelayForTests(150);
    auto dialog = openDialog();
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("x"));
    EXPECT_FALSE(dialog->btnOk()->isEnabled());
    // A press while OK is disabled is ignored: not accepted and not counted as a failure.
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(rules.failures(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->btnOk()->isEnabled(); }, 5000));
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("y"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->btnOk()->isEnabled(); }, 5000));
    // With a 150 ms base, the second pause should be 300 ms; 250 leaves room for timer slack.
    EXPECT_GE(waited.elapsed(), 250);  // the second pause is twice the first
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(Login, UnknownOperatorIsRefusedEvenWithAnEmptyPassword)
{
    auto dialog = openDialog();
    signIn(*dialog, QStringLiteral("nobody"), QString());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // An unknown name counts as a failure, like a wrong password.
    EXPECT_EQ(rules.failures(), 1);
}

TEST_F(Login, LegacyPlainPasswordIsAcceptedOnceAndReplacedByItsHash)
{
    auto dialog = openDialog();
    signIn(*dialog, QStringLiteral("Bob"), QStringLiteral("plain'pw"));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // Bob's row now holds an Argon2id hash that needs no further rehash and still verifies
    // plain'pw.
    const QString stored = db.scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名=?"), {QStringLiteral("Bob")});
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(NeedsRehash(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("plain'pw"), stored));
    EXPECT_TRUE(params.value(QStringLiteral("quanxian")).isEmpty());
}

// A PBKDF2 hash of an older account set signs in and is replaced by an Argon2id one; a wrong
// password leaves it as it is.
TEST_F(Login, OlderHashIsAcceptedAndReplacedAtTheNextSignIn)
{
    auto dialog = openDialog();  // connects to the account set
    // A PBKDF2 hash with a fixed salt and 1000 rounds, in the form an older account set stores.
    const QString pbkdf2 = HashPassword(QStringLiteral("wl1234"), QByteArray("0123456789abcdef"), 1000);
    db.exec(QStringLiteral("UPDATE STDLB SET 密码=? WHERE 用户名='王丽'"), {pbkdf2});
    // A wrong password leaves the old hash exactly as it was.
    EXPECT_EQ(rules.signIn(QStringLiteral("王丽"), QStringLiteral("wl123")), LoginRules::Outcome::WrongPassword);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='王丽'")), pbkdf2);
    EXPECT_EQ(rules.signIn(QStringLiteral("王丽"), QStringLiteral("wl1234")), LoginRules::Outcome::Accepted);
    const QString stored = db.scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='王丽'"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    // Once the hash is Argon2id, signing in again does not rewrite it.
    EXPECT_EQ(rules.signIn(QStringLiteral("王丽"), QStringLiteral("wl1234")), LoginRules::Outcome::Accepted);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='王丽'")), stored);
}

// A remembered account set that this home's database.ini does not list (removed, or remembered
// from another PAXMOR_HOME) is ignored: the first listed one is chosen and its operators listed.
TEST_F(Login, RememberedAccountSetNotListedIsIgnored)
{
    home.settings().setValue(QStringLiteral("DataPath"), QStringLiteral("旧帐套"));
    auto dialog = openDialog();
    // The remembered name is not listed, so datapath is not filled from it.
    EXPECT_TRUE(params.value(QStringLiteral("datapath")).isEmpty());
    EXPECT_EQ(dialog->edit1()->currentText(), QStringLiteral("演示帐套"));
    EXPECT_EQ(connection.dataLinkFile(), QStringLiteral("main.udl"));
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Items(dialog->user1()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("王丽"), QStringLiteral("Bob")}));
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(home.settings().value(QStringLiteral("DataPath")).toString(), QStringLiteral("演示帐套"));
}

// A remembered account set that is listed is preselected even when its connection file is
// missing; picking another one from the list fills the operators.
TEST_F(Login, RememberedListedAccountSetIsPreselected)
{
    home.settings().setValue(QStringLiteral("DataPath"), QStringLiteral("张'三公司"));
    auto dialog = openDialog();
    EXPECT_EQ(params.value(QStringLiteral("datapath")), QStringLiteral("张'三公司"));
    EXPECT_EQ(dialog->edit1()->currentText(), QStringLiteral("张'三公司"));
    EXPECT_EQ(connection.dataLinkFile(), QStringLiteral("other.udl"));
    // other.udl was never written, so reading fails once with a message and no operators are
    // listed.
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("读数据失败.提示:")));
    EXPECT_EQ(dialog->user1()->count(), 0);

    // The operator picks the demo set from the box's list and moves on to 用户: the list fills.
    ClickOn(dialog->edit1());
    // F4 opens the combo box's list as a popup.
    Press(Qt::Key_F4);
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto *view = dialog->edit1()->view();
    const QRect item = view->visualRect(view->model()->index(0, 0));
    // Clicking the first item picks 演示帐套 and closes the popup.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(dialog->edit1()->currentText(), QStringLiteral("演示帐套"));
    EXPECT_EQ(connection.dataLinkFile(), QStringLiteral("main.udl"));
    // Picking from the list switches the connection but does not refill the operators; leaving the
    // box does.
    EXPECT_EQ(dialog->user1()->count(), 0);
    ClickOn(dialog->user1());
    EXPECT_EQ(Items(dialog->user1()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("王丽"), QStringLiteral("Bob")}));
    // The demo set reads without error, so no second message is added.
    EXPECT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join(QLatin1Char('\n')).toStdString();
    TypeText(nullptr, QStringLiteral("a"));
    EXPECT_EQ(dialog->user1()->currentText(), QStringLiteral("admin"));
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(Login, MissingDataLinkFileIsOneSentenceNamingTheFile)
{
    QFile::remove(home.path(QStringLiteral("main.udl")));
    auto dialog = openDialog();
    ASSERT_EQ(dialogs.infos.size(), 1);
    // The message names the missing file in the platform's native separators.
    EXPECT_EQ(dialogs.infos[0], QStringLiteral("读数据失败.提示:找不到数据连接文件 ") +
                                    QDir::toNativeSeparators(home.path(QStringLiteral("main.udl"))));
}

TEST_F(Login, MissingDatabaseIniIsReportedAndTheOperatorCanStillLeave)
{
    QFile::remove(home.path(QStringLiteral("database.ini")));
    auto dialog = openDialog();
    ASSERT_FALSE(dialogs.infos.isEmpty());
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("没有可用的帐套.")));
    // Without an account set, OK signs in no one and does not count a failure.
    signIn(*dialog, QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(rules.failures(), 0);
    // Cancel still closes the dialog with Rejected.
    QTest::mouseClick(dialog->btnCanel(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(Login, ExitButtonWritesTheFailureRow)
{
    auto dialog = openDialog();
    dialog->user1()->setEditText(QStringLiteral("王丽"));
    // Leaving logs one failure row under the name in the user box, even though no password was
    // tried.
    QTest::mouseClick(dialog->btnCanel(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("王丽|信息|登录|登陆系统 失败")});
}

TEST_F(Login, BadConnectionSetupsAreReportedAndTheOperatorCanCancel)
{
    struct Case {
        const char *what;
        std::function<void(HostHome &)> arrange;
        QString firstMessage;
    };
    const Case cases[] = {
        {"empty database.ini", [](HostHome &h) { QFile f(h.path(QStringLiteral("database.ini"))); f.open(QIODevice::WriteOnly | QIODevice::Truncate); },
         QStringLiteral("没有可用的帐套.")},
        {"data-link file missing", [](HostHome &h) { QFile::remove(h.path(QStringLiteral("main.udl"))); },
         QStringLiteral("读数据失败.提示:")},
        {"database file missing", [](HostHome &h) { h.writeSqliteLink(QStringLiteral("main.udl"), h.path(QStringLiteral("gone.db"))); },
         QStringLiteral("读数据失败.提示:")},
        {"unknown provider", [](HostHome &h) {
             // A data-link text whose provider is not the SQLite one that HostHome writes.
             QFile f(h.path(QStringLiteral("main.udl")));
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write("Provider=Jet.OLEDB;Data Source=x.mdb");
         },
         QStringLiteral("读数据失败.提示:")},
        {"unreadable login.ini", [](HostHome &h) { QDir().mkdir(h.path(QStringLiteral("login.ini"))); },
         QStringLiteral("读数据失败.提示:")},
    };
    for (const Case &c : cases) {
        // Each case gets its own home, and PAXMOR_HOME points at it while the dialog opens. When
        // other is destroyed, the variable goes back to the fixture's home.
        HostHome other;
        other.writeLink(QStringLiteral("main.udl"), db);
        other.writeDatabaseIni({{QStringLiteral("演示帐套"), QStringLiteral("main.udl")}});
        c.arrange(other);
        // Made per case, so infos holds only this case's messages.
        FakeDialogService messages;
        // Selects no data link, so nothing chosen in an earlier case carries over into this
        // dialog.
        connection.select(QString());
        TPasWord dialog(rules, connection, params, other.settings(), {});
        dialog.initialize();
        dialog.show();
        ASSERT_FALSE(messages.infos.isEmpty()) << c.what;
        EXPECT_TRUE(messages.infos[0].startsWith(c.firstMessage)) << c.what << ": " << messages.infos[0].toStdString();
        // A sign-in is refused whatever went wrong, and Cancel still leaves.
        signIn(dialog, QStringLiteral("admin"), QStringLiteral("admin"));
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
        QTest::mouseClick(dialog.btnCanel(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what;
    }
}
