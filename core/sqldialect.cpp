/*
 * Builds the engine-specific pieces of SQL for three database kinds. Shared helpers produce the ON
 * CONFLICT forms used by SQLite and PostgreSQL, and the TOP insertion used by SQL Server. Each
 * dialect class supplies literals, bound date-time values, column types, identity keys,
 * insert-or-ignore, upsert and unique-violation tests. create maps a Kind to a new dialect and
 * forProvider maps a provider name to one. Statements carry one ? per column in the order of the
 * column list, so callers bind values in that order.
 */
#include "sqldialect.h"

#include <QRegularExpression>
#include <QVariant>

namespace {

// One question mark per column joined by commas, so 3 gives "?,?,?". An n of 0 or less gives the
// empty text.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Every column not in keys is set from the proposed row named by the prefix. For example, table t,
// columns a,b,c, key a and prefix "excluded." give INSERT INTO t(a,b,c) VALUES(?,?,?) ON
// CONFLICT(a) DO UPDATE SET b=excluded.b,c=excluded.c.
QString onConflictUpsert(const QString &table, const QStringList &columns, const QStringList &keys,
                         const QString &excluded)
{
    QStringList sets;
    for (const QString &c : columns)
        if (!keys.contains(c))
            sets << c + QStringLiteral("=") + excluded + c;
    QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3) ON CONFLICT(%4) DO ")
                      .arg(table, columns.join(QLatin1Char(',')), placeholders(int(columns.size())),
                           keys.join(QLatin1Char(',')));
    // When every column is a key there is nothing to update, and an empty SET list would not
    // parse, so the statement falls back to DO NOTHING.
    sql += sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QLatin1Char(','));
    return sql;
}

// Both SQLite and PostgreSQL accept the conflict columns only when they match a unique index or
// primary key of the table.
QString onConflictNothing(const QString &table, const QStringList &columns, const QStringList &conflictColumns)
{
    return QStringLiteral("INSERT INTO %1(%2) VALUES(%3) ON CONFLICT(%4) DO NOTHING")
        .arg(table, columns.join(QLatin1Char(',')), placeholders(int(columns.size())),
             conflictColumns.join(QLatin1Char(',')));
}

// Inserts "TOP n" after the first SELECT (and DISTINCT) of a statement.
QString insertTop(const QString &select, int n)
{
    // The pattern is anchored at the start, so a statement opening with anything but SELECT comes
    // back unchanged and unlimited. For example, "select distinct a from t" with n 5 becomes
    // "select distinct TOP 5 a from t".
    static const QRegularExpression re(QStringLiteral("^\\s*SELECT(\\s+DISTINCT)?\\s+"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(select);
    if (!m.hasMatch())
        return select;
    return select.left(m.capturedEnd()) + QStringLiteral("TOP %1 ").arg(n) + select.mid(m.capturedEnd());
}

} // namespace

QString SqlDialect::uniqueWhenFilledIndex(const QString &, const QString &) const { return {}; }

// Doubling each single quote is the standard SQL escape, so it's becomes 'it''s'.
QString SqlDialect::quoteText(const QString &value) const
{
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The caller owns the returned dialect. nullptr comes back only for a value outside the enum.
std::unique_ptr<SqlDialect> SqlDialect::create(Kind kind)
{
    switch (kind) {
    case SQLite: return std::make_unique<SqliteDialect>();
    case PostgreSQL: return std::make_unique<PostgresDialect>();
    case SqlServer: return std::make_unique<SqlServerDialect>();
    }
    return nullptr;
}

// The name is trimmed and lower-cased before matching, so " SQLOLEDB.1 " still gives SQL Server.
// Every ODBC and OLE DB provider name listed maps to SQL Server. An unknown name yields nullptr,
// which callers have to check.
std::unique_ptr<SqlDialect> SqlDialect::forProvider(const QString &provider)
{
    const QString p = provider.trimmed().toLower();
    if (p.startsWith(QLatin1String("sqlite")))
        return create(SQLite);
    if (p.startsWith(QLatin1String("postgres")) || p == QLatin1String("psql") || p == QLatin1String("qpsql"))
        return create(PostgreSQL);
    if (p.startsWith(QLatin1String("sqloledb")) || p.startsWith(QLatin1String("msoledbsql"))
        || p.startsWith(QLatin1String("sqlncli")) || p.startsWith(QLatin1String("odbc"))
        || p.startsWith(QLatin1String("msdasql")))
        return create(SqlServer);
    return nullptr;
}

// ---- SQLite

QString SqliteDialect::limitRows(const QString &select, int n) const
{
    // LIMIT is appended after the whole statement, so it applies to the outermost SELECT after its
    // ORDER BY.
    return select + QStringLiteral(" LIMIT %1").arg(n);
}

QString SqliteDialect::dateTimeLiteral(const QDateTime &value) const
{
    // Milliseconds are dropped, so two times within the same second compare equal as text.
    return QLatin1Char('\'') + value.toString(QLatin1String(kDateTimeFormat)) + QLatin1Char('\'');
}

QVariant SqliteDialect::dateTimeValue(const QDateTime &value) const
{
    // An invalid date-time becomes a null QVariant, so the column is bound NULL rather than an
    // empty text.
    return value.isValid() ? QVariant(value.toString(QLatin1String(kDateTimeFormat))) : QVariant();
}

QString SqliteDialect::identityColumn(const QString &column) const
{
    // AUTOINCREMENT makes the column the rowid and keeps SQLite from reusing the key of a deleted
    // last row.
    return column + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
}

// keyed is ignored because SQLite indexes text of any length. DateTime is stored as TEXT to match
// the text that dateTimeValue binds.
QString SqliteDialect::columnType(ColumnType type, bool) const
{
    switch (type) {
    case Integer: return QStringLiteral("INTEGER");
    case Numeric: return QStringLiteral("NUMERIC");
    case Double: return QStringLiteral("REAL");
    case Blob: return QStringLiteral("BLOB");
    case Text:
    case DateTime: break;
    }
    return QStringLiteral("TEXT");
}

QString SqliteDialect::insertIgnore(const QString &table, const QStringList &columns,
                                    const QStringList &conflictColumns) const
{
    return onConflictNothing(table, columns, conflictColumns);
}

QString SqliteDialect::upsert(const QString &table, const QStringList &columns, const QStringList &keyColumns) const
{
    return onConflictUpsert(table, columns, keyColumns, QStringLiteral("excluded."));
}

// The plain code 19 covers every constraint kind, so it is recognised only through the message
// text.
bool SqliteDialect::isUniqueViolation(const QString &code, const QString &text) const
{
    // SQLITE_CONSTRAINT_UNIQUE 2067, SQLITE_CONSTRAINT_PRIMARYKEY 1555, or the plain 19.
    return code == QLatin1String("2067") || code == QLatin1String("1555")
        || text.contains(QLatin1String("UNIQUE constraint failed"));
}

// ---- PostgreSQL

QString PostgresDialect::limitRows(const QString &select, int n) const
{
    return select + QStringLiteral(" LIMIT %1").arg(n);
}

QString PostgresDialect::dateTimeLiteral(const QDateTime &value) const
{
    // An untyped literal takes the type of what it is compared with: a TIMESTAMP(0) column of a
    // bill header, or a text column holding "yyyy-MM-dd HH:mm:ss" (the log time, dates of bill
    // lines), which it must match character for character, so it is written in that form too.
    return QLatin1Char('\'') + value.toString(QLatin1String(kDateTimeFormat)) + QLatin1Char('\'');
}

QVariant PostgresDialect::dateTimeValue(const QDateTime &value) const
{
    // Bound as text in the one stored form: a TIMESTAMP(0) column reads it as its time, a text
    // column keeps exactly "yyyy-MM-dd HH:mm:ss" (never the driver's "…09.5+00").
    return value.isValid() ? QVariant(value.toString(QLatin1String(kDateTimeFormat))) : QVariant();
}

QString PostgresDialect::identityColumn(const QString &column) const
{
    // BY DEFAULT, unlike ALWAYS, still accepts an explicit key value in an INSERT.
    return column + QStringLiteral(" INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

// TIMESTAMP(0) keeps whole seconds, matching the bound text form. keyed is ignored because
// PostgreSQL indexes TEXT directly.
QString PostgresDialect::columnType(ColumnType type, bool) const
{
    switch (type) {
    case Integer: return QStringLiteral("INTEGER");
    case Numeric: return QStringLiteral("NUMERIC");
    case Double: return QStringLiteral("DOUBLE PRECISION");
    case Blob: return QStringLiteral("BYTEA");
    case DateTime: return QStringLiteral("TIMESTAMP(0)");
    case Text: break;
    }
    return QStringLiteral("TEXT");
}

QString PostgresDialect::insertIgnore(const QString &table, const QStringList &columns,
                                      const QStringList &conflictColumns) const
{
    return onConflictNothing(table, columns, conflictColumns);
}

QString PostgresDialect::upsert(const QString &table, const QStringList &columns, const QStringList &keyColumns) const
{
    return onConflictUpsert(table, columns, keyColumns, QStringLiteral("EXCLUDED."));
}

bool PostgresDialect::isUniqueViolation(const QString &code, const QString &text) const
{
    // 23505 is the SQLSTATE for a unique violation. The text test still catches the error when the
    // code is empty or different.
    return code == QLatin1String("23505") || text.contains(QLatin1String("duplicate key"));
}

// ---- SQL Server

QString SqlServerDialect::limitRows(const QString &select, int n) const { return insertTop(select, n); }

QString SqlServerDialect::dateTimeLiteral(const QDateTime &value) const
{
    // The ISO form with a T and milliseconds is read the same whatever the session's language or
    // date-format setting.
    return QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('\'');
}

QVariant SqlServerDialect::dateTimeValue(const QDateTime &value) const
{
    // Unlike the other two kinds, which bind text, this binds the QDateTime itself and leaves the
    // conversion to the ODBC driver.
    return value.isValid() ? QVariant(value) : QVariant();
}

QString SqlServerDialect::identityColumn(const QString &column) const
{
    // IDENTITY(1,1) starts at 1 and steps by 1. An explicit key value is refused unless
    // IDENTITY_INSERT is switched on for the table.
    return column + QStringLiteral(" INT IDENTITY(1,1) PRIMARY KEY");
}

QString SqlServerDialect::columnType(ColumnType type, bool keyed) const
{
    switch (type) {
    case Integer: return QStringLiteral("INT");
    // DECIMAL(19,6) holds 13 digits before the point and 6 after it.
    case Numeric: return QStringLiteral("DECIMAL(19,6)");
    case Double: return QStringLiteral("FLOAT");
    case Blob: return QStringLiteral("VARBINARY(MAX)");
    case DateTime: return QStringLiteral("DATETIME2(0)");
    case Text: break;
    }
    // An index key is at most 1700 bytes: text in a key or an index is bounded.
    return keyed ? QStringLiteral("NVARCHAR(100)") : QStringLiteral("NVARCHAR(MAX)");
}

// For table t and column c this gives CREATE UNIQUE INDEX t_c ON t(c) WHERE c IS NOT NULL. This
// filtered index ignores NULL rows, so it admits any number of them.
QString SqlServerDialect::uniqueWhenFilledIndex(const QString &table, const QString &column) const
{
    // A UNIQUE constraint of SQL Server admits one NULL only.
    return QStringLiteral("CREATE UNIQUE INDEX %1_%2 ON %1(%2) WHERE %2 IS NOT NULL").arg(table, column);
}

// Each ? is aliased in a one-row source s, so values bind in column order as in the other
// dialects. HOLDLOCK keeps the key range locked between the match and the insert, so two sessions
// do not both insert the same key. For example, table t, columns a,b and conflict column a give
// MERGE INTO t WITH (HOLDLOCK) AS t USING (SELECT ? AS a,? AS b) AS s ON t.a=s.a WHEN NOT MATCHED
// THEN INSERT(a,b) VALUES(s.a,s.b);
QString SqlServerDialect::insertIgnore(const QString &table, const QStringList &columns,
                                       const QStringList &conflictColumns) const
{
    QStringList cond;
    for (const QString &c : conflictColumns)
        cond << QStringLiteral("t.%1=s.%1").arg(c);
    QStringList src;
    for (const QString &c : columns)
        src << QStringLiteral("? AS ") + c;
    // SQL Server requires a MERGE statement to end with a semicolon.
    return QStringLiteral("MERGE INTO %1 WITH (HOLDLOCK) AS t USING (SELECT %2) AS s ON %3 "
                          "WHEN NOT MATCHED THEN INSERT(%4) VALUES(s.%5);")
        .arg(table, src.join(QLatin1Char(',')), cond.join(QStringLiteral(" AND ")),
             columns.join(QLatin1Char(',')), columns.join(QStringLiteral(",s.")));
}

// The source has the same shape as in insertIgnore. The WHEN MATCHED branch is left out when every
// column is a key, because an UPDATE SET with nothing to set would not parse.
QString SqlServerDialect::upsert(const QString &table, const QStringList &columns, const QStringList &keyColumns) const
{
    QStringList cond, sets, src;
    for (const QString &c : keyColumns)
        cond << QStringLiteral("t.%1=s.%1").arg(c);
    for (const QString &c : columns) {
        src << QStringLiteral("? AS ") + c;
        if (!keyColumns.contains(c))
            sets << QStringLiteral("t.%1=s.%1").arg(c);
    }
    QString sql = QStringLiteral("MERGE INTO %1 WITH (HOLDLOCK) AS t USING (SELECT %2) AS s ON %3 ")
                      .arg(table, src.join(QLatin1Char(',')), cond.join(QStringLiteral(" AND ")));
    if (!sets.isEmpty())
        sql += QStringLiteral("WHEN MATCHED THEN UPDATE SET ") + sets.join(QLatin1Char(',')) + QLatin1Char(' ');
    sql += QStringLiteral("WHEN NOT MATCHED THEN INSERT(%1) VALUES(s.%2);")
               .arg(columns.join(QLatin1Char(',')), columns.join(QStringLiteral(",s.")));
    return sql;
}

// 2627 is a unique constraint or primary key violation, and 2601 is a duplicate in a unique index.
// Matching with contains also accepts a code that comes with surrounding text.
bool SqlServerDialect::isUniqueViolation(const QString &code, const QString &text) const
{
    return code.contains(QLatin1String("2627")) || code.contains(QLatin1String("2601"))
        || text.contains(QLatin1String("duplicate key"));
}
