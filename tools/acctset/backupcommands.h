#pragma once

#include <QStringList>

// "acctset backup --home DIR --name NAME [--to FILE|FOLDER] [--pg-bin DIR]": a backup of the account
// set taken while the stations work; without --to it goes to <home>/backup/ under the default name.
int RunBackupCommand(const QStringList &arguments);

// "acctset restore --home DIR --from FILE --name NEW [--server HOST --port N --database DB --user USER
// [--save-password]] [--pg-bin DIR]": the backup as a new account set of the home folder; a
// PostgreSQL backup needs the server and the name of the new database.
int RunRestoreCommand(const QStringList &arguments);
