// A forgotten password reset from the command line: acctset passwd, then the operator signs in with
// the new password and the log tells who reset it. On both engines.
#include "datalink.h"
#include "demowriter.h"
#include "loginrules.h"
#include "standardsetup.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PasswordReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoWriter writer(m_db.db());
        WriteStandardSetup(writer, QStringLiteral("华东机械有限公司"), {QStringLiteral("张经理"), QStringLiteral("old-secret")},
                           QDate(2027, 3, 18));
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(m_db.dataLink().write(m_home.filePath(QStringLiteral("data/huadong.udl"))));
        QFile ini(m_home.filePath(QStringLiteral("database.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[华东机械有限公司]\nDATALINK=data/huadong.udl\n");
    }
    // Runs acctset passwd with the new password in the environment (none when empty); the exit code.
    int passwd(const QString &user, const QString &password, QString *errors = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PAXMOR_NEW_PASSWORD"));
        if (!password.isEmpty())
            env.insert(QStringLiteral("PAXMOR_NEW_PASSWORD"), password);
        env.insert(QStringLiteral("USER"), QStringLiteral("it-admin"));
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ACCTSET_EXE), {QStringLiteral("passwd"), QStringLiteral("--home"), m_home.path(),
                                             QStringLiteral("--name"), QStringLiteral("华东机械有限公司"), QStringLiteral("--user"), user});
        if (!p.waitForFinished(60000))
            return -1;
        if (errors)
            *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QString storedHash() { return m_db.scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='张经理'")); }
    TestDatabase m_db;
    QTemporaryDir m_home;
};

TEST_F(PasswordReset, TheOperatorSignsInWithTheNewPasswordAndTheLogSaysWhoResetIt)
{
    QString errors;
    ASSERT_EQ(passwd(QStringLiteral("张经理"), QStringLiteral("新密码 2027"), &errors), 0) << errors.toStdString();
    LoginRules rules(m_db.pool(), m_db.params());
    EXPECT_TRUE(rules.checkPassword(QStringLiteral("张经理"), QStringLiteral("新密码 2027")));
    EXPECT_FALSE(rules.checkPassword(QStringLiteral("张经理"), QStringLiteral("old-secret")));
    EXPECT_TRUE(storedHash().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT 操作员 || '/' || 动作 || '/' || 描述 FROM LOG WHERE 动作='重设密码'")),
              QStringLiteral("acctset(it-admin)/重设密码/操作员 张经理 的密码已由 acctset(it-admin) 用 acctset passwd 重设"));
}

// No operator of that name (a group is none), no password given, one shorter than the account set's
// policy, or no such account set: refused,
// and the stored password and the log stay as they were.
TEST_F(PasswordReset, RefusedWithoutAnOperatorOrAPasswordAndNothingChanges)
{
    const QString before = storedHash();
    const QString logRows = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM LOG"));
    struct Case {
        QString user, password;
        int code;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("李四"), QStringLiteral("x1-secret"), 1, QStringLiteral("帐套中没有操作员 李四")},
        {QStringLiteral("管理组"), QStringLiteral("x1-secret"), 1, QStringLiteral("帐套中没有操作员 管理组")},
        {QStringLiteral("张经理"), QStringLiteral("x1"), 1, QStringLiteral("密码至少要有 6 个字符")},
        {QStringLiteral("张经理"), QString(), 2, QStringLiteral("PAXMOR_NEW_PASSWORD")},
    };
    for (const Case &c : cases) {
        QString errors;
        EXPECT_EQ(passwd(c.user, c.password, &errors), c.code) << c.user.toStdString();
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
    }
    EXPECT_EQ(storedHash(), before);
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")), logRows);
}

} // namespace
