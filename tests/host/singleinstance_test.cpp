/*
 * Tests SingleInstance, a named lock that refuses a second holder while the first is alive, and
 * the folder where its lock file goes. The Environment helper swaps XDG_RUNTIME_DIR and HOME for
 * one case and puts them back afterwards, so LockFolder sees only the folders each case prepares.
 */
#include "singleinstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Sets XDG_RUNTIME_DIR (and HOME) for one test and restores them.
class Environment {
public:
    Environment(const QByteArray &runtime, const QByteArray &home)
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")), m_home(qgetenv("HOME"))
    {
        // A null array means the variable should be absent rather than empty, which the "no
        // runtime folder" case needs.
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("HOME", home);
    }
    ~Environment()
    {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        qputenv("HOME", m_home);
    }

private:
    QByteArray m_runtime;
    QByteArray m_home;
};

} // namespace

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns)
{
    // A UUID makes the name unique, so a concurrent run or a leftover lock cannot interfere.
    const QString name = QStringLiteral("paxmor-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.acquire());
        SingleInstance second(name);
        EXPECT_FALSE(second.acquire());
    }
    SingleInstance afterwards(name);
    EXPECT_TRUE(afterwards.acquire());
}

// The lock sits in the user's private runtime folder, never in the shared temporary folder where
// another user could create it first; without a usable runtime folder, in the user's home.
TEST(SingleInstance, TheLockLivesInAFolderOnlyTheUserMayWrite)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString runtime = base.filePath(QStringLiteral("run"));
    const QString open = base.filePath(QStringLiteral("open"));
    const QString home = base.filePath(QStringLiteral("home"));
    for (const QString &dir : {runtime, open, home})
        ASSERT_TRUE(QDir().mkpath(dir));
    // Owner-only permissions make run the one usable runtime folder. open is also writable by
    // others, and the code must reject it for that reason.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther);
    struct Case {
        const char *what;
        QByteArray runtimeVariable;
        QString folder;
    };
    const Case cases[] = {
        {"private runtime folder", QFile::encodeName(runtime), runtime},
        {"no runtime folder", QByteArray(), home},
        {"runtime folder others may write", QFile::encodeName(open), home},
        {"relative runtime folder", QByteArray("run"), home},
        {"missing runtime folder", QFile::encodeName(base.filePath(QStringLiteral("gone"))), home},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each iteration's Environment restores the variables when the iteration ends, before the
        // next case sets its own.
        Environment env(c.runtimeVariable, QFile::encodeName(home));
        EXPECT_EQ(SingleInstance::LockFolder(), c.folder);
        SingleInstance instance(QStringLiteral("paxmor-lock-test"));
        EXPECT_EQ(QFileInfo(instance.lockPath()).absolutePath(), c.folder);
        ASSERT_TRUE(instance.acquire());
        EXPECT_TRUE(QFile::exists(instance.lockPath()));
    }
}
