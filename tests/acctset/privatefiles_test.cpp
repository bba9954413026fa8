// The program's and acctset's files on disk: private to the user in a home of their own, writable
// for the group in a shared group folder, whatever the umask of the session that started them.
#include "accountsetcreator.h"
#include "homefolder.h"
#include "privatefiles.h"
#include "shippedfiles.h"

#include "scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kSchema = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");

int ModeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Restores the process's file-creation mask.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

// Each kind of home folder, started from a session with the lax umask 022 that Debian gives by
// default: the home is prepared as the program does at start, then an account set is made in it
// as acctset and the first-start dialog do.
TEST(PrivateFiles, EachKindOfHomeGetsItsModes)
{
    struct Case {
        const char *what;
        bool environmentHome;   // PAXMOR_HOME set (to <base>/home)
        bool sharedHome;        // that folder exists as a group's folder (2770)
        bool installed;         // the program folder holds the installed marker
        int homeMode;           // expected mode of the home folder afterwards (-1: not checked)
        int folderMode;         // data/
        int fileMode;           // the database, login.ini, database.ini
    };
    const Case cases[] = {
        {"private home named by PAXMOR_HOME", true, false, false, 0700, 0700, 0600},
        {"shared group home", true, true, false, 02770, 02770, 0660},
        {"installed program: the user's data folder", false, false, true, 0700, 0700, 0600},
        {"build tree: the program folder", false, false, false, 0755, 0700, 0600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UmaskGuard lax(022);
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const QString program = base.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(program));
        ::chmod(QFile::encodeName(program).constData(), 0755);
        if (c.installed) {
            QFile marker(QDir(program).filePath(kInstalledMarker));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        const QString envHome = base.filePath(QStringLiteral("home"));
        if (c.sharedHome) {
            ASSERT_TRUE(QDir().mkpath(envHome));
            ASSERT_EQ(::chmod(QFile::encodeName(envHome).constData(), 02770), 0);
            if (ModeOf(envHome) != 02770)
                GTEST_SKIP() << "this file system keeps no setgid bit";
        }
        ScopedEnv home("PAXMOR_HOME", c.environmentHome ? QFile::encodeName(envHome) : QByteArray());
        ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(base.filePath(QStringLiteral("xdg"))));

        QString error;
        ASSERT_TRUE(PrepareHomeFolderFor(program, &error)) << error.toStdString();
        const QString folder = HomeFolderFor(program);
        if (c.installed) {
            EXPECT_EQ(folder, base.filePath(QStringLiteral("xdg/paxmor")));
        } else if (!c.environmentHome) {
            EXPECT_EQ(folder, program);
        }

        AccountSetOptions o;
        o.home = folder;
        o.name = QStringLiteral("恒达五金");
        o.schemaPath = kSchema;
        o.adminName = QStringLiteral("老板");
        o.adminPassword = QStringLiteral("kai-men-1");
        ASSERT_TRUE(AccountSetCreator(o).create(&error)) << error.toStdString();

        EXPECT_EQ(ModeOf(folder), c.homeMode);
        EXPECT_EQ(ModeOf(QDir(folder).filePath(QStringLiteral("data"))), c.folderMode);
        const QDir dataFolder(QDir(folder).filePath(QStringLiteral("data")));
        EXPECT_EQ(dataFolder.entryList({QStringLiteral("*.db")}, QDir::Files).size(), 1);
        // The database and whatever SQLite keeps beside it.
        for (const QString &file : dataFolder.entryList(QDir::Files | QDir::Hidden))
            EXPECT_EQ(ModeOf(dataFolder.filePath(file)), c.fileMode) << file.toStdString();
        for (const char *file : {"login.ini", "database.ini"})
            EXPECT_EQ(ModeOf(QDir(folder).filePath(QString::fromLatin1(file))), c.fileMode) << file;
        for (const QString &link : QDir(folder).entryList({QStringLiteral("*.udl")}, QDir::Files))
            EXPECT_EQ(ModeOf(QDir(folder).filePath(link)), c.fileMode) << link.toStdString();
    }
}

// A private home left by an older version (0755 folders, a 0644 database) is narrowed at the next
// start; a shared home is left as the group set it.
TEST(PrivateFiles, AWorldReadableDatabaseOfAnOlderVersionIsNarrowed)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "private");
        UmaskGuard lax(022);
        QTemporaryDir base;
        const QString home = base.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/data")));
        ::chmod(QFile::encodeName(home).constData(), shared ? 02775 : 0755);
        ::chmod(QFile::encodeName(home + QStringLiteral("/data")).constData(), 0755);
        for (const char *file : {"data/books.db", "login.ini"}) {
            QFile f(QDir(home).filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            ::chmod(QFile::encodeName(f.fileName()).constData(), 0644);
        }
        ScopedEnv env("PAXMOR_HOME", QFile::encodeName(home));
        ASSERT_TRUE(PrepareHomeFolderFor(base.filePath(QStringLiteral("bin"))));
        EXPECT_EQ(ModeOf(home + QStringLiteral("/data")), shared ? 0755 : 0700);
        EXPECT_EQ(ModeOf(home + QStringLiteral("/data/books.db")), shared ? 0644 : 0600);
        EXPECT_EQ(ModeOf(home + QStringLiteral("/login.ini")), shared ? 0644 : 0600);
        EXPECT_EQ(SharingOf(home), shared ? HomeSharing::Shared : HomeSharing::Private);
    }
}
