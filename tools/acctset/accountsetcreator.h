#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// What "acctset create" is asked to do.
struct AccountSetOptions {
    enum Provider { SQLite, PostgreSQL };

    QString home;        // home folder that receives database.ini, login.ini and data/
    QString name;        // account-set name: the section of database.ini
    bool demo = false;   // fill the demo company
    int scale = 1;       // demo volume factor
    QString schemaPath;  // the schema description; empty: DefaultSchemaPath()
    QDate today;         // the demo's "today", the books' start of an empty set; invalid: the current date

    // The first administrator of an account set made without the demo (the demo brings its own
    // operators): a member of 管理组 with every right.
    QString adminName = QStringLiteral("admin");
    QString adminPassword;  // never from the command line: PAXMOR_ADMIN_PASSWORD or a prompt

    // A database server instead of a database file.
    Provider provider = SQLite;
    QString server = QStringLiteral("localhost");
    int port = 5432;
    QString database;
    QString user;
    QString password;           // never from the command line: the environment or a prompt
    bool savePassword = false;  // write the password into login.ini
};

inline constexpr int kMaxDemoScale = 800;  // keeps every bill kind below 10000 numbers a month

// Parses "create [--home DIR] --name NAME [--admin USER | --demo [--scale N]] [--schema FILE]
// [--provider sqlite|postgresql --server HOST --port N --database DB --user USER [--save-password]]"
// (arguments after the program name). Returns false with a message for anything else, a password
// on the command line included. Without --home, `home` stays empty (the caller applies the
// home folder rule).
bool ParseAccountSetArguments(const QStringList &arguments, AccountSetOptions *options, QString *error);

// The file names of an account set come from AccountSetFileName (core/accountsetfiles.h).

// The schema description, written out for each kind of database: <program folder>/db/schema.sql,
// else the source tree's.
QString DefaultSchemaPath();

// Creates an account set in a home folder: the database file data/<name>.db from the schema
// with either the demo data or what an empty company needs to be used (its first administrator,
// company settings, base currency and numbering rules: WriteStandardSetup), its data-link file
// data/<name>.udl, its section in
// database.ini and login.ini when that is missing. Either everything is created or, after a
// failure, nothing is left behind.
//
// On a PostgreSQL server the account set is the database named by `database`: it is created when
// missing, or must hold no tables yet; schema and demo data go in in one transaction. The data
// link names server, port and database (Provider=PostgreSQL) but no user, so that every station
// logs in with the user of its login.ini; login.ini gets the user, and the password only when
// savePassword is set (otherwise libpq finds it in PGPASSWORD or the password file).
class AccountSetCreator {
public:
    explicit AccountSetCreator(AccountSetOptions options);

    bool create(QString *error);

    QString databasePath() const;   // absolute path of the database file
    QString dataLinkPath() const;   // absolute path of the data-link file
    QString dataLinkEntry() const;  // the DATALINK value written to database.ini (relative)

private:
    bool checkTargets(QString *error) const;
    bool buildDatabase(const QString &schemaPath, QString *error) const;
    // Fills an open, empty database in one transaction.
    bool fillDatabase(QSqlDatabase &db, const QString &schemaPath, QString *error) const;
    bool buildServerDatabase(const QString &schemaPath, bool *createdDatabase, QString *error) const;
    void dropServerDatabase() const;
    // Drops what the creation put into a database that was empty before.
    void emptyServerDatabase() const;
    // Whether the home folder, its data folder and the files to be rewritten can be written.
    bool checkHomeWritable(QString *error) const;
    QString serverDescription() const;

    AccountSetOptions m_options;
    QString m_home;
    QString m_safeName;
};
