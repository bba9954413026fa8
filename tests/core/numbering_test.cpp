/*
 * Tests bill numbering against a TESTBILL table in a TestDatabase. A DJBHRULE row gives the prefix
 * and the widths of year, month, day and serial. NewBillNumber builds the stem from the prefix and
 * the date, then continues from the highest stored serial of that stem. NumberGeneratedAtSave
 * reads the rule's save flag. StoreWithNewBillNumber runs a store callback and retries with a
 * fresh number after a primary-key clash, but gives up on other errors.
 */
#include "dberror.h"
#include "datasetspool.h"
#include "numbering.h"
#include "recordset.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {

// A bill table of our own so the rules can be exercised apart from the real bills.
struct NumberingFixture : ::testing::Test {
    TestDatabase t;
    // The target gives the bill name that the rule rows are keyed by, the table, and its number
    // column.
    BillNumberTarget bill{QStringLiteral("测试单"), QStringLiteral("TESTBILL"), QStringLiteral("单号")};

    void SetUp() override { t.exec(QStringLiteral("CREATE TABLE TESTBILL(单号 TEXT PRIMARY KEY)")); }
    // Clears any earlier rule so that each call leaves exactly one rule row; the widths are bound
    // as text.
    void rule(const QString &prefix, int y, int m, int d, int n)
    {
        t.exec(QStringLiteral("DELETE FROM DJBHRULE"));
        t.exec(QStringLiteral("INSERT INTO DJBHRULE(单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数) VALUES(?,?,?,?,?,?)"),
               {bill.BillName, prefix, QString::number(y), QString::number(m), QString::number(d), QString::number(n)});
    }
    void store(const QString &number) { t.exec(QStringLiteral("INSERT INTO TESTBILL VALUES(?)"), {number}); }
    // The time of day is fixed at 09:00, so only the date shapes the stem.
    QString next(const QDate &date) { return NewBillNumber(t.pool(), bill, QDateTime(date, QTime(9, 0))); }
};

} // namespace

TEST_F(NumberingFixture, ContinuesFromTheHighestNumberOfTheSameStem)
{
    // Two-digit year and month, no day and a three-digit serial give the stem XS0503 for March
    // 2005. A stored number longer than stem plus serial is skipped, so the next is 003. April has
    // a new stem and starts at 001.
    rule(QStringLiteral("XS"), 2, 2, 0, 3);
    store(QStringLiteral("XS0503001"));
    store(QStringLiteral("XS0503002"));
    store(QStringLiteral("XS0503002A"));  // longer than the pattern: ignored
    EXPECT_EQ(next(QDate(2005, 3, 15)), QStringLiteral("XS0503003"));
    EXPECT_EQ(next(QDate(2005, 4, 1)), QStringLiteral("XS0504001"));
}

TEST_F(NumberingFixture, DatePartsByLetterCount)
{
    const QDate date(2005, 3, 5);
    // Each width takes that many trailing digits: year width 2 gives 05 and width 4 gives 2005,
    // while month and day width 1 give 3 and 5.
    const struct { int y, m, d, n; const char *number; } cases[] = {
        {2, 2, 2, 3, "XS050305001"}, {4, 2, 0, 4, "XS2005030001"}, {0, 1, 1, 2, "XS3501"}, {0, 0, 0, 5, "XS00001"},
    };
    for (const auto &c : cases) {
        rule(QStringLiteral("XS"), c.y, c.m, c.d, c.n);
        EXPECT_EQ(next(date), QString::fromLatin1(c.number));
    }
}

TEST_F(NumberingFixture, ASerialPastItsWidthStillFollowsTheHighestStoredSerial)
{
    // A serial that outgrows its width keeps counting by value. B999 leads to B1000 and then
    // B1001, and the padded B0998 does not lower the maximum.
    rule(QStringLiteral("A"), 0, 0, 0, 0);
    store(QStringLiteral("A1"));
    EXPECT_EQ(next(QDate(2005, 1, 1)), QStringLiteral("A2"));  // width 0: every serial is past it
    rule(QStringLiteral("B"), 0, 0, 0, 3);
    store(QStringLiteral("B999"));
    EXPECT_EQ(next(QDate(2005, 1, 1)), QStringLiteral("B1000"));
    store(QStringLiteral("B1000"));
    EXPECT_EQ(next(QDate(2005, 1, 1)), QStringLiteral("B1001"));
    store(QStringLiteral("B1001X"));  // not a serial of digits: ignored
    store(QStringLiteral("B0998"));   // a serial of the stem with a leading zero counts by its value
    EXPECT_EQ(next(QDate(2005, 1, 1)), QStringLiteral("B1001"));
    store(QStringLiteral("B12000"));
    EXPECT_EQ(next(QDate(2005, 1, 1)), QStringLiteral("B12001"));
    rule(QStringLiteral("SK"), 2, 2, 0, 4);
    // SK261210000 is stem SK2612 with the five-digit serial 10000, which beats 9999, so the next
    // number is SK261210001.
    store(QStringLiteral("SK26129999"));
    store(QStringLiteral("SK261210000"));
    EXPECT_EQ(next(QDate(2026, 12, 13)), QStringLiteral("SK261210001"));
    EXPECT_EQ(next(QDate(2027, 1, 2)), QStringLiteral("SK27010001"));  // another stem starts afresh
}

TEST_F(NumberingFixture, NoRuleGivesEmptyAndBadSerialThrows)
{
    // Without a rule, NewBillNumber returns an empty string.
    EXPECT_EQ(next(QDate(2005, 1, 1)), QString());
    rule(QStringLiteral("C'"), 0, 0, 0, 2);  // a quote in the prefix is just text
    store(QStringLiteral("C'01"));
    EXPECT_EQ(next(QDate(2005, 1, 1)), QStringLiteral("C'02"));
    // C'x9 is exactly stem plus serial width long but its serial is not digits. Unlike the longer
    // B1001X, it raises ConversionError instead of being skipped.
    store(QStringLiteral("C'x9"));
    EXPECT_THROW(next(QDate(2005, 1, 1)), ConversionError);
}

TEST_F(NumberingFixture, GeneratedAtSaveMark)
{
    rule(QStringLiteral("X"), 0, 0, 0, 3);
    EXPECT_FALSE(NumberGeneratedAtSave(t.pool(), bill.BillName));
    // Setting the rule's 保存时生成 column to '1' turns the flag on.
    t.exec(QStringLiteral("UPDATE DJBHRULE SET 保存时生成='1'"));
    EXPECT_TRUE(NumberGeneratedAtSave(t.pool(), bill.BillName));
}

TEST_F(NumberingFixture, StoreTriesAgainAfterAKeyViolationWithoutKeepingTheRefusedAttempt)
{
    // The first attempt inserts 'taken' before its own insert, so its second insert of 'taken'
    // breaks the primary key. StoreWithNewBillNumber must undo only that attempt, keep the earlier
    // TESTLINE row inside the open transaction, and call again.
    rule(QStringLiteral("N"), 0, 0, 0, 3);
    t.exec(QStringLiteral("CREATE TABLE TESTLINE(单号 TEXT)"));
    Transaction transaction(t.pool());
    t.exec(QStringLiteral("INSERT INTO TESTLINE VALUES('before')"));  // earlier work of the same save
    QStringList offered;
    const QString stored = StoreWithNewBillNumber(t.pool(), bill, [&](const QString &number) {
        offered << number;
        Recordset rs(t.db(), &t.pool().dialect());
        rs.execute(QStringLiteral("INSERT INTO TESTLINE VALUES(?)"), {number});
        if (offered.size() == 1)  // as when another station stored the number first
            rs.execute(QStringLiteral("INSERT INTO TESTBILL VALUES('taken')"));
        rs.execute(QStringLiteral("INSERT INTO TESTBILL VALUES(?)"), {offered.size() == 1 ? QStringLiteral("taken") : number});
    });
    transaction.commit();
    // N001 is offered twice because the undone attempt left no serial of the stem stored.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("N001"), QStringLiteral("N001")}));
    EXPECT_EQ(stored, QStringLiteral("N001"));
    // The refused attempt left nothing; the work before it and the stored bill are kept.
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM TESTLINE")), QStringLiteral("2"));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM TESTBILL")), QStringLiteral("1"));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT 单号 FROM TESTBILL")), QStringLiteral("N001"));
}

TEST_F(NumberingFixture, StoreGivesUpOnOtherFailuresAndWithoutARule)
{
    Transaction transaction(t.pool());
    // With no rule there is no number to offer, and a DbError is thrown.
    EXPECT_THROW(StoreWithNewBillNumber(t.pool(), bill, [](const QString &) {}), DbError);  // no rule
    rule(QStringLiteral("N"), 0, 0, 0, 3);
    int calls = 0;
    // A failure other than a key violation is passed on after a single call.
    EXPECT_THROW(StoreWithNewBillNumber(t.pool(), bill,
                                        [&](const QString &) {
                                            ++calls;
                                            Recordset(t.db(), &t.pool().dialect()).execute(QStringLiteral("INSERT INTO NO_SUCH VALUES(1)"));
                                        }),
                 DbError);
    EXPECT_EQ(calls, 1);
    // The transaction is still usable after the refused attempt.
    store(QStringLiteral("N001"));
    transaction.commit();
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM TESTBILL")), QStringLiteral("1"));
}
