/*
 * Tests how data-layer failures are told apart. ConnectionWatch reports a connection name only
 * when a failing call meets a connection that is gone. An armed ConnectionLossWatcher turns such a
 * loss on its pool into one exit message and a closed main window, but only after the failing
 * calls have returned. Statement errors, constraint violations, losses on another pool and
 * failures before arming leave the window open. The last test runs a private PostgreSQL cluster
 * and stops it mid-session, so a vanished server is covered as well as a closed connection.
 */
#include "connectionwatch.h"
#include "dberror.h"
#include "fakedialogservice.h"
#include "connectionloss.h"
#include "recordset.h"
#include "sqldialect.h"
#include "testdatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Collects what the data layer reports as a lost connection while the object lives.
struct LostConnections {
    // Names are kept in report order with duplicates, so two reports for one failure would show as
    // two entries.
    QStringList names;
    LostConnections()
    {
        // The handler captures this, and the destructor clears it, so no report can reach a
        // destroyed collector.
        ConnectionWatch::setLostHandler([this](const QString &name, const QString &) { names << name; });
    }
    ~LostConnections() { ConnectionWatch::setLostHandler({}); }
};

bool WaitFor(const std::function<bool()> &condition)
{
    // Polls every 20 ms while processing events, so deferred work such as closing the window can
    // run. A final check decides the result.
    QDeadlineTimer deadline(2000);
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(20);
    return condition();
}

} // namespace

TEST(ConnectionWatch, OnlyFailuresOfAConnectionThatIsGoneAreReported)
{
    struct Case {
        const char *name;
        bool closeFirst;
        std::function<void(TVXDataSetSpool &)> run;
        bool reported;
    };
    // Two errors on an open connection must not be reported. A query, a write through an acquired
    // recordset, and starting a transaction on a closed connection must each throw DbError and
    // report the pool's connection name exactly once.
    const Case cases[] = {
        {"syntax error on an open connection", false,
         [](TVXDataSetSpool &pool) { pool.OpenQuery(QStringLiteral("SELEC nothing")); }, false},
        {"unknown table on an open connection", false,
         [](TVXDataSetSpool &pool) { pool.OpenQuery(QStringLiteral("SELECT * FROM NOSUCHTABLE")); }, false},
        {"query on a closed connection", true,
         [](TVXDataSetSpool &pool) { pool.OpenQuery(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE=?"), {QStringLiteral("x")}); }, true},
        {"row written on a closed connection", true,
         [](TVXDataSetSpool &pool) {
             Recordset *q = pool.Acquire();
             q->execute(QStringLiteral("UPDATE CONFIG SET IDVALUE=? WHERE IDTYPE=?"), {QStringLiteral("张'三"), QStringLiteral("x")});
         }, true},
        {"transaction on a closed connection", true, [](TVXDataSetSpool &pool) { Transaction t(pool); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database and collector per case keep reports from crossing between cases.
        TestDatabase db;
        LostConnections lost;
        // Closing the Qt connection makes it gone in the data layer's eyes without touching any
        // server.
        if (c.closeFirst)
            db.pool().database().close();
        EXPECT_THROW(c.run(db.pool()), DbError);
        EXPECT_EQ(lost.names, c.reported ? QStringList{db.pool().database().connectionName()} : QStringList{});
    }
}

// The rule on its own, on a plain main window: the host's modules load once per process, so the
// whole main window cannot start a second session in the same test program.
class ConnectionLossTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Returns ExecuteStatement's result, so a failure comes back as false rather than a thrown
    // DbError.
    bool update(const QString &value) { return m_db.pool().ExecuteStatement(m_update, {value, QStringLiteral("x")}); }
    // Counts only messages with the lost-connection text. Plain failure notices are counted
    // through m_dialogs.plain instead.
    QStringList lostMessages() const { return m_dialogs.messages.filter(QStringLiteral("网络通讯失败")); }

    const QString m_update = QStringLiteral("UPDATE CONFIG SET IDVALUE=? WHERE IDTYPE=?");
    TestDatabase m_db;
    FakeDialogService m_dialogs;
    QMainWindow m_window;
    // Declared last, so it is built after the pool and window it uses and destroyed before them.
    ConnectionLossWatcher m_watcher{m_db.pool(), &m_window};
};

TEST_F(ConnectionLossTest, LostConnectionIsAnnouncedOnceAfterTheFailingCallsAndClosesTheWindow)
{
    // Arming before the connection closes is what lets the following failures count as a loss.
    m_watcher.arm();
    m_db.pool().database().close();
    EXPECT_FALSE(update(QStringLiteral("a")));
    EXPECT_FALSE(update(QStringLiteral("b")));
    // The loss is recorded while the calls fail, but the message and the closing wait for the
    // event loop.
    EXPECT_TRUE(m_watcher.connectionLost());
    // Nothing more happens inside the failing calls; their callers carry on first.
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(lostMessages(), QStringList{});

    EXPECT_TRUE(WaitFor([this] { return !m_window.isVisible(); }));
    EXPECT_EQ(lostMessages(), QStringList{QStringLiteral("网络通讯失败,系统将退出")});
    // Two failing calls give one exit message but two plain failure notices, one per call.
    EXPECT_EQ(m_dialogs.plain.filter(QStringLiteral("执行失败,代码:")).size(), 2);
}

TEST_F(ConnectionLossTest, OtherFailuresKeepTheWindowOpen)
{
    struct Case {
        const char *name;
        bool armed;
        std::function<void(ConnectionLossTest &)> fail;
    };
    // The cases cover a failure before arm, an ordinary statement error on an open connection, and
    // a lost connection that belongs to a different pool.
    const Case cases[] = {
        {"not armed before the login", false, [](ConnectionLossTest &t) {
             t.m_db.pool().database().close();
             t.update(QStringLiteral("a"));
         }},
        {"ordinary statement error", true, [](ConnectionLossTest &t) {
             t.m_db.pool().ExecuteStatement(QStringLiteral("UPDATE NOSUCHTABLE SET A=?"), {1});
         }},
        {"another connection is gone", true, [](ConnectionLossTest &t) {
             TestDatabase other;
             other.pool().database().close();
             EXPECT_THROW(other.pool().OpenQuery(QStringLiteral("SELECT 1")), DbError);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.messages.clear();
        // A fresh watcher per case on the same pool and window keeps one case's state from
        // carrying over. The fixture's m_watcher is never armed in this test.
        ConnectionLossWatcher watcher(m_db.pool(), &m_window);
        if (c.armed)
            watcher.arm();
        c.fail(*this);
        // Gives any deferred announcement a turn of the event loop before the checks.
        QTest::qWait(30);
        EXPECT_FALSE(watcher.connectionLost());
        EXPECT_TRUE(m_window.isVisible());
        EXPECT_EQ(lostMessages(), QStringList{});
        // The first case closes the shared connection, so it is reopened here for later cases.
        // open() runs only when isOpen() is false.
        ASSERT_TRUE(m_db.pool().database().isOpen() || m_db.pool().database().open());
    }
}

TEST_F(ConnectionLossTest, AConstraintViolationIsAFailedStatementNotALostConnection)
{
    // A duplicate key: the SQLite driver reports it as a connection error, PostgreSQL as a
    // statement error; neither is a lost connection.
    m_watcher.arm();
    // The same key is inserted twice, so the second insert must be refused without the watcher
    // seeing a loss.
    const QString insert = QStringLiteral("INSERT INTO CONFIG(IDTYPE, IDVALUE) VALUES(?,?)");
    ASSERT_TRUE(m_db.pool().ExecuteStatement(insert, {QStringLiteral("张'三"), QStringLiteral("1")}));
    EXPECT_FALSE(m_db.pool().ExecuteStatement(insert, {QStringLiteral("张'三"), QStringLiteral("2")}));
    // Inside a transaction too (on PostgreSQL the transaction refuses every later statement).
    {
        // Both refused inserts inside the transaction still produce their own failure notice. The
        // transaction ends at the closing brace.
        Transaction t(m_db.pool());
        EXPECT_FALSE(m_db.pool().ExecuteStatement(insert, {QStringLiteral("张'三"), QStringLiteral("3")}));
        EXPECT_FALSE(m_db.pool().ExecuteStatement(insert, {QStringLiteral("张'三"), QStringLiteral("4")}));
    }
    QTest::qWait(50);
    EXPECT_FALSE(m_watcher.connectionLost());
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(lostMessages(), QStringList{});
    // Three notices come from one refused insert outside and two inside. The stored value stays
    // the first insert's 1.
    EXPECT_EQ(m_dialogs.plain.filter(QStringLiteral("执行失败,代码:")).size(), 3);
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE=?"), {QStringLiteral("张'三")}),
              QStringLiteral("1"));
}

namespace {

// A PostgreSQL server of the test's own, so that it can really be stopped: a cluster in a
// temporary folder on a free port, run by the unprivileged postgres (or nobody) user when the
// test runs as root.
class OwnPostgresServer {
public:
    // Takes the last PostgreSQL version folder in name order and initialises a cluster with trust
    // login. It then starts the cluster on a random port, trying up to ten ports in case one is
    // taken. Returns false when no server binaries exist or no attempt starts.
    bool start()
    {
        const QStringList bins = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (bins.isEmpty())
            return false;
        m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(bins.last());
        // initdb refuses to run as root, so the empty folder is handed to postgres if that user
        // exists, else to nobody. Everything below it is then created by that user.
        if (geteuid() == 0) {
            QProcess id;
            id.start(QStringLiteral("id"), {QStringLiteral("postgres")});
            id.waitForFinished();
            m_owner = id.exitCode() == 0 ? QStringLiteral("postgres") : QStringLiteral("nobody");
            QProcess::execute(QStringLiteral("chown"), {m_owner, m_dir.path()});
        }
        if (run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("paxmor"),
                                           QStringLiteral("--auth=trust"), QStringLiteral("--no-locale"), QStringLiteral("--no-sync")}) != 0)
            return false;
        for (int attempt = 0; attempt < 10; ++attempt) {
            // bounded(40000) yields 0 to 39999, so ports fall between 20000 and 59999.
            m_port = 20000 + int(QRandomGenerator::global()->bounded(40000));
            // -k puts the server's Unix socket in the temporary folder, and listen_addresses
            // limits TCP to the loopback address the test connects to.
            const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(m_port).arg(m_dir.path());
            if (run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("log")),
                                               QStringLiteral("-w"), QStringLiteral("-o"), options, QStringLiteral("start")}) == 0)
                return true;
        }
        return false;
    }
    void stop()
    {
        // Immediate mode drops the server without a clean shutdown, so open client connections see
        // it vanish. The exit code is ignored, so the destructor's second stop just fails quietly.
        run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("immediate"),
                                       QStringLiteral("-w"), QStringLiteral("stop")});
    }
    ~OwnPostgresServer() { stop(); }
    int port() const { return m_port; }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    // Runs a binary from the chosen version folder, through runuser as the owner when one was set.
    // Waits up to two minutes and returns the exit code, or -1 when the process did not exit
    // normally.
    int run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (m_owner.isEmpty())
            p.start(m_bin + program, arguments);
        else
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), m_owner, QStringLiteral("--"), m_bin + program} + arguments);
        p.waitForFinished(120000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_owner;
    int m_port = 0;
};

} // namespace

TEST(ConnectionLossOnAServer, AServerThatStopsIsALostConnectionAndEndsTheSession)
{
    if (!TestDatabase::onPostgres())
        GTEST_SKIP() << "needs a PostgreSQL server of its own";
    OwnPostgresServer server;
    ASSERT_TRUE(server.start());
    {
        // Opened inside a block so every QSqlDatabase handle is gone before removeDatabase below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("own-server"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(server.port());
        db.setUserName(QStringLiteral("paxmor"));
        db.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        TVXDataSetSpool pool(db, SqlDialect::create(SqlDialect::PostgreSQL));
        FakeDialogService dialogs;
        QMainWindow window;
        window.show();
        ConnectionLossWatcher watcher(pool, &window);
        watcher.arm();
        // Created through a plain QSqlQuery, outside the pool, so neither dialogs nor the watcher
        // are involved.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (A TEXT PRIMARY KEY)")));
        ASSERT_TRUE(pool.ExecuteStatement(QStringLiteral("INSERT INTO T VALUES(?)"), {QStringLiteral("a")}));
        // A refused statement first: the server is there, nothing ends.
        EXPECT_FALSE(pool.ExecuteStatement(QStringLiteral("INSERT INTO T VALUES(?)"), {QStringLiteral("a")}));
        QTest::qWait(50);
        EXPECT_FALSE(watcher.connectionLost());

        // After the stop, the next insert meets a server that is gone. The watcher must count that
        // as a loss, close the window and show one exit message.
        server.stop();
        EXPECT_FALSE(pool.ExecuteStatement(QStringLiteral("INSERT INTO T VALUES(?)"), {QStringLiteral("b")}));
        EXPECT_TRUE(watcher.connectionLost());
        EXPECT_TRUE(WaitFor([&window] { return !window.isVisible(); }));
        EXPECT_EQ(dialogs.messages.filter(QStringLiteral("网络通讯失败")), QStringList{QStringLiteral("网络通讯失败,系统将退出")});
    }
    QSqlDatabase::removeDatabase(QStringLiteral("own-server"));
}
