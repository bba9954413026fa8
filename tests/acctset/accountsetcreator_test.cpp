/*
 * Google Test cases for creating an account set. AccountSetCreator is run in a temporary home
 * against the repository's schema, and the resulting database.ini, login.ini, data link and SQLite
 * database are inspected. ParseAccountSetArguments is checked on accepted and refused command
 * lines. The built tool ACCTSET_EXE is started with QProcess, both without a terminal and under a
 * pseudo-terminal. Refusals are checked with Snapshot, taken of every file and folder below the
 * home before and after, so any write, even an empty folder, shows up as a difference.
 */
#include "accountsetcreator.h"
#include "datalink.h"
#include "inifile.h"
#include "passwordhash.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// PAXMOR_SOURCE_DIR is supplied by the build.
const QString kSchema = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with its contents, to show that nothing changed.
QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden includes dot files. Folders are listed too and marked "<dir>", so an empty folder
    // left behind still changes the snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = QFileInfo(path).isDir() ? QByteArray("<dir>") : ReadAll(path);
    }
    return files;
}

class AccountSetCreation : public ::testing::Test {
protected:
    AccountSetOptions options(const QString &name, bool demo = false) const
    {
        AccountSetOptions o;
        o.home = m_home.path();
        o.name = name;
        o.demo = demo;
        o.schemaPath = kSchema;
        // A fixed date. The first test expects the accounting start date 2026-12-01, the first day
        // of this month.
        o.today = QDate(2026, 12, 12);
        o.adminName = QStringLiteral("老板");
        // Seven characters, above the six-character minimum the administrator cases probe.
        o.adminPassword = QStringLiteral("kai-men");
        return o;
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_home.filePath(name));
        // ASSERT_TRUE in a void helper returns only from the helper, though the failure is
        // recorded. QFile creates no folders, so the target's folder must already exist.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir m_home;
};

TEST_F(AccountSetCreation, CreatesDatabaseDataLinkAndIniSectionsWhereEveryTableAnswers)
{
    AccountSetCreator creator(options(QStringLiteral("恒达五金 2027")));
    QString error;
    ASSERT_TRUE(creator.create(&error)) << error.toStdString();

    IniFile databases;
    ASSERT_TRUE(databases.load(m_home.filePath(QStringLiteral("database.ini"))));
    EXPECT_EQ(databases.sections(), QStringList{QStringLiteral("恒达五金 2027")});
    const QString entry = databases.value(QStringLiteral("恒达五金 2027"), QStringLiteral("DATALINK"));
    // In the file name the blank becomes an underscore, while the section keeps the name as given.
    EXPECT_EQ(entry, QStringLiteral("data/恒达五金_2027.udl"));
    // Checks the raw bytes: the section name is stored as UTF-8 text, not escaped.
    EXPECT_TRUE(ReadAll(m_home.filePath(QStringLiteral("database.ini"))).contains("[恒达五金 2027]"));  // UTF-8, not escaped

    IniFile login;
    ASSERT_TRUE(login.load(m_home.filePath(QStringLiteral("login.ini"))));
    EXPECT_EQ(login.sections(), QStringList{QStringLiteral("LOGIN")});
    // A fresh home gets a login.ini whose only section is LOGIN, with the user name sa.
    EXPECT_EQ(login.value(QStringLiteral("LOGIN"), QStringLiteral("USER NAME")), QStringLiteral("sa"));

    const auto link = DataLink::read(m_home.filePath(entry));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->provider(), QStringLiteral("SQLite"));
    {
        // Opened under its own connection name so it can be removed after this block. The block
        // first ends the queries and the connection, which removeDatabase needs gone.
        DataLinkConnection c = OpenDataLink(*link, m_home.path(), QStringLiteral("created"));
        QSqlQuery names(c.db);
        ASSERT_TRUE(names.exec(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                                              "AND name NOT LIKE 'sqlite_%'")));
        int tables = 0, views = 0;
        while (names.next()) {
            (names.value(1).toString() == QLatin1String("view") ? views : tables) += 1;
            QSqlQuery all(c.db);
            // A SELECT * on every table and view shows each view also works against the created
            // tables.
            EXPECT_TRUE(all.exec(QStringLiteral("SELECT * FROM ") + names.value(0).toString()))
                << names.value(0).toString().toStdString() << ": " << all.lastError().text().toStdString();
        }
        EXPECT_GE(tables, 45);
        EXPECT_GE(views, 12);
        // Without the demo: the first administrator and the company, nothing of any business yet.
        QSqlQuery q(c.db);
        // Exactly one administrator, the one named in options.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户组='管理组'")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("老板"));
        EXPECT_FALSE(q.next());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE='CompanyName'")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("恒达五金 2027"));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE='kjstartdate'")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("2026-12-01"));
        // Without the demo these five tables must hold no rows.
        for (const QString &table : {QStringLiteral("XSKHB"), QStringLiteral("CGGYSB"), QStringLiteral("SPMCB"),
                                    QStringLiteral("XSSKB"), QStringLiteral("KCB")}) {
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next()) << table.toStdString();
            EXPECT_EQ(q.value(0).toInt(), 0) << table.toStdString();
        }
        c.db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("created"));
}

TEST_F(AccountSetCreation, KeepsOtherAccountSetsAndAnExistingLoginIni)
{
    // Two sets are already listed; they must stay first and unchanged, with the new section
    // appended after them.
    writeFile(QStringLiteral("database.ini"), "[老帐套]\nDATALINK=connect.udl\n\n[Test]\nDATALINK=test.udl\n");
    writeFile(QStringLiteral("login.ini"), "[LOGIN]\nUSER NAME=acc\nPASSWORD=\n");
    QString error;
    ASSERT_TRUE(AccountSetCreator(options(QStringLiteral("新帐套"))).create(&error)) << error.toStdString();
    IniFile databases;
    ASSERT_TRUE(databases.load(m_home.filePath(QStringLiteral("database.ini"))));
    EXPECT_EQ(databases.sections(), (QStringList{QStringLiteral("老帐套"), QStringLiteral("Test"), QStringLiteral("新帐套")}));
    EXPECT_EQ(databases.value(QStringLiteral("老帐套"), QStringLiteral("DATALINK")), QStringLiteral("connect.udl"));
    // login.ini is left byte for byte as it was.
    EXPECT_EQ(ReadAll(m_home.filePath(QStringLiteral("login.ini"))), QByteArray("[LOGIN]\nUSER NAME=acc\nPASSWORD=\n"));
}

TEST_F(AccountSetCreation, ANameWithAQuoteKeepsItsSectionAndGetsASafeFileName)
{
    const QString name = QStringLiteral("O'Brien 五金");
    AccountSetCreator creator(options(name));
    QString error;
    ASSERT_TRUE(creator.create(&error)) << error.toStdString();
    // The quote and the blank both become underscores in the file names, while the section keeps
    // the name with its quote.
    EXPECT_TRUE(creator.databasePath().endsWith(QStringLiteral("/data/O_Brien_五金.db")));
    IniFile databases;
    ASSERT_TRUE(databases.load(m_home.filePath(QStringLiteral("database.ini"))));
    EXPECT_EQ(databases.value(name, QStringLiteral("DATALINK")), QStringLiteral("data/O_Brien_五金.udl"));
    // The data link's catalog uses the same stem.
    EXPECT_EQ(DataLinkCatalog(creator.dataLinkPath()), QStringLiteral("O_Brien_五金"));
    // A name with square brackets is refused.
    EXPECT_FALSE(AccountSetCreator(options(QStringLiteral("[坏]"))).create(&error));
}

TEST_F(AccountSetCreation, ExistingTargetsAreRefusedAndNothingChanges)
{
    QString firstError;
    ASSERT_TRUE(AccountSetCreator(options(QStringLiteral("A"))).create(&firstError)) << firstError.toStdString();
    // A section of the same name (in other letter case), or a database file that is already there.
    writeFile(QStringLiteral("data/B.db"), "not a database");
    // "a" meets the section "A" regardless of case, and "B" meets the file B.db. Demo is on so
    // that no administrator check causes the refusals.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B")}) {
        const auto before = Snapshot(m_home.path());
        QString error;
        EXPECT_FALSE(AccountSetCreator(options(name, true)).create(&error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // Comparing whole snapshots shows that a refusal writes nothing, not even a folder or a
        // partial file.
        EXPECT_EQ(Snapshot(m_home.path()), before) << name.toStdString();
    }
}

TEST_F(AccountSetCreation, AnEmptySetWithoutAUsableAdministratorIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char *what;
        QString name;
        QString password;
    };
    // Six characters is the shortest accepted password. A blank name and a name equal to the group
    // name are refused too.
    const QList<Case> cases = {
        {"no password", QStringLiteral("admin"), QString()},
        {"a one-character password", QStringLiteral("admin"), QStringLiteral("1")},
        {"five characters, one short of the policy", QStringLiteral("admin"), QStringLiteral("12345")},
        {"no name", QStringLiteral("  "), QStringLiteral("pw")},
        {"the group's name", QStringLiteral("管理组"), QStringLiteral("pw")},
    };
    for (const Case &c : cases) {
        AccountSetOptions o = options(QStringLiteral("空"));
        o.adminName = c.name;
        o.adminPassword = c.password;
        QString error;
        EXPECT_FALSE(AccountSetCreator(o).create(&error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // The home stays empty, so these checks run before anything is written.
        EXPECT_TRUE(QDir(m_home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << c.what;
    }
    // The demo brings its own operators and needs none.
    AccountSetOptions demo = options(QStringLiteral("演示"), true);
    // With demo on, an empty administrator password is accepted.
    demo.adminPassword.clear();
    QString error;
    EXPECT_TRUE(AccountSetCreator(demo).create(&error)) << error.toStdString();
}

TEST_F(AccountSetCreation, AFailingSchemaLeavesNothingBehind)
{
    // The second CREATE TABLE X fails after the first has already run, so creation must undo what
    // it did.
    writeFile(QStringLiteral("bad.sql"), "CREATE TABLE X(a);\nCREATE TABLE X(a);\n");
    AccountSetOptions o = options(QStringLiteral("坏帐套"));
    // The home does not exist yet, so any folders created for it must be removed as well.
    o.home = m_home.filePath(QStringLiteral("sub/home"));
    o.schemaPath = m_home.filePath(QStringLiteral("bad.sql"));
    const auto before = Snapshot(m_home.path());
    QString error;
    EXPECT_FALSE(AccountSetCreator(o).create(&error));
    // The error names the failing table.
    EXPECT_TRUE(error.contains(QStringLiteral("X"))) << error.toStdString();
    EXPECT_EQ(Snapshot(m_home.path()), before);
}

TEST(AccountSetArguments, AcceptsTheCreateCommand)
{
    AccountSetOptions o;
    QString error;
    // --demo and --scale are accepted together.
    ASSERT_TRUE(ParseAccountSetArguments({QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("/tmp/h"),
                                          QStringLiteral("--name"), QStringLiteral("演示帐套"), QStringLiteral("--demo"),
                                          QStringLiteral("--scale"), QStringLiteral("3")},
                                         &o, &error))
        << error.toStdString();
    EXPECT_EQ(o.home, QStringLiteral("/tmp/h"));
    EXPECT_EQ(o.name, QStringLiteral("演示帐套"));
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.scale, 3);

    AccountSetOptions empty;
    ASSERT_TRUE(ParseAccountSetArguments({QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("/tmp/h"),
                                          QStringLiteral("--name"), QStringLiteral("新厂"), QStringLiteral("--admin"),
                                          QStringLiteral("张经理")},
                                         &empty, &error))
        << error.toStdString();
    EXPECT_FALSE(empty.demo);
    EXPECT_EQ(empty.adminName, QStringLiteral("张经理"));
    EXPECT_TRUE(empty.adminPassword.isEmpty());
    AccountSetOptions unnamed;
    ASSERT_TRUE(ParseAccountSetArguments({QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("/tmp/h"),
                                          QStringLiteral("--name"), QStringLiteral("新厂")},
                                         &unnamed, &error));
    // Without --admin the administrator is called admin.
    EXPECT_EQ(unnamed.adminName, QStringLiteral("admin"));
}

TEST(AccountSetArguments, RefusesBadArguments)
{
    // Refused: no arguments, an unknown command, a blank home, a missing name, a --home whose
    // value is the next option, a blank name, an unknown option, and a scale of 0, a non-number or
    // 100000. Also refused: --scale without --demo, --admin with --demo, --admin without a value,
    // and any --admin-password option, with or without "=".
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("make"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral(" "), QStringLiteral("--name"), QStringLiteral("n")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("--name"), QStringLiteral("n")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("  ")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--colour")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--demo"), QStringLiteral("--scale"), QStringLiteral("0")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--demo"), QStringLiteral("--scale"), QStringLiteral("zwei")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--demo"), QStringLiteral("--scale"), QStringLiteral("100000")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--scale"), QStringLiteral("2")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--demo"), QStringLiteral("--admin"), QStringLiteral("chef")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--admin")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--admin-password"), QStringLiteral("x")},
        {QStringLiteral("create"), QStringLiteral("--home"), QStringLiteral("h"), QStringLiteral("--name"), QStringLiteral("n"),
         QStringLiteral("--admin-password=x")},
    };
    for (const QStringList &args : cases) {
        AccountSetOptions o;
        QString error;
        EXPECT_FALSE(ParseAccountSetArguments(args, &o, &error)) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(AccountSetTool, BadArgumentsExitWithAMessageAndChangeNothing)
{
    QTemporaryDir home;
    QProcess tool;
    // --name is missing, so the tool must fail before touching the home.
    tool.start(QStringLiteral(ACCTSET_EXE), {QStringLiteral("create"), QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("--name")));
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(AccountSetTool, CreatesAnAccountSetAndRefusesToCreateItTwice)
{
    QTemporaryDir home;
    const QStringList args = {QStringLiteral("create"), QStringLiteral("--home"), home.path(), QStringLiteral("--name"),
                              QStringLiteral("工具帐套"), QStringLiteral("--schema"), kSchema};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed so the first run gets no password from the environment.
    env.remove(QStringLiteral("PAXMOR_ADMIN_PASSWORD"));
    // Without a terminal the administrator's password can only come from the environment.
    QProcess refused;
    refused.setProcessEnvironment(env);
    refused.start(QStringLiteral(ACCTSET_EXE), args);
    ASSERT_TRUE(refused.waitForFinished(60000));
    EXPECT_NE(refused.exitCode(), 0);
    // QProcess gives the tool pipes rather than a terminal, so it cannot prompt; its message must
    // name the variable.
    EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError()).contains(QStringLiteral("PAXMOR_ADMIN_PASSWORD")));
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    env.insert(QStringLiteral("PAXMOR_ADMIN_PASSWORD"), QStringLiteral("geheim 1"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(ACCTSET_EXE), args + QStringList{QStringLiteral("--admin"), QStringLiteral("厂长")});
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/工具帐套.db"))));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tool-made"));
        db.setDatabaseName(home.filePath(QStringLiteral("data/工具帐套.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='厂长' AND 用户组='管理组'")) && q.next());
        // The stored value verifies against the password but does not contain it, so the plain
        // text is not stored.
        EXPECT_TRUE(VerifyPassword(QStringLiteral("geheim 1"), q.value(0).toString()));
        EXPECT_FALSE(q.value(0).toString().contains(QStringLiteral("geheim")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tool-made"));

    const auto before = Snapshot(home.path());
    QProcess second;
    second.setProcessEnvironment(env);
    // The same arguments without --admin are refused because the set already exists, and nothing
    // changes.
    second.start(QStringLiteral(ACCTSET_EXE), args);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(Snapshot(home.path()), before);
}

// At a terminal the administrator's password is typed twice, without echo; two different entries
// make nothing. The terminal is a pseudo-terminal made by script(1).
TEST(AccountSetTool, AtATerminalTheAdministratorsPasswordIsTypedTwice)
{
    // Skipped rather than failed where script(1) is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "script(1) is not installed";
    QTemporaryDir home;
    auto run = [&](const QString &name, const QByteArray &typed) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PAXMOR_ADMIN_PASSWORD"));
        QProcess tool;
        tool.setProcessEnvironment(env);
        // The paths are single-quoted for the shell that script runs; both names are single words
        // without blanks.
        const QString command = QStringLiteral("'%1' create --home '%2' --name %3 --admin 老王 --schema '%4'")
                                    .arg(QStringLiteral(ACCTSET_EXE), home.path(), name, kSchema);
        // -q keeps script quiet, -e returns the command's exit code and -c runs the command; the
        // typescript goes to /dev/null.
        tool.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
        EXPECT_TRUE(tool.waitForStarted());
        // Both lines are written at once and stdin is closed; the tool reads them through the
        // pseudo-terminal.
        tool.write(typed);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(60000));
        return tool.exitCode();
    };
    // Two different entries give a nonzero exit and leave no database.ini.
    EXPECT_NE(run(QStringLiteral("不一致"), "Geheim-1\nGeheim-2\n"), 0);
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("database.ini"))));
    EXPECT_EQ(run(QStringLiteral("一致"), "Geheim-1\nGeheim-1\n"), 0);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("typed"));
    db.setDatabaseName(home.filePath(QStringLiteral("data/一致.db")));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='老王'")) && q.next());
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Geheim-1"), q.value(0).toString()));
    // The query and then the database handle are released before removeDatabase, which otherwise
    // finds the connection still in use.
    q = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("typed"));
}

} // namespace
