// The first start in a home folder without account sets: the operator makes the demo company or an
// empty company by keyboard, then signs in. The account sets are SQLite files of the home folder,
// so these run once, in the SQLite run.
#include "accountsets.h"
#include "datalink.h"
#include "datasetspool.h"
#include "fakedialogservice.h"
#include "firststart.h"
#include "hostconnection.h"
#include "hosthome.h"
#include "loginrules.h"
#include "modu1.h"
#include "password.h"

#include "operatorinput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Signs in to an account set of the home folder as the login does, apart from the dialog.
bool SignsIn(const QString &home, const QString &accountSet, const QString &name, const QString &password,
             QString *permissions = nullptr)
{
    TVXDataSetSpool pool;
    HostConnection connection(pool);
    SessionParams params;
    connection.select(AccountSets::DataLinkOf(home + QStringLiteral("/database.ini"), accountSet));
    if (!connection.ensureOpen())
        return false;
    LoginRules rules(pool, params);
    const bool ok = rules.checkPassword(name, password);
    if (ok && permissions)
        *permissions = rules.permissionString(name);
    return ok;
}

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestDatabase::onPostgres())
            GTEST_SKIP() << "account sets of the first start are SQLite files";
    }
    std::unique_ptr<TFirstStart> openDialog()
    {
        auto dialog = std::make_unique<TFirstStart>(home.path(QString()));
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    HostHome home;
    FakeDialogService dialogs;
};

TEST_F(FirstStart, IsOfferedWhereNoAccountSetIsListed)
{
    EXPECT_TRUE(TFirstStart::needed(home.path(QString())));  // no database.ini
    home.writeDatabaseIni({});
    EXPECT_TRUE(TFirstStart::needed(home.path(QString())));  // one without sections
    home.writeDatabaseIni({{QStringLiteral("老帐套"), QStringLiteral("old.udl")}});
    EXPECT_FALSE(TFirstStart::needed(home.path(QString())));
}

TEST_F(FirstStart, AnEmptyCompanyByKeyboardWhoseAdministratorThenSignsIn)
{
    auto dialog = openDialog();
    EXPECT_TRUE(dialog->rbDemo()->isChecked());
    EXPECT_FALSE(dialog->eCompany()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog->rbDemo());
    Press(Qt::Key_Down);
    EXPECT_TRUE(dialog->rbEmpty()->isChecked());
    EXPECT_TRUE(dialog->eCompany()->isEnabled());

    // Nothing typed yet: refused with a word on what is missing.
    Press(Qt::Key_Return);
    EXPECT_EQ(dialogs.infos.value(0), QStringLiteral("请输入公司名称"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->eCompany());
    TypeText(nullptr, QStringLiteral("华东机械"));
    Press(Qt::Key_Tab);
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeText(nullptr, QStringLiteral("张经理"));
    Press(Qt::Key_Tab);
    // "1" is too short for the password policy.
    TypeText(nullptr, QStringLiteral("1"));
    Press(Qt::Key_Tab);
    TypeText(nullptr, QStringLiteral("1"));
    Press(Qt::Key_Return);
    EXPECT_EQ(dialogs.infos.value(1), QStringLiteral("密码至少要有 6 个字符"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->ePassword());
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("database.ini"))));
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeText(nullptr, QStringLiteral("pw-1aa"));
    Press(Qt::Key_Tab);
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeText(nullptr, QStringLiteral("pw-2aa"));
    Press(Qt::Key_Return);
    EXPECT_EQ(dialogs.infos.value(2), QStringLiteral("两次输入的密码不一致"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("database.ini"))));

    EXPECT_EQ(QApplication::focusWidget(), dialog->eConfirm());
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeText(nullptr, QStringLiteral("pw-1aa"));
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialog->accountSet(), QStringLiteral("华东机械"));
    EXPECT_EQ(dialog->firstOperator(), QStringLiteral("张经理"));

    EXPECT_EQ(AccountSets::Names(home.path(QStringLiteral("database.ini"))), QStringList{QStringLiteral("华东机械")});
    QString permissions;
    EXPECT_TRUE(SignsIn(home.path(QString()), QStringLiteral("华东机械"), QStringLiteral("张经理"), QStringLiteral("pw-1aa"),
                        &permissions));
    EXPECT_EQ(permissions, QString(600, QChar(127)));
    EXPECT_FALSE(SignsIn(home.path(QString()), QStringLiteral("华东机械"), QStringLiteral("张经理"), QStringLiteral("pw-2aa")));
}

TEST_F(FirstStart, AFailedCreationIsToldAndTheDialogStays)
{
    // The data folder is taken by a file: the account set cannot be made there.
    QFile blocker(home.path(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto dialog = openDialog();
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("建立帐套失败: "))) << dialogs.infos[0].toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("database.ini"))));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// The whole start of the program in an empty home folder: the first-start dialog makes the demo
// company with one key, the login that follows has its administrator filled in, the password
// signs in and the modules are there.
TEST_F(FirstStart, TheProgramStartsInAnEmptyHomeWithTheDemoAndSignsIn)
{
    QStandardPaths::setTestModeEnabled(true);
    auto window = std::make_unique<TForm1>();
    window->show();
    QStringList seen;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || seen.contains(modal->objectName()) || QApplication::focusWidget() == nullptr
            || QApplication::focusWidget()->window() != modal)
            return;
        seen << modal->objectName();
        if (qobject_cast<TFirstStart *>(modal)) {
            Press(Qt::Key_Return);
        } else if (auto *login = qobject_cast<TPasWord *>(modal)) {
            EXPECT_EQ(login->user1()->currentText(), QStringLiteral("admin"));
            EXPECT_EQ(login->edit1()->currentText(), QStringLiteral("演示帐套"));
            EXPECT_EQ(QApplication::focusWidget(), login->ePassword());
            TypeText(nullptr, QStringLiteral("admin"));
            Press(Qt::Key_Return);
        }
    });
    driver.start();
    const bool started = window->runStartup();
    driver.stop();
    EXPECT_TRUE(started) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("TFirstStart"), QStringLiteral("TPasWord")}));
    EXPECT_EQ(window->params().value(QStringLiteral("username")), QStringLiteral("admin"));
    EXPECT_EQ(window->params().value(QStringLiteral("zhangtao")), QStringLiteral("演示帐套"));
    EXPECT_EQ(window->params().value(QStringLiteral("companyname")), QStringLiteral("东莞市恒达精密五金制品有限公司"));
    EXPECT_EQ(window->container().count(), 3);  // basic data, outsourcing, receivables
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("data/演示帐套.db"))));
    window->close();
}

} // namespace
