/*
 * Screens report statement text with a character scan and runs accepted statements into a grid
 * under a read-only scope. CheckReading walks the text once, skips quoted sections and stops at
 * the first separator, comment marker or listed keyword. IsSafeReportStatement requires both
 * backslash readings to pass. OpenReportIntoGrid checks first and shows the refusal instead of
 * running.
 */
#include "reportstatement.h"

#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "poolstatement.h"
#include "reportgridfill.h"
#include "sqldialect.h"

#include <QStringList>

namespace {

// Words that make a statement write, change the schema or end the transaction it runs in.
const QStringList &WritingWords()
{
    // Matched against whole words, ignoring case, so update is refused while UPDATED passes.
    static const QStringList words{
        QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),  QStringLiteral("DROP"),
        QStringLiteral("ALTER"),   QStringLiteral("CREATE"),   QStringLiteral("TRUNCATE"), QStringLiteral("MERGE"),
        QStringLiteral("GRANT"),   QStringLiteral("REVOKE"),   QStringLiteral("ATTACH"),  QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"),  QStringLiteral("VACUUM"),   QStringLiteral("REINDEX"), QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"), QStringLiteral("CALL"),     QStringLiteral("COPY"),    QStringLiteral("INTO"),
        QStringLiteral("COMMIT"),  QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("BEGIN"),
        QStringLiteral("LOCK"),    QStringLiteral("SET"),
    };
    return words;
}

// Because _ and $ belong to words, a name such as x$update is one word and matches no keyword.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// One reading of the text; backslashEscapes decides whether a backslash inside quotes escapes
// the next character.
bool CheckReading(const QString &sql, bool backslashEscapes, QString *reason)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // A name in [ ] closes with ], and every other quote closes with its own character.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            bool closed = false;
            while (i < n) {
                // Only the escape reading, and only inside single quotes, skips a backslash
                // together with the next character. For 'a\'; DROP', the plain reading closes the
                // text at \' and then meets ';', so the text is refused there even though the
                // escape reading passes.
                if (backslashEscapes && c == QLatin1Char('\'') && sql[i] == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (sql[i] == close) {
                    // For example, 'it''s' is read as one text.
                    if (i + 1 < n && sql[i + 1] == close) {  // a doubled quote stays inside
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            // A quote left open to the end of the text is refused.
            if (!closed) {
                *reason = QStringLiteral("引号不成对");
                return false;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            *reason = QStringLiteral(";");
            return false;
        }
        if ((c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-'))
            || (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))) {
            *reason = sql.mid(i, 2);
            return false;
        }
        // The whole word is taken at once, so a keyword inside a longer name never matches.
        if (IsWordChar(c)) {
            int end = i;
            while (end < n && IsWordChar(sql[end]))
                ++end;
            const QString word = sql.mid(i, end - i);
            if (WritingWords().contains(word, Qt::CaseInsensitive)) {
                *reason = word;
                return false;
            }
            i = end;
            continue;
        }
        ++i;
    }
    return true;
}

} // namespace

bool IsSafeReportStatement(const QString &sql, QString *reason)
{
    QString why;
    // The escape reading runs only when the plain one passes, and why keeps the reason from
    // whichever failed.
    const bool safe = CheckReading(sql, false, &why) && CheckReading(sql, true, &why);
    if (reason)
        *reason = why;
    return safe;
}

QString RefusedStatementMessage(const QString &reason)
{
    return QStringLiteral("查询条件只能是一个查询,不能含有分号、注释或修改数据的命令:") + reason;
}

bool OpenReportIntoGrid(TVXDataSetSpool &pool, const QString &sql, TCDGrid &grid, bool keepColumns,
                        const SessionParams *params, const QVariantList &values)
{
    QString reason;
    if (!IsSafeReportStatement(sql, &reason)) {
        ShowInfo(RefusedStatementMessage(reason));
        return false;
    }
    // The scope object lives until the return, so it covers the whole OpenIntoReportGrid call.
    ReadOnlyScope readOnly(pool, ReportTimeoutSeconds(params));
    return OpenIntoReportGrid(pool, sql, values, grid, keepColumns, params);
}
