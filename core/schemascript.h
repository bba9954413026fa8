#pragma once

#include <QSqlDatabase>
#include <QString>

class SqlDialect;

// The account-set schema is described once (db/schema.sql) with neutral column types: TEXT,
// INTEGER, NUMERIC, DOUBLE, BLOB, DATETIME, and "ID IDENTITY" for an increasing integer key.
// This writes the description as the DDL of one database kind: each column type becomes the
// dialect's type (text that is part of a key or an index is marked as keyed), an identity column
// the dialect's identity column, and a column declared UNIQUE without NOT NULL gets whatever the
// dialect needs to keep its filled values unique. Every other statement (indexes, views) is
// written in SQL that all kinds read alike and is passed on as it stands. Comments are dropped.
// Throws DbError on a column type it does not know.
QString SchemaScript(const QString &description, const SqlDialect &dialect);

// The description file (UTF-8) written out for the dialect; throws DbError when unreadable.
QString SchemaScriptFromFile(const QString &path, const SqlDialect &dialect);

// Creates the schema of the description file in db; throws DbError naming a failing statement.
void CreateSchema(const QSqlDatabase &db, const SqlDialect &dialect, const QString &descriptionPath);
