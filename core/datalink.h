#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

#include "sqldialect.h"

// A data-link file: the connection description of one account set, in the "key=value;..." form.
// The file may be UTF-16 with a byte-order mark (as written on Windows, usually with a first line
// "[oledb]" and a comment line before the connection line) or 8-bit text (UTF-8, else GB18030).
// Keys are compared without regard to case.
//
//   Provider         SQLite | PostgreSQL | SQLOLEDB | MSOLEDBSQL | ODBC
//   Data Source      SQLite: database file, relative to the home folder;
//                    PostgreSQL: host[:port]; SQL Server: server name
//   Initial Catalog  database name (PostgreSQL, SQL Server)
//   User ID, Password
struct DataLink {
    // Every entry in file order, keys as written.
    QList<QPair<QString, QString>> entries;

    // The value of a key ("" when absent); "Initial Catalog" also answers to "Database",
    // "User ID" to "UID", "Password" to "PWD", "Data Source" to "Server".
    QString value(const QString &key) const;
    // Replaces the value of a key (or appends the key).
    void setValue(const QString &key, const QString &value);

    QString provider() const { return value(QStringLiteral("Provider")); }
    QString dataSource() const { return value(QStringLiteral("Data Source")); }
    QString initialCatalog() const { return value(QStringLiteral("Initial Catalog")); }
    QString userId() const { return value(QStringLiteral("User ID")); }
    QString password() const { return value(QStringLiteral("Password")); }

    // Parses the connection text (section lines "[..]" and comment lines ";..." are skipped).
    static DataLink parse(const QString &text);
    // Reads and parses a file; nullopt with a message in error when it cannot be read.
    static std::optional<DataLink> read(const QString &path, QString *error = nullptr);
    // The connection line "key=value;key=value" (values with ';' or quotes are quoted).
    QString connectionString() const;
    // Writes the file as UTF-8 with the usual "[oledb]" header and comment line.
    bool write(const QString &path, QString *error = nullptr) const;
};

// Text of a file's bytes: UTF-16 or UTF-8 by byte-order mark, UTF-16LE when it has the zero
// bytes of one, else UTF-8 when valid, else GB18030.
QString DecodeTextFile(const QByteArray &bytes);

// The database name of a data-link file: its Initial Catalog, or for SQLite the base name of the
// database file; "" when the file is missing or names none.
QString DataLinkCatalog(const QString &path);

// An open connection for a data link, under the given connection name.
struct DataLinkConnection {
    QSqlDatabase db;
    std::unique_ptr<SqlDialect> dialect;
};

// Opens the database a data link describes. Relative SQLite files are resolved against homeFolder;
// a missing SQLite file is refused rather than created empty. User ID and Password come from the
// link (set them on a copy of the link to use the ones of login.ini). Throws DbError with a clear
// message (never the password) when the provider is unknown, the driver is missing or the
// connection fails; on failure the connection name is removed again. On success the caller owns
// the named connection: close it and remove the name when done.
DataLinkConnection OpenDataLink(const DataLink &link, const QString &homeFolder, const QString &connectionName);
