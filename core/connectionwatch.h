#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;
class QSqlError;

// The data layer reports every failed statement here. When the failure means the connection itself
// is gone (a connection error, or a database that is no longer open), the one installed handler
// is told the connection's name and the database's text. Without a handler nothing happens.
namespace ConnectionWatch {

using LostHandler = std::function<void(const QString &connectionName, const QString &message)>;

void setLostHandler(LostHandler handler);
bool isConnectionLost(const QSqlDatabase &db, const QSqlError &error);
void statementFailed(const QSqlDatabase &db, const QSqlError &error);

} // namespace ConnectionWatch
