#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;
class QSqlError;

// The data layer reports every failed statement here. When the connection itself is gone, the one
// installed handler is told the connection's name and the database's text; whether it is gone is
// decided by probing the connection (isReachable), never by the failed statement's error. Without
// a handler nothing happens (and nothing is probed).
namespace ConnectionWatch {

using LostHandler = std::function<void(const QString &connectionName, const QString &message)>;

void setLostHandler(LostHandler handler);
// True when the database is open and answers a trivial statement, or refuses it with a state of
// its own (a failed transaction): the server is there.
bool isReachable(const QSqlDatabase &db);
bool isConnectionLost(const QSqlDatabase &db, const QSqlError &error);
void statementFailed(const QSqlDatabase &db, const QSqlError &error);

} // namespace ConnectionWatch
