/*
 * Hands out record sets on one connection and runs transactions on it. Acquire reuses the first
 * record set with tag 0 or appends a new one, marking it InUse. Release closes it and sets the tag
 * back to 0, and OpenQuery, ExecuteStatement and PooledQuery pair the two calls. ExecuteStatement
 * and ReopenQuery turn a DbError into a DialogService message and a false result. Transaction
 * begins in its constructor and rolls back in its destructor unless commit or rollback already
 * ended it, and it reports failed begins and commits to ConnectionWatch.
 */
#include "datasetspool.h"

#include "connectionwatch.h"
#include "dberror.h"
#include "dialogservice.h"
#include "sqldialect.h"

#include <QSqlError>

// m_dialect is never null: both constructors fill it, and setDatabase keeps the old dialect when
// given none.
TVXDataSetSpool::TVXDataSetSpool() : m_dialect(std::make_unique<SqliteDialect>()) {}

TVXDataSetSpool::TVXDataSetSpool(const QSqlDatabase &db, std::unique_ptr<SqlDialect> dialect)
    : m_db(db), m_dialect(std::move(dialect))
{
    if (!m_dialect)
        m_dialect = std::make_unique<SqliteDialect>();
}

TVXDataSetSpool::~TVXDataSetSpool() = default;

void TVXDataSetSpool::setDatabase(const QSqlDatabase &db, std::unique_ptr<SqlDialect> dialect)
{
    m_db = db;
    if (dialect)
        m_dialect = std::move(dialect);
    // Existing record sets are rebound as well and get the raw dialect pointer, which the pool
    // keeps owning.
    for (auto &item : m_items)
        item->setDatabase(m_db, m_dialect.get());
}

Recordset *TVXDataSetSpool::Acquire()
{
    for (auto &item : m_items)
        if (item->tag == 0) {
            // Closing before reuse drops anything a previous user left open.
            item->close();
            item->tag = InUse;
            return item.get();
        }
    m_items.push_back(std::make_unique<Recordset>(m_db, m_dialect.get()));
    m_items.back()->tag = InUse;
    return m_items.back().get();
}

Recordset *TVXDataSetSpool::OpenQuery(const QString &sql, const QVariantList &values)
{
    Recordset *q = Acquire();
    // With an empty statement the acquired set comes back unopened but still in use.
    if (sql.isEmpty())
        return q;
    try {
        q->open(sql, values);
    } catch (...) {
        // The caller gets the exception, never the pointer, so it could not release it.
        Release(q);
        throw;
    }
    return q;
}

bool TVXDataSetSpool::ExecuteStatement(const QString &sql, const QVariantList &values)
{
    QString error;
    {
        PooledQuery q(*this);
        // Only DbError is caught; other exceptions pass out after PooledQuery's destructor has
        // released the record set.
        try {
            q->execute(sql, values);
            return true;
        } catch (const DbError &e) {
            error = e.message();
        }
    }
    // The record set is free again before the modal message runs.
    DialogService::instance().showMessage(QStringLiteral("执行失败,代码:") + error);
    return false;
}

bool TVXDataSetSpool::ReopenQuery(Recordset *query, const QString &sql, const QVariantList &values)
{
    try {
        // On failure the record set stays acquired, and the caller must still release it.
        query->close();
        query->open(sql, values);
        return true;
    } catch (const DbError &e) {
        DialogService::instance().showMessage(QStringLiteral("执行失败,代码:") + e.message());
        return false;
    }
}

void TVXDataSetSpool::Release(Recordset *query)
{
    // A null pointer or one not from this pool matches nothing and is ignored.
    for (auto &item : m_items)
        if (item.get() == query) {
            item->close();
            item->tag = 0;
            return;
        }
}

Transaction::Transaction(TVXDataSetSpool &pool) : m_db(pool.database())
{
    if (!m_db.transaction()) {
        ConnectionWatch::statementFailed(m_db, m_db.lastError());
        throw DbError(m_db.lastError().text(), m_db.lastError().nativeErrorCode());
    }
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    // A failed commit is reported, rolled back and marked closed before the throw, so the
    // destructor does not roll back a second time.
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        ConnectionWatch::statementFailed(m_db, e);
        m_db.rollback();
        m_open = false;
        throw DbError(e.text(), e.nativeErrorCode());
    }
    m_open = false;
}

void Transaction::rollback()
{
    if (m_open)
        m_db.rollback();
    // Marked closed even when the rollback fails, so a later commit or rollback does nothing.
    m_open = false;
}
