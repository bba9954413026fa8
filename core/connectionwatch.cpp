#include "connectionwatch.h"

#include <QSqlDatabase>
#include <QSqlError>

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

bool isConnectionLost(const QSqlDatabase &db, const QSqlError &error)
{
    return error.type() == QSqlError::ConnectionError || !db.isOpen();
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
