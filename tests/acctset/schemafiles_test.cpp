#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct SchemaOutline {
    QMap<QString, QStringList> tables;  // table → column names in order
    QStringList views;
    QStringList indexes;
};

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
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

SchemaOutline Outline(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = WithoutComments(QString::fromUtf8(f.readAll()));
    SchemaOutline outline;
    static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\w+) \\((.*?)\\);"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = table.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QStringList columns;
        for (const QString &item : TopLevelItems(m.captured(2))) {
            const QString first = item.section(QLatin1Char(' '), 0, 0);
            if (first != QLatin1String("PRIMARY") && first != QLatin1String("UNIQUE"))
                columns << first;
        }
        outline.tables[m.captured(1)] = columns;
    }
    static const QRegularExpression view(QStringLiteral("CREATE VIEW (\\w+) AS"));
    for (auto it = view.globalMatch(text); it.hasNext();)
        outline.views << it.next().captured(1);
    static const QRegularExpression index(QStringLiteral("CREATE INDEX (\\w+) ON (\\w+)\\(([^)]*)\\)"));
    for (auto it = index.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        outline.indexes << m.captured(1) + QLatin1Char(':') + m.captured(2) + QLatin1Char(':') + m.captured(3);
    }
    return outline;
}

TEST(SchemaFiles, EveryDatabaseKindDeclaresTheSameTablesColumnsViewsAndIndexes)
{
    const SchemaOutline sqlite = Outline(QStringLiteral(PAXMOR_SOURCE_DIR "/db/sqlite/schema.sql"));
    const SchemaOutline postgres = Outline(QStringLiteral(PAXMOR_SOURCE_DIR "/db/postgresql/schema.sql"));
    EXPECT_GE(sqlite.tables.size(), 45);
    EXPECT_GE(sqlite.views.size(), 12);
    EXPECT_EQ(sqlite.tables.value(QStringLiteral("KCB")),
              (QStringList{QStringLiteral("仓库名称"), QStringLiteral("物料编号"), QStringLiteral("库存数量"), QStringLiteral("成本单价")}));
    EXPECT_EQ(postgres.tables.keys(), sqlite.tables.keys());
    for (auto it = sqlite.tables.cbegin(); it != sqlite.tables.cend(); ++it)
        EXPECT_EQ(postgres.tables.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(postgres.views, sqlite.views);
    EXPECT_EQ(postgres.indexes, sqlite.indexes);
}

} // namespace
