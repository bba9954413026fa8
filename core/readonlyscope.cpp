/*
 * Reads the report timeout from the session and makes a pool's connection read-only for the
 * lifetime of a scope object. The constructor chooses the method by SQL dialect and records in
 * three flags what it changed. The destructor undoes only what those flags record. A DbError
 * during setup is absorbed, so creating the scope never throws, and active() reports whether the
 * read-only mode took effect.
 */
#include "readonlyscope.h"

#include "datasetspool.h"
#include "dberror.h"
#include "poolstatement.h"
#include "sessionparams.h"
#include "sqldialect.h"

int ReportTimeoutSeconds(const SessionParams *params)
{
    if (!params)
        return 60;
    bool ok = false;
    const int seconds = params->value(QStringLiteral("BBTIMEOUT")).trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 60;
}

ReadOnlyScope::ReadOnlyScope(TVXDataSetSpool &pool, int timeoutSeconds) : m_pool(pool)
{
    try {
        switch (pool.dialect().kind()) {
        case SqlDialect::PostgreSQL:
            // Inside a transaction the caller opened, a second one cannot start: active() stays
            // false and the caller decides.
            if (pool.database().transaction()) {
                m_transaction = true;
                RunUnprepared(pool, QStringLiteral("SET TRANSACTION READ ONLY"));
                // Seconds become milliseconds, and any value below 1 becomes 1: 60 gives 60000.
                // SET LOCAL applies only inside this transaction, so the rollback in the
                // destructor also ends the timeout.
                RunUnprepared(pool, QStringLiteral("SET LOCAL statement_timeout = %1").arg(qMax(1, timeoutSeconds) * 1000));
            }
            break;
        case SqlDialect::SQLite:
            if (QSqlQuery q = RunOnPool(pool, QStringLiteral("PRAGMA query_only")); q.next()) {
                const bool on = q.value(0).toInt() != 0;
                q.finish();
                if (on) {
                    // query_only was already on before the scope, so the destructor must not
                    // switch it off.
                    m_alreadyQueryOnly = true;
                } else {
                    RunOnPool(pool, QStringLiteral("PRAGMA query_only=ON"));
                    m_queryOnly = true;
                }
            }
            break;
        case SqlDialect::SqlServer:
            break;
        }
    } catch (const DbError &) {
        // If a SET failed after the transaction opened, it is rolled back here so it does not stay
        // open, and active() then returns false.
        if (m_transaction) {
            m_pool.database().rollback();
            m_transaction = false;
        }
    }
}

ReadOnlyScope::~ReadOnlyScope()
{
    // Rollback, not commit: the transaction was read-only, and ending it also drops its settings.
    if (m_transaction)
        m_pool.database().rollback();
    if (m_queryOnly) {
        try {
            // An error while restoring is swallowed so that the destructor never throws.
            RunOnPool(m_pool, QStringLiteral("PRAGMA query_only=OFF"));
        } catch (const DbError &) {
        }
    }
}
