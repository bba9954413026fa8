#pragma once

#include "recordset.h"

#include <QSqlDatabase>
#include <memory>
#include <vector>

class SqlDialect;

// The pool of reusable record sets on the one database connection. A record set is free when its
// tag is 0 and in use when it is 153; the pool creates them on demand and never shrinks.
class TVXDataSetSpool {
public:
    static constexpr int InUse = 153;

    TVXDataSetSpool();
    TVXDataSetSpool(const QSqlDatabase &db, std::unique_ptr<SqlDialect> dialect);
    ~TVXDataSetSpool();
    TVXDataSetSpool(const TVXDataSetSpool &) = delete;
    TVXDataSetSpool &operator=(const TVXDataSetSpool &) = delete;

    // Binds the pool (and every record set in it) to a connection, as when the account set changes.
    void setDatabase(const QSqlDatabase &db, std::unique_ptr<SqlDialect> dialect);
    QSqlDatabase database() const { return m_db; }
    const SqlDialect &dialect() const { return *m_dialect; }

    // The first free record set in list order, or a new one; marked in use, closed.
    Recordset *Acquire();
    // Acquire and, unless sql is empty, open it. When opening fails the record set is released
    // and the error propagates.
    Recordset *OpenQuery(const QString &sql, const QVariantList &values = {});
    // Runs a statement; on error shows "执行失败,代码:" + the database's text and returns false.
    bool ExecuteStatement(const QString &sql, const QVariantList &values = {});
    // Closes and reopens a record set with another statement; errors as ExecuteStatement (not released).
    bool ReopenQuery(Recordset *query, const QString &sql, const QVariantList &values = {});
    // Closes and frees a record set of this pool; anything else is left alone.
    void Release(Recordset *query);

    int size() const { return int(m_items.size()); }
    Recordset *at(int i) const { return m_items[size_t(i)].get(); }

private:
    std::vector<std::unique_ptr<Recordset>> m_items;
    QSqlDatabase m_db;
    std::unique_ptr<SqlDialect> m_dialect;
};

// Acquires on construction (optionally opening a statement) and releases on scope exit.
class PooledQuery {
public:
    explicit PooledQuery(TVXDataSetSpool &pool) : m_pool(pool), m_query(pool.Acquire()) {}
    PooledQuery(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values = {})
        : m_pool(pool), m_query(pool.OpenQuery(sql, values)) {}
    ~PooledQuery() { m_pool.Release(m_query); }
    PooledQuery(const PooledQuery &) = delete;
    PooledQuery &operator=(const PooledQuery &) = delete;
    Recordset *operator->() const { return m_query; }
    Recordset &operator*() const { return *m_query; }
    Recordset *get() const { return m_query; }

private:
    TVXDataSetSpool &m_pool;
    Recordset *m_query;
};

// One transaction on the pool's connection; rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(TVXDataSetSpool &pool);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();  // throws DbError when the commit fails
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
