/*
 * Splits an SQL script into statements at semicolons that fall outside quotes, dropping -- line
 * comments, and runs the statements one by one in order. It stops with a DbError that names the
 * first 200 characters of the failing statement. A script file is read as UTF-8.
 */
#include "sqlscript.h"

#include "dberror.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

QStringList SplitSqlScript(const QString &script)
{
    QStringList out;
    QString current;
    // A null quote means the scanner is outside quotes. A doubled quote inside a string closes the
    // quote and reopens it, so '' passes through whole.
    QChar quote;
    bool lineComment = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (lineComment) {
            // The newline that ends a comment is kept, so statements keep their line layout.
            if (c == QLatin1Char('\n')) {
                lineComment = false;
                current += c;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            lineComment = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

void RunSqlScript(const QSqlDatabase &db, const QString &script)
{
    for (const QString &statement : SplitSqlScript(script)) {
        QSqlQuery q(db);
        // Statements that ran before a failing one are not undone here.
        if (!q.exec(statement))
            throw DbError(q.lastError().text() + QStringLiteral(" in: ") + statement.left(200),
                          q.lastError().nativeErrorCode());
    }
}

void RunSqlScriptFile(const QSqlDatabase &db, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    RunSqlScript(db, QString::fromUtf8(f.readAll()));
}
