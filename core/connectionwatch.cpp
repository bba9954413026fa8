#include "connectionwatch.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace ConnectionWatch {

namespace {

LostHandler &Handler()
{
    static LostHandler handler;
    return handler;
}

} // namespace

void setLostHandler(LostHandler handler)
{
    Handler() = std::move(handler);
}

bool isReachable(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    QSqlDatabase handle = db;
    QSqlQuery probe(handle);
    if (probe.exec(QStringLiteral("SELECT 1")))
        return true;
    // The server answered with a refusal of its own (on PostgreSQL, for example, every statement
    // of a transaction that already failed is refused until the rollback): it is still there.
    // Without a connection the client library has no server state to report, or reports one of
    // the classes "connection exception" (08) or "operator intervention" (57P: shut down).
    const QString state = probe.lastError().nativeErrorCode().trimmed();
    return !state.isEmpty() && !state.startsWith(QLatin1String("08")) && !state.startsWith(QLatin1String("57P"));
}

bool isConnectionLost(const QSqlDatabase &db, const QSqlError &)
{
    // The wording and the kind of a failed statement's error are no guide (the SQLite driver
    // reports a refused constraint as a connection error): only a probe of the connection decides.
    return !isReachable(db);
}

void statementFailed(const QSqlDatabase &db, const QSqlError &error)
{
    if (!Handler() || !isConnectionLost(db, error))
        return;
    // A copy: the handler may install another one while it runs.
    const LostHandler handler = Handler();
    handler(db.connectionName(), error.text());
}

} // namespace ConnectionWatch
