/*
 * Checks that the schema script generated from db/schema.sql for SQLite, PostgreSQL and SQL Server
 * describes the same database. Each script is reduced by regular expressions to a SchemaOutline
 * holding tables with their columns, keys, views with their result columns, and indexes. The
 * SQLite outline serves as the reference that the other two must equal. A second test checks that
 * the views read by the statements and lists offer the columns those reports use, in all three
 * dialects.
 */
#include "schemascript.h"
#include "sqldialect.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Tables, keys and viewColumns are QMaps, so they come out in name order whatever order the script
// used. Views and indexes are lists in script order, so the dialects must also agree on their
// order.
struct SchemaOutline {
    QMap<QString, QStringList> tables;  // table → column names in order
    QMap<QString, QStringList> keys;    // table → its primary key and unique keys ("PK:a,b", "UK:c")
    QStringList views;
    QMap<QString, QStringList> viewColumns;  // view → the names of its result columns in order
    QStringList indexes;
};

// Trims each column so that "a, b" and "a,b" both give "a,b", which keeps key texts comparable
// across dialects that space their lists differently.
QString KeyColumns(const QString &list)
{
    QStringList columns;
    for (const QString &c : list.split(QLatin1Char(',')))
        columns << c.trimmed();
    return columns.join(QLatin1Char(','));
}

// Drops everything from the first "--" on each line, so that comment text cannot match a CREATE
// pattern or add commas to a column list.
QString WithoutComments(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << line.section(QStringLiteral("--"), 0, 0);
    return lines.join(QLatin1Char('\n'));
}

// Splits a column list at the commas that are not inside parentheses.
QStringList TopLevelItems(const QString &body)
{
    // depth counts open parentheses, so "NUMERIC(12,2)" stays within one item; for example "a
    // NUMERIC(12,2), b TEXT" gives "a NUMERIC(12,2)" and "b TEXT".
    QStringList items;
    int depth = 0;
    QString current;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // A trailing comma or an empty body adds no empty item.
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

// The schema description as written out for one kind of database.
QString ScriptFor(SqlDialect::Kind kind)
{
    return SchemaScriptFromFile(QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql"), *SqlDialect::create(kind));
}

// The table pattern is non-greedy and lets "." match newlines, so a body runs over several lines
// up to the first ");". UseUnicodePropertiesOption makes \w match the Chinese table and column
// names.
SchemaOutline Outline(const QString &script)
{
    const QString text = WithoutComments(script);
    SchemaOutline outline;
    static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\w+) \\((.*?)\\);"),
                                          QRegularExpression::DotMatchesEverythingOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = table.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QStringList columns;
        // operator[] creates the entry, so a table without keys still appears in keys, with an
        // empty list, in every dialect.
        QStringList &keys = outline.keys[m.captured(1)];
        // A table-level constraint such as "PRIMARY KEY (仓库名称, 物料编号)" becomes "PK:仓库名称,物料编号". Such
        // an item is not counted as a column.
        static const QRegularExpression tableKey(QStringLiteral("^(PRIMARY KEY|UNIQUE) *\\(([^)]*)\\)"));
        for (const QString &item : TopLevelItems(m.captured(2))) {
            // The first word of a column item is taken as its name.
            const QString first = item.section(QLatin1Char(' '), 0, 0);
            const auto key = tableKey.match(item);
            if (key.hasMatch()) {
                keys << (key.captured(1) == QLatin1String("UNIQUE") ? QStringLiteral("UK:") : QStringLiteral("PK:"))
                            + KeyColumns(key.captured(2));
                continue;
            }
            columns << first;
            // A column-level " PRIMARY KEY" is tested before " UNIQUE", so a column carrying both
            // is recorded only as a PK.
            if (item.contains(QLatin1String(" PRIMARY KEY")))
                keys << QStringLiteral("PK:") + first;
            else if (item.contains(QLatin1String(" UNIQUE")))
                keys << QStringLiteral("UK:") + first;
        }
        outline.tables[m.captured(1)] = columns;
    }
    // A unique index is a unique key too (SQL Server declares the ones that admit NULLs so).
    static const QRegularExpression uniqueIndex(QStringLiteral("CREATE UNIQUE INDEX \\w+ ON (\\w+)\\(([^)]*)\\)"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    // Runs after all tables have been parsed, adding each unique index to the key list of its
    // table.
    for (auto it = uniqueIndex.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        outline.keys[m.captured(1)] << QStringLiteral("UK:") + KeyColumns(m.captured(2));
    }
    // Sorting makes it irrelevant whether a key came from the column, from the table or from an
    // index; "PK:" sorts before "UK:".
    for (QStringList &keys : outline.keys)
        keys.sort();
    // Only the select list of a view is read, from SELECT up to the first whitespace-surrounded
    // FROM.
    static const QRegularExpression view(QStringLiteral("CREATE VIEW (\\w+) AS\\s+SELECT (.*?)\\sFROM\\s"),
                                         QRegularExpression::DotMatchesEverythingOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = view.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        outline.views << m.captured(1);
        QStringList &columns = outline.viewColumns[m.captured(1)];
        // A result column is named by its alias, or otherwise by the part after the last dot:
        // "k.客户名" gives "客户名".
        static const QRegularExpression alias(QStringLiteral("\\sAS\\s+(\\w+)$"), QRegularExpression::UseUnicodePropertiesOption);
        for (const QString &item : TopLevelItems(m.captured(2))) {
            const auto named = alias.match(item);
            columns << (named.hasMatch() ? named.captured(1) : item.section(QLatin1Char('.'), -1).trimmed());
        }
    }
    // "CREATE INDEX" does not match "CREATE UNIQUE INDEX", so only plain indexes land here, as
    // "name:table:columns" (for example "LOG_时间:LOG:时间"). The columns are left untrimmed, so their
    // spacing must match across dialects.
    static const QRegularExpression index(QStringLiteral("CREATE INDEX (\\w+) ON (\\w+)\\(([^)]*)\\)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = index.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        outline.indexes << m.captured(1) + QLatin1Char(':') + m.captured(2) + QLatin1Char(':') + m.captured(3);
    }
    return outline;
}

TEST(SchemaFiles, EveryDatabaseKindGetsTheSameTablesColumnsKeysViewsAndIndexes)
{
    const SchemaOutline sqlite = Outline(ScriptFor(SqlDialect::SQLite));
    EXPECT_GE(sqlite.tables.size(), 45);
    EXPECT_GE(sqlite.views.size(), 12);
    EXPECT_EQ(sqlite.tables.value(QStringLiteral("KCB")),
              (QStringList{QStringLiteral("仓库名称"), QStringLiteral("物料编号"), QStringLiteral("库存数量"), QStringLiteral("成本单价")}));
    // The keys that stop two stations from storing the same thing twice are read from the text.
    EXPECT_EQ(sqlite.keys.value(QStringLiteral("KCB")), QStringList{QStringLiteral("PK:仓库名称,物料编号")});
    EXPECT_EQ(sqlite.keys.value(QStringLiteral("LOG")), QStringList{QStringLiteral("PK:编号")});
    EXPECT_EQ(sqlite.keys.value(QStringLiteral("XSKHB")), (QStringList{QStringLiteral("PK:客户名"), QStringLiteral("UK:客户代码")}));
    EXPECT_TRUE(sqlite.indexes.contains(QStringLiteral("LOG_时间:LOG:时间")));
    for (const SqlDialect::Kind kind : {SqlDialect::PostgreSQL, SqlDialect::SqlServer}) {
        SCOPED_TRACE(kind);
        const SchemaOutline other = Outline(ScriptFor(kind));
        // The same table names in every dialect; the per-table loop below then compares the column
        // order and the keys.
        EXPECT_EQ(other.tables.keys(), sqlite.tables.keys());
        for (auto it = sqlite.tables.cbegin(); it != sqlite.tables.cend(); ++it) {
            EXPECT_EQ(other.tables.value(it.key()), it.value()) << it.key().toStdString();
            EXPECT_EQ(other.keys.value(it.key()), sqlite.keys.value(it.key())) << it.key().toStdString();
        }
        EXPECT_EQ(other.views, sqlite.views);
        for (auto it = sqlite.viewColumns.cbegin(); it != sqlite.viewColumns.cend(); ++it)
            EXPECT_EQ(other.viewColumns.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(other.indexes, sqlite.indexes);
    }
}

// The views that the receivables statements and lists read offer the columns those reports name.
TEST(SchemaFiles, ViewsOfTheStatementsAndListsOfferTheColumnsTheyRead)
{
    // Each list is checked with contains, so the view may order its columns freely and may have
    // more.
    const QMap<QString, QStringList> needed{
        {QStringLiteral("CGKDB_VIEW"), QStringList{"供应商", "入库时间", "入库单号", "订单号", "物料编号", "品名规格", "数量", "单位", "单价", "金额"}},
        {QStringLiteral("CGTHB_VIEW"), QStringList{"供应商", "退货时间", "退货单号", "物料编号", "品名规格", "数量", "单位", "单价", "金额"}},
        {QStringLiteral("XSPTB_VIEW"), QStringList{"客户", "出货时间", "出货单号", "订单号", "验收单号", "产品编号", "品名规格", "单位", "数量", "单价", "金额"}},
        {QStringLiteral("XSTHB_VIEW"), QStringList{"客户", "退货时间", "退货单号", "产品编号", "品名规格", "单位", "数量", "单价", "金额"}},
        {QStringLiteral("XSSKB_VIEW"), QStringList{"收款单号", "收款时间", "客户", "现金", "银行存款", "票据", "预收", "折让", "币种", "立帐单据", "本次冲销"}},
    };
    for (const SqlDialect::Kind kind : {SqlDialect::SQLite, SqlDialect::PostgreSQL, SqlDialect::SqlServer}) {
        SCOPED_TRACE(kind);
        const SchemaOutline outline = Outline(ScriptFor(kind));
        for (auto it = needed.cbegin(); it != needed.cend(); ++it)
            for (const QString &column : it.value())
                EXPECT_TRUE(outline.viewColumns.value(it.key()).contains(column))
                    << it.key().toStdString() << " lacks " << column.toStdString();
    }
}

} // namespace
