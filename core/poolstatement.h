#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TVXDataSetSpool;

// Statements on the pool's connection through QSqlQuery itself, for what a Recordset is not made
// for: reading a large result once from first to last row, running one prepared statement for
// many rows, counting the rows a statement changed. Every failure throws DbError with the
// database's own text and code.

// Prepares sql on the pool's connection (forward only when asked).
QSqlQuery PrepareOnPool(TVXDataSetSpool &pool, const QString &sql, bool forwardOnly = false);
// The same on a connection that is not the pool's (a database file the program writes itself).
QSqlQuery PrepareOnConnection(const QSqlDatabase &db, const QString &sql, bool forwardOnly = false);
// Binds values in order and runs the prepared statement.
void RunPrepared(QSqlQuery &query, const QVariantList &values);
// Prepares, binds and runs sql once; the result is read forward only.
QSqlQuery RunOnPool(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values = {});
// A statement no driver prepares (SET, SAVEPOINT), run as it is on the pool's connection: only the
// program's own fixed text, never with values.
void RunUnprepared(TVXDataSetSpool &pool, const QString &sql);
