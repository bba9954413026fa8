// Account sets on a PostgreSQL server (the test server of test.sh; skipped in the SQLite run).
#include "accountsetcreator.h"
#include "datalink.h"
#include "inifile.h"
#include "testdatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives every file under folder, hidden ones included, as a path relative to folder with a leading
// "/", sorted. An empty list means nothing was written.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size());
    files.sort();
    return files;
}

class ServerAccountSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDatabase::onPostgres())
            GTEST_SKIP() << "PostgreSQL run only";
        // A fresh database per test. Id128 is hex digits without braces or hyphens, so the name
        // can stand unquoted in CREATE and DROP DATABASE.
        m_database = QStringLiteral("paxmor_acct_") + QUuid::createUuid().toString(QUuid::Id128);
    }
    void TearDown() override
    {
        // The name is empty when SetUp skipped. FORCE ends any session still open on the database,
        // so the drop does not fail because of a leftover connection.
        if (!m_database.isEmpty())
            TestDatabase::serverStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    }
    // No password is set here; tests that need one add it. Every call names the same home and the
    // same database, so a second creator aims at the database the first one filled.
    AccountSetOptions options(const QString &name) const
    {
        AccountSetOptions o;
        o.home = m_home.path();
        o.name = name;
        o.provider = AccountSetOptions::PostgreSQL;
        o.server = TestDatabase::serverHost();
        o.port = TestDatabase::serverPort();
        o.user = TestDatabase::serverUser();
        o.database = m_database;
        o.schemaPath = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");
        return o;
    }
    // Whether the test database exists on the server, asked through a fresh connection.
    bool databaseExists() const
    {
        TestDatabase probe;  // any database of the server answers for pg_database
        // scalar returns text, so the count is compared as the string "1".
        return probe.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname=?"), {m_database})
               == QLatin1String("1");
    }
    // The tables and views of the test database, counted through a connection of its own.
    int tablesInDatabase() const
    {
        // -1 when the connection or the query fails, which keeps a failure distinct from an empty
        // database.
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("count-tables"));
            db.setHostName(TestDatabase::serverHost());
            db.setPort(TestDatabase::serverPort());
            db.setUserName(TestDatabase::serverUser());
            db.setDatabaseName(m_database);
            if (db.open()) {
                QSqlQuery q(db);
                // Counts tables and views alike in every non-system schema.
                if (q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                          "WHERE table_schema NOT IN ('pg_catalog','information_schema')"))
                    && q.next())
                    n = q.value(0).toInt();
                // The inner block ends before removeDatabase, so no QSqlDatabase handle to
                // "count-tables" is still alive when the connection is removed.
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count-tables"));
        return n;
    }
    QTemporaryDir m_home;
    QString m_database;
};

TEST_F(ServerAccountSet, CreatesTheDatabaseItsSchemaADataLinkAndTheLoginWithoutPassword)
{
    AccountSetOptions o = options(QStringLiteral("服务器帐套"));
    o.password = QStringLiteral("secret-not-stored");
    AccountSetCreator creator(o);
    QString error;
    ASSERT_TRUE(creator.create(&error)) << error.toStdString();

    const auto link = DataLink::read(creator.dataLinkPath());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->provider(), QStringLiteral("PostgreSQL"));
    // The data source is "host:port", e.g. "localhost:5432".
    EXPECT_EQ(link->dataSource(), QStringLiteral("%1:%2").arg(o.server).arg(o.port));
    EXPECT_EQ(link->initialCatalog(), m_database);
    EXPECT_TRUE(link->userId().isEmpty());  // every station logs in with the user of its login.ini
    IniFile databases, login;
    ASSERT_TRUE(databases.load(m_home.filePath(QStringLiteral("database.ini"))));
    // database.ini maps the account set's name to the data link entry that the creator reports.
    EXPECT_EQ(databases.value(QStringLiteral("服务器帐套"), QStringLiteral("DATALINK")), creator.dataLinkEntry());
    ASSERT_TRUE(login.load(m_home.filePath(QStringLiteral("login.ini"))));
    EXPECT_EQ(login.value(QStringLiteral("LOGIN"), QStringLiteral("USER NAME")), o.user);
    EXPECT_EQ(login.value(QStringLiteral("LOGIN"), QStringLiteral("PASSWORD")), QString());
    // Reads every file the creator left, hidden ones included, to prove the password appears in
    // none of them.
    for (const QString &file : FilesBelow(m_home.path())) {
        QFile f(m_home.path() + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("secret-not-stored")) << file.toStdString();
    }

    // The data link with the login's user reaches the schema: every table and view answers.
    DataLink withUser = *link;
    // A copy of the link gets the login's user, so it connects the way a station does after
    // reading login.ini.
    withUser.setValue(QStringLiteral("User ID"), o.user);
    {
        DataLinkConnection c = OpenDataLink(withUser, m_home.path(), QStringLiteral("server-created"));
        QSqlQuery names(c.db);
        ASSERT_TRUE(names.exec(QStringLiteral("SELECT table_name, table_type FROM information_schema.tables "
                                              "WHERE table_schema='public'")));
        int tables = 0, views = 0;
        // Counts views and tables by table_type, and a SELECT * on each proves it can be read
        // through the link.
        while (names.next()) {
            (names.value(1).toString() == QLatin1String("VIEW") ? views : tables) += 1;
            QSqlQuery all(c.db);
            EXPECT_TRUE(all.exec(QStringLiteral("SELECT * FROM ") + names.value(0).toString()))
                << names.value(0).toString().toStdString();
        }
        EXPECT_GE(tables, 45);
        EXPECT_GE(views, 12);
        c.db.close();
    }
    // Called after the scope above has closed the connection and destroyed its handle.
    QSqlDatabase::removeDatabase(QStringLiteral("server-created"));

    // A second account set in the same database is refused and changes nothing.
    const QStringList before = FilesBelow(m_home.path());
    // The same database, which now holds the first set's tables, is named again.
    EXPECT_FALSE(AccountSetCreator(options(QStringLiteral("第二个"))).create(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("已有数据表"))) << error.toStdString();
    // The refusal must leave the home folder exactly as it was.
    EXPECT_EQ(FilesBelow(m_home.path()), before);
}

TEST_F(ServerAccountSet, StoresThePasswordOnlyWhenAskedAndOnlyForTheOwner)
{
    AccountSetOptions o = options(QStringLiteral("存密码"));
    // A quote and a semicolon check that the password is stored and read back verbatim.
    o.password = QStringLiteral("p'w;d");
    o.savePassword = true;
    QString error;
    ASSERT_TRUE(AccountSetCreator(o).create(&error)) << error.toStdString();
    IniFile login;
    ASSERT_TRUE(login.load(m_home.filePath(QStringLiteral("login.ini"))));
    EXPECT_EQ(login.value(QStringLiteral("LOGIN"), QStringLiteral("PASSWORD")), QStringLiteral("p'w;d"));
    // login.ini with a saved password must carry no read permission for group or others.
    EXPECT_EQ(QFile::permissions(m_home.filePath(QStringLiteral("login.ini"))) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(ServerAccountSet, BadConnectionDetailsGiveOneMessageAndLeaveNothing)
{
    struct Case {
        const char *what;
        // Changes one connection detail so the connection fails.
        std::function<void(AccountSetOptions &)> spoil;
        const char *inMessage;
    };
    const Case cases[] = {
        {"no server on the port", [](AccountSetOptions &o) { o.port = 1; }, "无法连接数据库服务器"},
        {"unknown user", [](AccountSetOptions &o) { o.user = QStringLiteral("no_such_role"); }, "no_such_role"},
        {"unknown host", [](AccountSetOptions &o) { o.server = QStringLiteral("no-such-host.invalid"); }, "no-such-host.invalid"},
    };
    // Every case reuses the same home and database name, so anything left by one case also fails
    // the checks of the next.
    for (const Case &c : cases) {
        AccountSetOptions o = options(QStringLiteral("坏连接"));
        c.spoil(o);
        QString error;
        EXPECT_FALSE(AccountSetCreator(o).create(&error)) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.inMessage))) << c.what << ": " << error.toStdString();
        // The message is a single line.
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << c.what;
        EXPECT_TRUE(FilesBelow(m_home.path()).isEmpty()) << c.what;
        EXPECT_FALSE(databaseExists()) << c.what;
    }
}

TEST_F(ServerAccountSet, AFailingSchemaDropsTheDatabaseItCreated)
{
    QFile bad(m_home.filePath(QStringLiteral("bad.sql")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The second CREATE TABLE X fails after the database has been created.
    bad.write("CREATE TABLE X(a TEXT);\nCREATE TABLE X(a TEXT);\n");
    bad.close();
    AccountSetOptions o = options(QStringLiteral("坏结构"));
    // The home is a subfolder, so bad.sql stays outside it, and the expected file list shows that
    // the home itself was not left behind.
    o.home = m_home.filePath(QStringLiteral("home"));
    o.schemaPath = bad.fileName();
    QString error;
    EXPECT_FALSE(AccountSetCreator(o).create(&error));
    // Checked case-insensitively, since the error may name the table as x.
    EXPECT_TRUE(error.contains(QStringLiteral("x"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_FALSE(databaseExists());
    EXPECT_EQ(FilesBelow(m_home.path()), QStringList{QStringLiteral("/bad.sql")});
}

TEST_F(ServerAccountSet, TheToolTakesThePasswordFromTheEnvironmentNeverFromTheCommandLine)
{
    const QStringList base = {QStringLiteral("create"), QStringLiteral("--home"), m_home.path(), QStringLiteral("--name"),
                              QStringLiteral("工具"), QStringLiteral("--provider"), QStringLiteral("postgresql"),
                              QStringLiteral("--server"), TestDatabase::serverHost(), QStringLiteral("--port"),
                              QString::number(TestDatabase::serverPort()), QStringLiteral("--database"), m_database,
                              QStringLiteral("--user"), TestDatabase::serverUser()};
    QProcess refused;
    // A password given on the command line is refused before anything is created, and the message
    // points to PGPASSWORD.
    refused.start(QStringLiteral(ACCTSET_EXE), base + QStringList{QStringLiteral("--password"), QStringLiteral("x")});
    ASSERT_TRUE(refused.waitForFinished(60000));
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError()).contains(QStringLiteral("PGPASSWORD")));
    EXPECT_FALSE(databaseExists());

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("from-the-environment"));
    tool.setProcessEnvironment(env);
    // With the password in PGPASSWORD, --save-password writes it to login.ini. The longer wait
    // gives time to load the --demo data.
    tool.start(QStringLiteral(ACCTSET_EXE), base + QStringList{QStringLiteral("--demo"), QStringLiteral("--save-password")});
    ASSERT_TRUE(tool.waitForFinished(300000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(databaseExists());
    IniFile login;
    ASSERT_TRUE(login.load(m_home.filePath(QStringLiteral("login.ini"))));
    EXPECT_EQ(login.value(QStringLiteral("LOGIN"), QStringLiteral("PASSWORD")), QStringLiteral("from-the-environment"));
}

} // namespace

TEST_F(ServerAccountSet, AHomeFolderThatCannotTakeTheLoginLeavesAPreparedDatabaseEmptyForTheRetry)
{
    // The database is prepared empty by the administrator; login.ini cannot be written (here: a
    // folder of that name stands in the way).
    TestDatabase::serverStatement(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(m_database));
    // A folder named login.ini makes writing the login file fail after the schema step.
    ASSERT_TRUE(QDir(m_home.path()).mkdir(QStringLiteral("login.ini")));
    QString error;
    EXPECT_FALSE(AccountSetCreator(options(QStringLiteral("预建库"))).create(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("login.ini"))) << error.toStdString();
    EXPECT_TRUE(databaseExists());  // the administrator's database stays, without tables
    // The tables made in the administrator's database are removed again, leaving it empty but
    // still in place.
    EXPECT_EQ(tablesInDatabase(), 0);
    EXPECT_TRUE(FilesBelow(m_home.path()).isEmpty()) << FilesBelow(m_home.path()).join(' ').toStdString();

    // Once the folder is out of the way the same command succeeds.
    ASSERT_TRUE(QDir(m_home.path()).rmdir(QStringLiteral("login.ini")));
    // A retry on the same prepared, empty database goes through.
    EXPECT_TRUE(AccountSetCreator(options(QStringLiteral("预建库"))).create(&error)) << error.toStdString();
}

TEST_F(ServerAccountSet, EachAccountSetKeepsItsOwnLoginBesideTheSharedOne)
{
    // An older account set of the home folder logs in as another user through [LOGIN].
    {
        QFile f(m_home.filePath(QStringLiteral("login.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The existing [LOGIN] section must survive the creation of the new set.
        f.write("[LOGIN]\nUSER NAME=old_office\nPASSWORD=\n");
    }
    AccountSetCreator creator(options(QStringLiteral("新帐套")));
    QString error;
    ASSERT_TRUE(creator.create(&error)) << error.toStdString();
    IniFile login;
    ASSERT_TRUE(login.load(m_home.filePath(QStringLiteral("login.ini"))));
    EXPECT_EQ(login.value(QStringLiteral("LOGIN"), QStringLiteral("USER NAME")), QStringLiteral("old_office"));
    // The new set's login lives in its own section, "LOGIN:" followed by its data link entry.
    EXPECT_EQ(login.value(QStringLiteral("LOGIN:") + creator.dataLinkEntry(), QStringLiteral("USER NAME")),
              TestDatabase::serverUser());
}
