/*
 * Checks how the home folder is picked: a non-blank environment setting wins, then the program
 * folder if it is writable and has no installed marker, and otherwise the user's data folder. The
 * first test gives hand-made HomeFolderFacts to ChooseHomeFolder and HomeFolderReason. The second
 * builds real temporary folders and points XDG_DATA_HOME at one of them. It then lets
 * HomeFolderFor and HomeFolderFactsFor gather the facts from disk.
 */
#include "homefolder.h"

#include "scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(HomeFolderChoice, EnvironmentElseWritableProgramFolderElseTheUsersDataFolder)
{
    struct Case {
        const char *what;
        QString environment;
        bool writable;
        bool installed;
        QString expected;
        QString reason;
    };
    // The three expected reasons are the texts HomeFolderReason returns, one for each source the
    // choice can come from.
    const QString env = QStringLiteral("环境变量 PAXMOR_HOME"), own = QStringLiteral("程序目录"),
                  data = QStringLiteral("用户的数据目录");
    const QString program = QStringLiteral("/opt/paxmor");
    const QString user = QStringLiteral("/home/wang/.local/share/paxmor");
    // An environment value is expected back in cleaned form, with a trailing slash dropped and a
    // '..' step resolved. A value made only of blanks falls through as if it were unset.
    const QList<Case> cases = {
        {"build tree or a copy the users may write to", {}, true, false, program, own},
        {"read-only program folder", {}, false, false, user, data},
        {"installed package, even where the user may write (root)", {}, true, true, user, data},
        {"installed and read-only", {}, false, true, user, data},
        {"PAXMOR_HOME set, writable program folder", QStringLiteral("/srv/paxmor/"), true, false, QStringLiteral("/srv/paxmor"), env},
        {"PAXMOR_HOME set, read-only program folder", QStringLiteral("/srv/office/../paxmor"), false, true,
         QStringLiteral("/srv/paxmor"), env},
        {"PAXMOR_HOME of blanks counts as unset", QStringLiteral("  "), false, false, user, data},
    };
    for (const Case &c : cases) {
        HomeFolderFacts facts;
        facts.environment = c.environment;
        facts.programFolder = program;
        facts.programFolderWritable = c.writable;
        facts.programFolderInstalled = c.installed;
        facts.userDataFolder = user;
        EXPECT_EQ(ChooseHomeFolder(facts), c.expected) << c.what;
        EXPECT_EQ(HomeFolderReason(facts), c.reason) << c.what;
    }
}

TEST(HomeFolderChoice, FactsOfRealFolders)
{
    QTemporaryDir data, writable, installed, readOnly, shared;
    // ScopedEnv holds each setting only for the test's duration. An empty value for the home
    // variable serves as unset, and the user data folder is then expected as a subfolder of the
    // temporary XDG data folder.
    const ScopedEnv xdg("XDG_DATA_HOME", data.path().toUtf8());
    const ScopedEnv unset("PAXMOR_HOME", QByteArray());
    const QString user = QDir(data.path()).filePath(QStringLiteral("paxmor"));
    EXPECT_EQ(UserDataFolder(), user);

    EXPECT_EQ(HomeFolderFor(writable.path()), writable.path());

    // A marker file alone sends the choice to the user's data folder, even though the temporary
    // folder is writable.
    QFile marker(QDir(installed.path()).filePath(kInstalledMarker));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(HomeFolderFor(installed.path()), user);

    // Root may write everywhere; only another user sees a read-only folder as such.
    ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    if (geteuid() != 0) {
        EXPECT_EQ(HomeFolderFor(readOnly.path()), user);
    }
    // The gathered fact itself is checked for either user: the folder counts as writable exactly
    // when running as root.
    EXPECT_EQ(HomeFolderFactsFor(readOnly.path()).programFolderWritable, geteuid() == 0);

    {
        // The inner scope ends the setting before the permissions are restored. While it is set,
        // both the installed folder and the writable folder yield the shared folder.
        const ScopedEnv home("PAXMOR_HOME", shared.path().toUtf8());
        EXPECT_EQ(HomeFolderFor(installed.path()), shared.path());
        EXPECT_EQ(HomeFolderFor(writable.path()), shared.path());
    }
    // Gives the owner back write permission before the temporary folders are cleaned up.
    QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
