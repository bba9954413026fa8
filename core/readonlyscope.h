#pragma once

class SessionParams;
class TVXDataSetSpool;

// Seconds a report statement may run on a server engine: the company setting BBTIMEOUT (in the
// session), 60 when it is unset or not a positive number.
int ReportTimeoutSeconds(const SessionParams *params);

// Makes the pool's connection read-only for its lifetime: on PostgreSQL a read-only transaction
// with a statement timeout, on SQLite query_only (restored afterwards); SQL Server is left as it
// is. active() tells whether the database was told; statements that must not run otherwise (a
// print format's own statement) check it.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(TVXDataSetSpool &pool, int timeoutSeconds = 60);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope &) = delete;
    ReadOnlyScope &operator=(const ReadOnlyScope &) = delete;

    bool active() const { return m_transaction || m_queryOnly || m_alreadyQueryOnly; }

private:
    TVXDataSetSpool &m_pool;
    bool m_transaction = false;
    bool m_queryOnly = false;
    bool m_alreadyQueryOnly = false;
};
