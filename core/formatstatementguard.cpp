/*
 * Scans a print format's statement for names it must not touch. RefusedFormatStatementName first
 * refuses any U& escape. It then walks every maximal run of word characters in text order, checks
 * each against PrivateTables and IsServerName, and returns the first hit. Quotes and comments are
 * not recognised, so names inside them count too.
 */
#include "formatstatementguard.h"

#include <QStringList>

namespace {

// Tables that hold operators, their passwords and rights, and the log of what they did.
const QStringList &PrivateTables()
{
    static const QStringList tables{QStringLiteral("STDLB"), QStringLiteral("LOG")};
    return tables;
}

// Catalogs and functions that read beyond the account set's tables or run a text as a statement.
bool IsServerName(const QString &word)
{
    static const QStringList prefixes{QStringLiteral("pg_"), QStringLiteral("sqlite_"), QStringLiteral("pragma_"),
                                      QStringLiteral("lo_"), QStringLiteral("dblink"), QStringLiteral("xp_"),
                                      QStringLiteral("sp_")};
    static const QStringList names{
        QStringLiteral("information_schema"), QStringLiteral("query_to_xml"), QStringLiteral("query_to_xmlschema"),
        QStringLiteral("query_to_xml_and_xmlschema"), QStringLiteral("cursor_to_xml"), QStringLiteral("table_to_xml"),
        QStringLiteral("table_to_xmlschema"), QStringLiteral("table_to_xml_and_xmlschema"),
        QStringLiteral("schema_to_xml"), QStringLiteral("database_to_xml"), QStringLiteral("set_config"),
        QStringLiteral("current_setting"), QStringLiteral("load_extension"), QStringLiteral("readfile"),
        QStringLiteral("writefile"), QStringLiteral("openrowset"), QStringLiteral("opendatasource"),
        QStringLiteral("openquery"), QStringLiteral("sys"), QStringLiteral("sysobjects"),
        QStringLiteral("syscolumns"), QStringLiteral("sysusers"), QStringLiteral("master")};
    // Prefixes match the start of a word in any case, so pg_class or sp_executesql are refused;
    // names must equal the whole word, so "system" matches neither sys nor sysobjects.
    for (const QString &prefix : prefixes)
        if (word.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    for (const QString &name : names)
        if (word.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// $ counts as a word character, so a name joined to others with $ forms one word and is not
// matched on its own.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

} // namespace

// Returns a table's spelling from PrivateTables but a server name as written in the statement.
// Before the word scan, any u or U directly followed by &, even at the end of a longer word, is
// refused, and those two characters are returned.
QString RefusedFormatStatementName(const QString &sql)
{
    // PostgreSQL's U&"\0053TDLB" spells a name in escapes that no scan of words would see.
    for (int i = 0; i + 1 < sql.size(); ++i)
        if ((sql[i] == QLatin1Char('U') || sql[i] == QLatin1Char('u')) && sql[i + 1] == QLatin1Char('&'))
            return sql.mid(i, 2);
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        if (!IsWordChar(sql[i])) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && IsWordChar(sql[end]))
            ++end;
        // Whole-word comparison: LOG is refused, while LOGIN or LOG2 are not.
        const QString word = sql.mid(i, end - i);
        for (const QString &table : PrivateTables())
            if (word.compare(table, Qt::CaseInsensitive) == 0)
                return table;
        if (IsServerName(word))
            return word;
        i = end;
    }
    return {};
}

QString FormatStatementRefusal(const QString &name)
{
    return QStringLiteral("打印格式的语句不能读取或调用“") + name + QStringLiteral("”");
}
