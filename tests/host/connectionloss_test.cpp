#include "connectionwatch.h"
#include "dberror.h"
#include "fakedialogservice.h"
#include "connectionloss.h"
#include "recordset.h"
#include "testdatabase.h"

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Collects what the data layer reports as a lost connection while the object lives.
struct LostConnections {
    QStringList names;
    LostConnections()
    {
        ConnectionWatch::setLostHandler([this](const QString &name, const QString &) { names << name; });
    }
    ~LostConnections() { ConnectionWatch::setLostHandler({}); }
};

bool WaitFor(const std::function<bool()> &condition)
{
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
        TestDatabase db;
        LostConnections lost;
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

    bool update(const QString &value) { return m_db.pool().ExecuteStatement(m_update, {value, QStringLiteral("x")}); }
    QStringList lostMessages() const { return m_dialogs.messages.filter(QStringLiteral("网络通讯失败")); }

    const QString m_update = QStringLiteral("UPDATE CONFIG SET IDVALUE=? WHERE IDTYPE=?");
    TestDatabase m_db;
    FakeDialogService m_dialogs;
    QMainWindow m_window;
    ConnectionLossWatcher m_watcher{m_db.pool(), &m_window};
};

TEST_F(ConnectionLossTest, LostConnectionIsAnnouncedOnceAfterTheFailingCallsAndClosesTheWindow)
{
    m_watcher.arm();
    m_db.pool().database().close();
    EXPECT_FALSE(update(QStringLiteral("a")));
    EXPECT_FALSE(update(QStringLiteral("b")));
    EXPECT_TRUE(m_watcher.connectionLost());
    // Nothing more happens inside the failing calls; their callers carry on first.
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(lostMessages(), QStringList{});

    EXPECT_TRUE(WaitFor([this] { return !m_window.isVisible(); }));
    EXPECT_EQ(lostMessages(), QStringList{QStringLiteral("网络通讯失败,系统将退出")});
    EXPECT_EQ(m_dialogs.plain.filter(QStringLiteral("执行失败,代码:")).size(), 2);
}

TEST_F(ConnectionLossTest, OtherFailuresKeepTheWindowOpen)
{
    struct Case {
        const char *name;
        bool armed;
        std::function<void(ConnectionLossTest &)> fail;
    };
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
        ConnectionLossWatcher watcher(m_db.pool(), &m_window);
        if (c.armed)
            watcher.arm();
        c.fail(*this);
        QTest::qWait(30);
        EXPECT_FALSE(watcher.connectionLost());
        EXPECT_TRUE(m_window.isVisible());
        EXPECT_EQ(lostMessages(), QStringList{});
        ASSERT_TRUE(m_db.pool().database().isOpen() || m_db.pool().database().open());
    }
}
