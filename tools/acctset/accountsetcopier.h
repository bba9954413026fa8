#pragma once

#include "accountsetlocation.h"

#include <QStringList>

// Moves a company to a server: copies an account set (SQLite or PostgreSQL) into an empty
// PostgreSQL database in one transaction — the schema of db/schema.sql, every row of every table,
// the identity counters set past the copied keys — and, still inside that transaction, compares
// both sides: the number of rows of every table and the sum of every amount and quantity column.
// Only when they agree is the copy committed and the new account set added to database.ini. The
// source is only read (SQLite: opened read-only, in one read transaction).
struct CopyRequest {
    QString home;             // home folder that lists the source and receives the new set
    QString from;             // a section of database.ini or a data-link file
    QString name;             // the new set's section; empty: "<from> (PostgreSQL)"
    AccountSetLocation target;  // server, port, user, password and the database (made when missing)
    bool savePassword = false;
    QString schemaPath;
};

class AccountSetCopier {
public:
    explicit AccountSetCopier(CopyRequest request);

    bool copy(QString *error);

    QString newName() const { return m_name; }
    // One line per table: "TABLE rows", as both sides counted them.
    QStringList report() const { return m_report; }

private:
    bool copyInto(const QString &source, const QString &target, QString *error);

    CopyRequest m_request;
    QString m_name;
    QStringList m_report;
};
