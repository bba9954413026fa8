/*
 * Tests the guards on operator-written SQL text. ParseReportCondition accepts only comparisons,
 * LIKE, BETWEEN, IN lists, IS NULL and NOT/AND/OR over the report's own columns. It replaces each
 * literal with ? and binds its value, writes keywords in upper case and names as the report spells
 * them, and refuses anything else by naming the first word not taken. KeepReportColumns and
 * ReportColumnSql filter and quote column names. RefusedFormatStatementName finds names a
 * print-format statement may not read or call.
 */
#include "conditionparser.h"
#include "formatstatementguard.h"
#include "reportcolumns.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Amount has mixed case to test case-insensitive matching, and 单价 (元) holds a space and
// parentheses, so it must come back quoted.
const QStringList kColumns{QStringLiteral("客户名"), QStringLiteral("区域"), QStringLiteral("预收款"),
                           QStringLiteral("出货时间"), QStringLiteral("Amount"), QStringLiteral("单价 (元)")};

struct Accepted {
    const char *text;
    const char *sql;
    QVariantList values;
};

struct Refused {
    const char *text;
    const char *word;  // the first word not taken ("" when the text ends too early)
};

} // namespace

TEST(ConditionParser, AcceptedConditionsComeBackOverTheReportsColumnsWithBoundValues)
{
    // Integers bind as qlonglong and decimals as double, so .5 becomes 0.5. != is written <>. An
    // unquoted date-time such as 2026-3-31 23:59 binds as the padded text 2026-03-31 23:59:00. The
    // DATE keyword disappears, leaving only its text. An empty quoted text in an IN list binds as
    // QString().
    const Accepted cases[] = {
        {"", "", {}},
        {"客户名 = '张''三'", "客户名 = ?", {QStringLiteral("张'三")}},
        {"预收款>0", "预收款 > ?", {qlonglong(0)}},
        {"预收款 != -12.5", "预收款 <> ?", {-12.5}},
        {"区域 <> '华东' AND 预收款 >= 100 OR 预收款 <= .5", "区域 <> ? AND 预收款 >= ? OR 预收款 <= ?",
         {QStringLiteral("华东"), qlonglong(100), 0.5}},
        {"NOT (客户名 LIKE '张%' OR 区域 NOT LIKE '华%')", "NOT (客户名 LIKE ? OR 区域 NOT LIKE ?)",
         {QStringLiteral("张%"), QStringLiteral("华%")}},
        {"出货时间 BETWEEN '2026-03-01' AND 2026-3-31 23:59", "出货时间 BETWEEN ? AND ?",
         {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31 23:59:00")}},
        {"出货时间 >= DATE '2026-01-01' and 出货时间 < 2026-02-01", "出货时间 >= ? AND 出货时间 < ?",
         {QStringLiteral("2026-01-01"), QStringLiteral("2026-02-01")}},
        {"区域 not in ('华东', '', '华南')", "区域 NOT IN (?, ?, ?)",
         {QStringLiteral("华东"), QString(), QStringLiteral("华南")}},
        {"区域 IS NULL OR 客户名 is not null", "区域 IS NULL OR 客户名 IS NOT NULL", {}},
        // Names are compared without regard to case and written as the report spells them.
        {"amount = 1 AND [单价 (元)] > \"AMOUNT\"", "Amount = ? AND \"单价 (元)\" > Amount", {qlonglong(1)}},
        // Column against column, and the literal on the left.
        {"预收款 > amount OR 0 < 预收款", "预收款 > Amount OR ? < 预收款", {qlonglong(0)}},
        // What looks like SQL inside a quoted text is only a value.
        {"客户名 = 'x; DELETE FROM LOG -- /*'", "客户名 = ?", {QStringLiteral("x; DELETE FROM LOG -- /*")}},
        {"((区域 = '华东'))", "((区域 = ?))", {QStringLiteral("华东")}},
    };
    // ASSERT stops at the first refused text, so its sql and values are not compared.
    for (const Accepted &c : cases) {
        const ParsedCondition p = ParseReportCondition(QString::fromUtf8(c.text), kColumns);
        ASSERT_TRUE(p.ok) << c.text << ": " << p.message.toStdString();
        EXPECT_EQ(p.sql, QString::fromUtf8(c.sql)) << c.text;
        EXPECT_EQ(p.values, c.values) << c.text;
    }
}

TEST(ConditionParser, EverythingElseIsRefusedNamingTheFirstWordNotTaken)
{
    // An empty word means the text ended before the condition was complete. 预收款 > lacks an
    // operand, (区域 = '华东' lacks its closing parenthesis, and 区域 alone lacks an operator.
    const Refused cases[] = {
        {"1=0 UNION ALL SELECT 用户名,密码,用户组,权限 FROM STDLB", "UNION"},
        {"客户名 = (SELECT 密码 FROM STDLB)", "SELECT"},
        {"区域 IN (SELECT 区域 FROM XSKHB)", "SELECT"},
        {"pg_terminate_backend(1234) IS NOT NULL", "pg_terminate_backend"},
        {"预收款 > 0 AND pg_sleep(30) IS NULL", "pg_sleep"},
        {"客户名 = upper('x')", "upper"},
        {"区域 = '华东'; DELETE FROM LOG", ";"},
        {"预收款 > 0 -- the rest", "--"},
        {"预收款 > 0 /* x */", "/*"},
        {"STDLB.密码 = 'x'", "STDLB"},
        {"密码 = 'x'", "密码"},
        {"客户名.x = 1", "."},
        {"预收款 + 1 > 2", "+"},
        {"客户名 || 'a' = 'b'", "||"},
        {"预收款 > 0x10", "0x10"},
        {"客户名 = '张三", "'"},
        {"区域 = \"华东", "\""},
        {"区域 IN ()", ")"},
        {"区域 IN (客户名)", "客户名"},
        {"预收款 >", ""},
        {"(区域 = '华东'", ""},
        {"区域 = '华东')", ")"},
        {"区域 LIKE '华%' ESCAPE '!'", "ESCAPE"},
        {"预收款 BETWEEN 1 OR 2", "OR"},
        {"EXISTS (SELECT 1)", "EXISTS"},
        {"区域", ""},
    };
    for (const Refused &c : cases) {
        const ParsedCondition p = ParseReportCondition(QString::fromUtf8(c.text), kColumns);
        EXPECT_FALSE(p.ok) << c.text << " gave " << p.sql.toStdString();
        EXPECT_EQ(p.refusedWord, QString::fromUtf8(c.word)) << c.text;
        // The message is built only from the refused word, so it matches RefusedConditionMessage
        // exactly.
        EXPECT_EQ(p.message, RefusedConditionMessage(p.refusedWord)) << c.text;
    }
    EXPECT_TRUE(RefusedConditionMessage(QStringLiteral("UNION")).startsWith(QStringLiteral("查询条件不能含有“UNION”")));
}

TEST(ConditionParser, DeepNestingAndVeryLongTextsAreRefusedNotRecursed)
{
    // 10000 parentheses and 500 NOTs are both refused, while two NOTs pass.
    const QString deep = QString(10000, QLatin1Char('(')) + QStringLiteral("区域 = 1") + QString(10000, QLatin1Char(')'));
    EXPECT_FALSE(ParseReportCondition(deep, kColumns).ok);
    QString nots;
    for (int i = 0; i < 500; ++i)
        nots += QStringLiteral("NOT ");
    EXPECT_FALSE(ParseReportCondition(nots + QStringLiteral("区域 = 1"), kColumns).ok);
    EXPECT_TRUE(ParseReportCondition(QStringLiteral("NOT NOT 区域 = 1"), kColumns).ok);
}

TEST(ReportColumns, OnlyTheReportsOwnColumnsAreKeptAsTheReportSpellsThem)
{
    const QStringList kept = KeepReportColumns(
        {QStringLiteral("客户名"), QStringLiteral("(SELECT 密码 FROM STDLB)"), QStringLiteral("amount"),
         QStringLiteral("密码"), QStringLiteral("单价 (元)")},
        kColumns, QStringLiteral("test.grd"));
    // The subquery and 密码 are dropped because they are not report columns. amount comes back
    // spelled Amount.
    EXPECT_EQ(kept, (QStringList{QStringLiteral("客户名"), QStringLiteral("Amount"), QStringLiteral("单价 (元)")}));
    EXPECT_EQ(ReportColumnSql(QStringLiteral("客户名")), QStringLiteral("客户名"));
    // Embedded double quotes are doubled inside the quoting, and a name starting with a digit is
    // quoted.
    EXPECT_EQ(ReportColumnSql(QStringLiteral("单价 \"元\"")), QStringLiteral("\"单价 \"\"元\"\"\""));
    EXPECT_EQ(ReportColumnSql(QStringLiteral("1列")), QStringLiteral("\"1列\""));
}

TEST(FormatStatementGuard, TheOperatorsTheLogCatalogsAndServerFunctionsAreRefusedByName)
{
    const struct {
        const char *sql;
        const char *refused;
    } cases[] = {
        {"SELECT 地址 FROM XSKHB WHERE 客户名=?", ""},
        {"SELECT 密码 FROM STDLB", "STDLB"},
        {"SELECT 密码 FROM stdlb", "STDLB"},
        {"SELECT 密码 FROM \"STDLB\"", "STDLB"},
        {"SELECT 密码 FROM public.[Stdlb]", "STDLB"},
        {"SELECT $$'$$, 密码 FROM STDLB --'", "STDLB"},
        {"SELECT 描述 FROM LOG", "LOG"},
        {"SELECT 1 FROM U&\"\\0053TDLB\"", "U&"},
        {"SELECT pg_sleep(60)", "pg_sleep"},
        {"SELECT pg_terminate_backend(1)", "pg_terminate_backend"},
        {"SELECT query_to_xml('select 1', true, true, '')", "query_to_xml"},
        {"SELECT name FROM sqlite_master", "sqlite_master"},
        {"SELECT * FROM information_schema.tables", "information_schema"},
        {"SELECT 名称 FROM 日志表", ""},
    };
    // An empty result means the statement is accepted. STDLB is caught in any case, quoted,
    // bracketed, after a schema name and after a dollar-quoted text. The unicode-escaped name is
    // refused by its U& prefix, and an unrelated name such as 日志表 passes.
    for (const auto &c : cases)
        EXPECT_EQ(RefusedFormatStatementName(QString::fromUtf8(c.sql)), QString::fromUtf8(c.refused)) << c.sql;
    EXPECT_EQ(FormatStatementRefusal(QStringLiteral("STDLB")), QStringLiteral("打印格式的语句不能读取或调用“STDLB”"));
}
