/*
 * Writes demo rows through prepared statements cached by their SQL text. insert builds an INSERT
 * with one placeholder per cell. Both insert and exec get the statement through prepared, bind
 * values by position and throw DbError when execution fails. Rows with the same table and column
 * order reuse one cached query.
 */
#include "demowriter.h"

#include "dberror.h"

#include <QSqlError>
#include <QStringList>

QSqlQuery &DemoWriter::prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            throw DbError(q.lastError().text() + QStringLiteral(" in: ") + sql);
        // A statement that fails to prepare is not cached, so the next call with that SQL tries to
        // prepare it again.
        it = m_statements.insert(sql, q);
    }
    return it.value();
}

void DemoWriter::insert(const QString &table, const DemoRow &row)
{
    QStringList columns;
    QStringList marks;
    for (const auto &cell : row) {
        columns << cell.first;
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QSqlQuery &q = prepared(sql);
    for (int i = 0; i < row.size(); ++i)
        q.bindValue(i, row[i].second);
    if (!q.exec())
        throw DbError(QStringLiteral("%1: %2").arg(table, q.lastError().text()));
}

void DemoWriter::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery &q = prepared(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" in: ") + sql);
}
