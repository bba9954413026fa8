#pragma once

#include <QString>

class TVXDataSetSpool;

// The host's one database connection. Choosing an account set only records its data link and
// closes the current connection; the connection opens again when the next statement needs it.
class HostConnection {
public:
    explicit HostConnection(TVXDataSetSpool &pool);
    ~HostConnection();
    HostConnection(const HostConnection &) = delete;
    HostConnection &operator=(const HostConnection &) = delete;

    // Closes the connection and remembers the data-link file (relative to the home folder).
    void select(const QString &dataLinkFile);
    QString dataLinkFile() const { return m_dataLink; }
    // Opens the selected data link if it is not open. On failure the pool is left on a closed
    // connection whose statements fail, and error holds the reason.
    bool ensureOpen(QString *error = nullptr);
    bool isOpen() const;

    static QString connectionName();

private:
    void closeCurrent();

    TVXDataSetSpool &m_pool;
    QString m_dataLink;
    QString m_lastError;
    bool m_opened = false;
};
