/*
 * Tests helpers that run a query through the pool and return one answer, delete rows by one
 * column's value, and build date ranges for periods and months. The single-value helpers turn
 * errors into false or empty text, show no dialog, and leave no borrowed query claimed. DeleteRows
 * reports its failure through the dialog service.
 */
#include "fakedialogservice.h"
#include "queryhelpers.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

TEST(QueryHelpers, SingleValuesNeverReport)
{
    TestDatabase t;
    FakeDialogService dialogs;
    t.exec(QStringLiteral("INSERT INTO CONFIG VALUES(?,?)"), {QStringLiteral("张'三"), QStringLiteral("v")});
    EXPECT_TRUE(RecordExists(t.pool(), QStringLiteral("SELECT * FROM CONFIG WHERE IDTYPE=?"), {QStringLiteral("张'三")}));
    EXPECT_FALSE(RecordExists(t.pool(), QStringLiteral("SELECT * FROM CONFIG WHERE IDTYPE=?"), {QStringLiteral("x")}));
    // A broken statement reads as "no record", not as an error.
    EXPECT_FALSE(RecordExists(t.pool(), QStringLiteral("SELEC broken")));
    EXPECT_EQ(QueryFirstText(t.pool(), QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE='none'")), QString());
    EXPECT_EQ(QueryFirstText(t.pool(), QStringLiteral("SELECT broken FROM")), QString());
    EXPECT_EQ(QueryFieldText(t.pool(), QStringLiteral("IDVALUE"), QStringLiteral("SELECT * FROM CONFIG")), QStringLiteral("v"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Each pooled query must be free again afterwards, including those used by the failing calls.
    for (int i = 0; i < t.pool().size(); ++i)
        EXPECT_EQ(t.pool().at(i)->tag, 0) << "query " << i << " left in use";
}

TEST(QueryHelpers, DeleteRowsBindsTheValue)
{
    TestDatabase t;
    FakeDialogService dialogs;
    t.exec(QStringLiteral("INSERT INTO CONFIG VALUES('O''Brien','1'),('x','2')"));
    // The value is bound as a parameter, so text with a quote matches the row inserted above
    // through a doubled-quote literal.
    EXPECT_TRUE(DeleteRows(t.pool(), QStringLiteral("CONFIG"), QStringLiteral("IDTYPE"), QStringLiteral("O'Brien")));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")), QStringLiteral("1"));
    // A missing table gives false and exactly one plain message.
    EXPECT_FALSE(DeleteRows(t.pool(), QStringLiteral("NO_TABLE"), QStringLiteral("a"), 1));
    EXPECT_EQ(dialogs.plain.size(), 1);
}

TEST(DateRanges, PeriodsAndMonths)
{
    const auto text = [](const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); };
    // The fields are year, closing day and month, in that order. Year 2005, day 25, month 1 runs
    // from 2004-12-26 through 2005-01-25 23:59:59.999. Day 0 gives the whole calendar month, and a
    // closing day past month end stops at the month's last day.
    const struct { int year, day, month; const char *from, *to; } cases[] = {
        {2005, 25, 1, "2004-12-26 00:00:00.000", "2005-01-25 23:59:59.999"},
        {2005, 30, 2, "2005-02-01 00:00:00.000", "2005-02-28 23:59:59.999"},
        {2004, 0, 2, "2004-02-01 00:00:00.000", "2004-02-29 23:59:59.999"},
        {2005, 28, 3, "2005-03-01 00:00:00.000", "2005-03-28 23:59:59.999"},  // February has only 28 days
        {2005, 29, 2, "2005-01-30 00:00:00.000", "2005-02-28 23:59:59.999"},  // closing day past month end
    };
    for (const auto &c : cases) {
        QDateTime from, to;
        PeriodRange(from, to, c.year, c.day, c.month);
        EXPECT_EQ(text(from), QString::fromLatin1(c.from)) << c.year << "/" << c.month << " day " << c.day;
        EXPECT_EQ(text(to), QString::fromLatin1(c.to)) << c.year << "/" << c.month << " day " << c.day;
    }
    QDateTime from, to;
    // MonthRangeOf reads a date string and gives its calendar month, ending one millisecond before
    // the next month starts.
    MonthRangeOf(QStringLiteral("2024-03-15"), from, to);
    EXPECT_EQ(text(from), QStringLiteral("2024-03-01 00:00:00.000"));
    EXPECT_EQ(text(to), QStringLiteral("2024-03-31 23:59:59.999"));
}

TEST(DateRanges, DateLiteralComparesAsTimeOrderInSqlite)
{
    TestDatabase t;
    t.exec(QStringLiteral("INSERT INTO LOG(编号,时间) VALUES(1,'2005-01-25 10:00:00'),(2,'2005-01-26 00:00:00')"));
    // Six days before the end of January 2005 falls on the 25th. The literal from
    // MakeDateTimeString must compare in time order in SQLite, so only the 10:00 row on the 25th
    // is counted.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM LOG WHERE 时间 <= ")
        + MakeDateTimeString(t.pool(), EndOfMonth(2005, 1).addDays(-6));
    EXPECT_EQ(t.scalar(sql), QStringLiteral("1"));
}
