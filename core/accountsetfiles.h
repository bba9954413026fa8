#pragma once

#include <QString>

struct DataLink;

// The files by which a home folder lists its account sets: the section of database.ini and the
// data-link file data/<file name>.udl (and for SQLite the database file data/<file name>.db).

// A file name for an account-set name: letters (Chinese included), digits, '-' and '_' are kept,
// anything else becomes '_'.
QString AccountSetFileName(const QString &name);
// "data/<file name>.udl", as database.ini names it.
QString AccountSetDataLinkEntry(const QString &name);
// <home>/data/<file name>.db
QString AccountSetDatabaseFile(const QString &home, const QString &name);

// Whether a new account set of that name can be added to the home folder: a name without
// brackets or line breaks, no section of that name (in any letter case), no data-link file (and,
// for a SQLite set, no database file) of its file name. False with the message.
bool CheckNewAccountSet(const QString &home, const QString &name, bool sqlite, QString *error);

// Writes the data-link file and adds the section to database.ini. A server set's login (user, and
// the password only when savePassword) goes into login.ini under its own section. False with a
// message; nothing is left half written.
bool RegisterAccountSet(const QString &home, const QString &name, const DataLink &link, QString *error,
                        const QString &loginUser = {}, const QString &loginPassword = {}, bool savePassword = false);
