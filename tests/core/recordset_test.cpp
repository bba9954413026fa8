/*
 * Exercises Recordset against a TestDatabase, opening it with openTable (a table plus a filter
 * with bound values) or open (raw SQL), then reading, moving and writing back through edit or
 * append, setValue and post. The tests show several rules. Values with quotes or Chinese text
 * travel as bound values. Field names match in any case. A table with no key is updated by
 * matching the row's original values. Date-times are written as text.
 */
#include "dberror.h"
#include "recordset.h"
#include "sqldialect.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

TEST(Recordset, EmptyResultInEditStateInsertsThenUpdatesByKey)
{
    TestDatabase t;
    Recordset rs(t.db(), &t.pool().dialect());
    rs.openTable(QStringLiteral("CONFIG"), QStringLiteral("IDTYPE=?"), {QStringLiteral("O'Brien")});
    EXPECT_TRUE(rs.isEmpty());
    // On an empty result, edit() switches to Insert rather than Edit, so post() adds the row.
    rs.edit();
    EXPECT_EQ(rs.state(), Recordset::Insert);
    rs.setValue(QStringLiteral("IDTYPE"), QStringLiteral("O'Brien"));
    // The lower-case name reaches the IDVALUE column, because field names ignore case.
    rs.setValue(QStringLiteral("idvalue"), QStringLiteral("张'三"));
    rs.post();
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE='O''Brien'")), QStringLiteral("张'三"));

    rs.openTable(QStringLiteral("CONFIG"), QStringLiteral("IDTYPE=?"), {QStringLiteral("O'Brien")});
    ASSERT_EQ(rs.recordCount(), 1);
    rs.edit();
    EXPECT_EQ(rs.state(), Recordset::Edit);
    rs.setValue(QStringLiteral("IDVALUE"), QStringLiteral("new"));
    rs.post();
    // One row in total shows that the second post updated the existing row instead of inserting
    // another.
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")), QStringLiteral("1"));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT IDVALUE FROM CONFIG")), QStringLiteral("new"));
}

TEST(Recordset, UpdatesTableWithoutKeyByOriginalValuesIncludingNulls)
{
    TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE NOKEY(a TEXT, b TEXT)"));
    t.exec(QStringLiteral("INSERT INTO NOKEY VALUES('x', NULL)"));
    t.exec(QStringLiteral("INSERT INTO NOKEY VALUES('y', NULL)"));
    Recordset rs(t.db(), &t.pool().dialect());
    rs.openTable(QStringLiteral("NOKEY"), QStringLiteral("a=?"), {QStringLiteral("x")});
    rs.edit();
    rs.setValue(QStringLiteral("b"), QStringLiteral("1"));
    // With no key, the update has to match a='x' and the original NULL of b together; the check
    // below shows that the 'y' row, whose b is also NULL, kept its NULL.
    rs.post();
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT b FROM NOKEY WHERE a='x'")), QStringLiteral("1"));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COALESCE(b,'null') FROM NOKEY WHERE a='y'")), QStringLiteral("null"));
}

TEST(Recordset, MovesAndReadsByNameWithNullAsEmpty)
{
    TestDatabase t;
    Recordset rs(t.db(), &t.pool().dialect());
    rs.open(QStringLiteral("SELECT 1 AS n, NULL AS z, 'a' AS s UNION ALL SELECT 2, 3.5, 'b'"));
    EXPECT_EQ(rs.recordCount(), 2);
    // A NULL reads as an empty QString, and "Z" finds the column z.
    EXPECT_EQ(rs.text(QStringLiteral("Z")), QString());
    rs.next();
    EXPECT_EQ(rs.text(QStringLiteral("z")), QStringLiteral("3.5"));
    rs.next();
    // The second next() steps past the last of the two rows.
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(QStringLiteral("nope")), DbError);
    EXPECT_THROW(rs.open(QStringLiteral("SELECT * FROM NO_SUCH")), DbError);
}

TEST(Recordset, DateTimesAreStoredAsIsoText)
{
    TestDatabase t;
    Recordset rs(t.db(), &t.pool().dialect());
    rs.openTable(QStringLiteral("LOG"), QStringLiteral("编号=?"), {1});
    rs.append();
    rs.setValue(QStringLiteral("编号"), 1);
    rs.setValue(QStringLiteral("时间"), QDateTime(QDate(2005, 3, 15), QTime(8, 5, 9, 500)));
    rs.post();
    // The 500 ms are dropped rather than rounded, so the time reads 08:05:09 and not 08:05:10.
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT 时间 FROM LOG")), QStringLiteral("2005-03-15 08:05:09"));
}
