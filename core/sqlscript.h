#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Splits an SQL script into statements at semicolons outside quotes and comments.
QStringList SplitSqlScript(const QString &script);
// Runs every statement of a script; throws DbError naming the failing statement.
void RunSqlScript(const QSqlDatabase &db, const QString &script);
// Reads a UTF-8 script file and runs it; throws DbError when it cannot be read.
void RunSqlScriptFile(const QSqlDatabase &db, const QString &path);
