/*
 * Rewrites a dialect-neutral schema description into a script for one SQL dialect and can run it
 * on a database. SchemaScript first gathers the columns of every CREATE INDEX in the whole script,
 * so a table written before its indexes already knows which of its columns are keyed. Each CREATE
 * TABLE is rebuilt column by column through the dialect, any index the dialect needs goes right
 * after its table, and every other statement is copied as it is. CreateSchema reads the file,
 * rewrites it and runs the result.
 */
#include "schemascript.h"

#include "dberror.h"
#include "sqldialect.h"
#include "sqlscript.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// The items of a table body separated by commas outside parentheses and quotes.
QStringList SplitItems(QStringView body)
{
    QStringList items;
    QString current;
    int depth = 0;
    QChar quote;
    // Inside quotes only the closing quote counts. A doubled quote closes and reopens, so the
    // state stays right. Example: "a TEXT, b NUMERIC(10,2)" gives "a TEXT" and "b NUMERIC(10,2)".
    for (const QChar c : body) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A trailing empty item, as after a last comma, is not added.
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

QStringList ColumnList(const QString &list)
{
    QStringList columns;
    // A plain comma split; the index and key column lists this receives hold no parentheses.
    for (const QString &column : list.split(QLatin1Char(',')))
        columns << column.trimmed();
    return columns;
}

const QRegularExpression &TablePattern()
{
    // The lazy name stops at whitespace or '(', so "t(" and "t (" both capture t. The pattern is
    // compiled once.
    static const QRegularExpression pattern(QStringLiteral("^CREATE\\s+TABLE\\s+(\\S+?)\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &IndexPattern()
{
    // Captures the table and the column list; the index name is not used.
    static const QRegularExpression pattern(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+\\S+\\s+ON\\s+(\\S+?)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &KeyConstraintPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(?:PRIMARY\\s+KEY|UNIQUE)\\s*\\(([^)]*)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool HasWords(const QString &text, const char *words)
{
    // words is regular-expression text, not escaped, so "NOT\\s+NULL" matches any whitespace
    // between the two words.
    return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(words)),
                              QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

// Columns that appear in an index, by table.
using KeyedColumns = QHash<QString, QSet<QString>>;

KeyedColumns IndexedColumns(const QStringList &statements)
{
    KeyedColumns keyed;
    for (const QString &statement : statements) {
        const QRegularExpressionMatch m = IndexPattern().match(statement);
        // Keys are the table name as written, so a table and its index match only when the name is
        // spelled the same in both statements.
        if (m.hasMatch())
            for (const QString &column : ColumnList(m.captured(2)))
                keyed[m.captured(1)].insert(column);
    }
    return keyed;
}

// One CREATE TABLE statement for the dialect, and the statements that must follow it.
QString TableScript(const QString &statement, const QString &table, KeyedColumns &keyed, const SqlDialect &dialect,
                    QStringList &following)
{
    static const QHash<QString, SqlDialect::ColumnType> types{
        {QStringLiteral("TEXT"), SqlDialect::Text},       {QStringLiteral("INTEGER"), SqlDialect::Integer},
        {QStringLiteral("NUMERIC"), SqlDialect::Numeric}, {QStringLiteral("DOUBLE"), SqlDialect::Double},
        {QStringLiteral("BLOB"), SqlDialect::Blob},       {QStringLiteral("DATETIME"), SqlDialect::DateTime},
    };
    const qsizetype open = statement.indexOf(QLatin1Char('('));
    const qsizetype close = statement.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        throw DbError(QStringLiteral("schema: no column list in: ") + statement.left(80));
    const QStringList items = SplitItems(QStringView(statement).sliced(open + 1, close - open - 1));

    // Key constraints of the table itself mark their columns as keyed.
    QSet<QString> &tableKeyed = keyed[table];
    // A first pass over the items, so a key constraint written after its columns still marks them
    // before they are written.
    for (const QString &item : items) {
        const QRegularExpressionMatch m = KeyConstraintPattern().match(item);
        if (m.hasMatch())
            for (const QString &column : ColumnList(m.captured(1)))
                tableKeyed.insert(column);
    }

    QStringList written;
    for (const QString &item : items) {
        // Key constraints are copied as they are.
        if (KeyConstraintPattern().match(item).hasMatch()) {
            written << item;
            continue;
        }
        const qsizetype nameEnd = item.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (nameEnd < 0)
            throw DbError(QStringLiteral("schema: column without type in %1: %2").arg(table, item));
        const QString column = item.left(nameEnd);
        QString rest = item.mid(nameEnd).trimmed();
        const qsizetype typeEnd = rest.indexOf(QRegularExpression(QStringLiteral("\\s")));
        // The second word is the type, compared in upper case; the rest keeps the column's
        // constraints.
        const QString type = (typeEnd < 0 ? rest : rest.left(typeEnd)).toUpper();
        rest = typeEnd < 0 ? QString() : rest.mid(typeEnd).trimmed();
        if (type == QLatin1String("IDENTITY")) {
            // IDENTITY is replaced by the dialect's whole identity definition, followed by any
            // remaining constraints.
            written << dialect.identityColumn(column) + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
            continue;
        }
        const auto known = types.constFind(type);
        if (known == types.constEnd())
            throw DbError(QStringLiteral("schema: unknown column type %1 of %2.%3").arg(type, table, column));
        const bool unique = HasWords(rest, "UNIQUE");
        // A nullable UNIQUE column may get a dialect index that enforces uniqueness only on filled
        // values. The index goes after the table and UNIQUE is removed from the column. When the
        // dialect returns no index, UNIQUE stays inline.
        if (unique && !HasWords(rest, "NOT\\s+NULL")) {
            const QString index = dialect.uniqueWhenFilledIndex(table, column);
            if (!index.isEmpty()) {
                rest.remove(QRegularExpression(QStringLiteral("\\s*\\bUNIQUE\\b"), QRegularExpression::CaseInsensitiveOption));
                rest = rest.trimmed();
                following << index;
            }
        }
        // unique was computed before UNIQUE was removed, so such a column still counts as keyed
        // for the dialect's column type.
        const bool isKeyed = unique || HasWords(rest, "PRIMARY\\s+KEY") || tableKeyed.contains(column);
        written << column + QLatin1Char(' ') + dialect.columnType(*known, isKeyed)
                       + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
    }

    const QString head = statement.left(open).trimmed();
    // A table written on one line stays on one line.
    if (!statement.contains(QLatin1Char('\n')))
        return head + QStringLiteral(" (") + written.join(QStringLiteral(", ")) + QLatin1Char(')');
    return head + QStringLiteral(" (\n  ") + written.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
}

} // namespace

QString SchemaScript(const QString &description, const SqlDialect &dialect)
{
    const QStringList statements = SplitSqlScript(description);
    KeyedColumns keyed = IndexedColumns(statements);
    QString script = QStringLiteral("-- Schema of an account set for %1, written from db/schema.sql.\n\n").arg(dialect.name());
    for (const QString &statement : statements) {
        const QRegularExpressionMatch table = TablePattern().match(statement);
        if (!table.hasMatch()) {
            // Statements other than tables are copied as written, each followed by a semicolon.
            script += statement + QStringLiteral(";\n\n");
            continue;
        }
        QStringList following;
        script += TableScript(statement, table.captured(1), keyed, dialect, following) + QStringLiteral(";\n");
        // The dialect's extra indexes follow their own table directly.
        for (const QString &extra : following)
            script += extra + QStringLiteral(";\n");
        script += QLatin1Char('\n');
    }
    return script;
}

QString SchemaScriptFromFile(const QString &path, const SqlDialect &dialect)
{
    QFile file(path);
    // A file that cannot be opened throws DbError naming the path and the reason.
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // The file is read as UTF-8.
    return SchemaScript(QString::fromUtf8(file.readAll()), dialect);
}

void CreateSchema(const QSqlDatabase &db, const SqlDialect &dialect, const QString &descriptionPath)
{
    RunSqlScript(db, SchemaScriptFromFile(descriptionPath, dialect));
}
