#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What "acctset create" is asked to do.
struct AccountSetOptions {
    QString home;        // home folder that receives database.ini, login.ini and data/
    QString name;        // account-set name: the section of database.ini
    bool demo = false;   // fill the demo company
    int scale = 1;       // demo volume factor
    QString schemaPath;  // empty: the schema beside the program, else the one of the source tree
    QDate today;         // the demo's "today"; invalid: the current date
};

inline constexpr int kMaxDemoScale = 800;  // keeps every bill kind below 10000 numbers a month

// Parses "create --home DIR --name NAME [--demo] [--scale N] [--schema FILE]" (arguments after the
// program name). Returns false with a message for anything else.
bool ParseAccountSetArguments(const QStringList &arguments, AccountSetOptions *options, QString *error);

// A file name for an account-set name: letters (Chinese included), digits, '-' and '_' are kept,
// anything else becomes '_'.
QString SafeFileName(const QString &name);

// The schema file: <program folder>/db/sqlite/schema.sql, else the source tree's.
QString DefaultSchemaPath();

// Creates an account set in a home folder: the database file data/<name>.db from the schema
// (and the demo data when asked), its data-link file data/<name>.udl, its section in
// database.ini and login.ini when that is missing. Either everything is created or, after a
// failure, nothing is left behind.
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

    AccountSetOptions m_options;
    QString m_home;
    QString m_safeName;
};
