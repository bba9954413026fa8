/*
 * Tests TVXDataSetSpool, a growing pool of Recordset queries marked busy through their tag field.
 * OpenQuery claims a query and sets its tag to InUse, Release sets it back to 0, and the pool
 * never shrinks. A failing open must free its query. ExecuteStatement and ReopenQuery report
 * errors through the dialog service and return false, and Transaction rolls back unless committed.
 */
#include "datasetspool.h"
#include "dberror.h"
#include "fakedialogservice.h"
#include "sqldialect.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

TEST(DataSetSpool, NestedUsersGetDifferentQueriesAndTheFirstIsReused)
{
    TestDatabase t;
    auto &pool = t.pool();
    // b is opened while a is still held, so nested users must get different queries.
    Recordset *a = pool.OpenQuery(QStringLiteral("SELECT 1"));
    Recordset *b = pool.OpenQuery(QStringLiteral("SELECT 2"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->tag, TVXDataSetSpool::InUse);
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(a->tag, 0);
    // After both are released, Acquire hands back a again, and the pool keeps both queries.
    EXPECT_EQ(pool.Acquire(), a);
    EXPECT_EQ(pool.size(), 2);  // never shrinks
}

TEST(DataSetSpool, EmptyStatementReturnsUnopenedQueryStillInUse)
{
    TestDatabase t;
    // An empty statement leaves the query unopened but still claimed, so the caller must still
    // release it.
    Recordset *q = t.pool().OpenQuery(QString());
    EXPECT_FALSE(q->isOpen());
    EXPECT_EQ(q->tag, TVXDataSetSpool::InUse);
    EXPECT_NE(t.pool().Acquire(), q);
}

namespace {
// Counts the queries whose tag marks them as in use.
int inUse(const TVXDataSetSpool &pool)
{
    int n = 0;
    for (int i = 0; i < pool.size(); ++i)
        n += pool.at(i)->tag == TVXDataSetSpool::InUse;
    return n;
}
} // namespace

TEST(DataSetSpool, FailingOpenQueryReleasesItsQuery)
{
    TestDatabase t;
    auto &pool = t.pool();
    // One query is held and a second one freed. The failures below must reuse the free query
    // without growing the pool or leaving it claimed.
    Recordset *held = pool.OpenQuery(QStringLiteral("SELECT 1"));  // stays in use throughout
    pool.Release(pool.OpenQuery(QStringLiteral("SELECT 2")));
    const int sizeBefore = pool.size();
    ASSERT_EQ(inUse(pool), 1);

    for (const char *sql : {"SELECT FROM", "SELECT * FROM NO_SUCH_TABLE", "SELECT NO_SUCH_COLUMN FROM CONFIG"})
        EXPECT_THROW(pool.OpenQuery(QString::fromUtf8(sql)), DbError) << sql;
    // PooledQuery fails in the same way and also leaves nothing claimed.
    EXPECT_THROW(PooledQuery(pool, QStringLiteral("SELECT FROM")), DbError);
    EXPECT_EQ(pool.size(), sizeBefore);
    EXPECT_EQ(inUse(pool), 1);

    // The failed query object is free and works for the next statement; nesting still works.
    Recordset *next = pool.OpenQuery(QStringLiteral("SELECT 3 AS a"));
    EXPECT_NE(next, held);
    EXPECT_EQ(next->text(QStringLiteral("A")).toStdString(), "3");
    EXPECT_EQ(held->tag, TVXDataSetSpool::InUse);
    EXPECT_EQ(pool.size(), sizeBefore);
}

TEST(DataSetSpool, ReleaseOfForeignQueryChangesNothing)
{
    TestDatabase t;
    // This recordset was never handed out by the pool, so Release must leave its tag and its open
    // state alone.
    Recordset foreign(t.db(), &t.pool().dialect());
    foreign.open(QStringLiteral("SELECT 1"));
    foreign.tag = 7;
    t.pool().Release(&foreign);
    EXPECT_EQ(foreign.tag, 7);
    EXPECT_TRUE(foreign.isOpen());
}

TEST(DataSetSpool, ExecuteStatementReportsFailureAndReleases)
{
    TestDatabase t;
    // FakeDialogService collects the messages shown while it lives. A failed statement yields one
    // plain message that starts with the failure-code text, and the query it used is free again.
    FakeDialogService dialogs;
    EXPECT_FALSE(t.pool().ExecuteStatement(QStringLiteral("UPDATE NO_SUCH_TABLE SET a=1")));
    ASSERT_EQ(dialogs.plain.size(), 1);
    EXPECT_TRUE(dialogs.plain[0].startsWith(QStringLiteral("执行失败,代码:")));
    EXPECT_EQ(t.pool().at(0)->tag, 0);
    // The values are bound as parameters, so their quotes reach the table unchanged.
    EXPECT_TRUE(t.pool().ExecuteStatement(QStringLiteral("INSERT INTO CONFIG(IDTYPE,IDVALUE) VALUES(?,?)"),
                                          {QStringLiteral("O'Brien"), QStringLiteral("张'三")}));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE=?"), {QStringLiteral("O'Brien")}),
              QStringLiteral("张'三"));
}

TEST(DataSetSpool, ReopenQueryKeepsTheQueryOnError)
{
    TestDatabase t;
    FakeDialogService dialogs;
    Recordset *q = t.pool().OpenQuery(QStringLiteral("SELECT 1 AS a"));
    EXPECT_TRUE(t.pool().ReopenQuery(q, QStringLiteral("SELECT 2 AS a")));
    EXPECT_EQ(q->text(QStringLiteral("A")), QStringLiteral("2"));
    // A failed reopen leaves the query claimed by its caller and shows one message.
    EXPECT_FALSE(t.pool().ReopenQuery(q, QStringLiteral("SELECT FROM")));
    EXPECT_EQ(q->tag, TVXDataSetSpool::InUse);
    EXPECT_EQ(dialogs.plain.size(), 1);
}

TEST(Transaction, RollsBackUnlessCommitted)
{
    TestDatabase t;
    {
        // Leaving the scope without commit rolls the insert back.
        Transaction tx(t.pool());
        t.exec(QStringLiteral("INSERT INTO CONFIG VALUES('a','1')"));
    }
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")), QStringLiteral("0"));
    {
        Transaction tx(t.pool());
        t.exec(QStringLiteral("INSERT INTO CONFIG VALUES('a','1')"));
        tx.commit();
    }
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")), QStringLiteral("1"));
}
