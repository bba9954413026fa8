/*
 * Thin helpers that prepare and run statements on the pool's connection, or on another given
 * connection. Any prepare or exec failure is turned into a DbError built from QSqlQuery's last
 * error.
 */
#include "poolstatement.h"

#include "datasetspool.h"
#include "dberror.h"

#include <QSqlError>

namespace {

[[noreturn]] void Fail(const QSqlQuery &query)
{
    throw DbError(query.lastError().text(), query.lastError().nativeErrorCode());
}

} // namespace

QSqlQuery PrepareOnPool(TVXDataSetSpool &pool, const QString &sql, bool forwardOnly)
{
    return PrepareOnConnection(pool.database(), sql, forwardOnly);
}

QSqlQuery PrepareOnConnection(const QSqlDatabase &db, const QString &sql, bool forwardOnly)
{
    QSqlQuery query(db);
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(sql))
        Fail(query);
    return query;
}

void RunPrepared(QSqlQuery &query, const QVariantList &values)
{
    // Values bind by position in list order, starting at 0. Placeholders beyond the list's length
    // are left with whatever was bound before.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        Fail(query);
}

QSqlQuery RunOnPool(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = PrepareOnPool(pool, sql, true);
    RunPrepared(query, values);
    return query;
}

void RunUnprepared(TVXDataSetSpool &pool, const QString &sql)
{
    QSqlQuery query(pool.database());
    if (!query.exec(sql))
        Fail(query);
}
