#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Where one account set's database is: a SQLite file, or a database on a PostgreSQL server with the
// login to use. Backup, restore, copy and the password reset work from this, so that the program
// (from its open connection) and acctset (from the home folder's files) reach the same database.
struct AccountSetLocation {
    enum Kind { SQLite, PostgreSQL };
    Kind kind = SQLite;
    QString file;      // SQLite: absolute path of the database file
    QString host;      // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;  // from login.ini or the environment; never shown

    // "data/x.db" or "host:port/database" for messages (never the password).
    QString describe() const;
};

// The location of an open connection (the session's pool); nullopt with a message for a kind of
// database that cannot be backed up or copied (SQL Server).
std::optional<AccountSetLocation> LocationOfConnection(const QSqlDatabase &db, QString *error);

// The location of an account set of a home folder: nameOrLink is a section of database.ini, or
// the path of a data-link file. The server login comes from the data link when it names one, else
// from login.ini (the account set's own section, else LOGIN), and the password, when login.ini has
// none, from PGPASSWORD (libpq then also looks into ~/.pgpass).
std::optional<AccountSetLocation> LocateAccountSet(const QString &home, const QString &nameOrLink, QString *error);

// Opens a new named connection to the location; false with a message (never the password). The
// caller closes it and removes the name.
bool OpenLocation(const AccountSetLocation &location, const QString &connectionName, QString *error);

// Identifier quoting for PostgreSQL statements that cannot bind a name (CREATE/DROP DATABASE).
QString QuotedPgIdentifier(const QString &name);
