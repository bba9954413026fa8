#pragma once

#include "accountsetbackup.h"

// Restoring a backup always makes a NEW account set beside the others; the set the backup was
// taken from (and the one open in the program) is never written. The new set is opened and read
// before it is listed in database.ini, so a backup that cannot be used is never offered at login.
struct RestoreRequest {
    QString backupFile;
    QString home;   // home folder that lists the new set
    QString name;   // the new account set's name (a new section of database.ini)
    // A pg_dump backup goes into a new database on a server: host, port, user, password of server
    // and, in server.database, the name of the database to create (it must not exist).
    AccountSetLocation server;
    bool savePassword = false;  // write the server password into login.ini
    QString pgFolder;           // where pg_restore is, when it is not on the PATH
};

// Restores; false with a message, and then nothing of the new set is left (file, database,
// data link, section). location receives where the new set is.
bool RestoreAccountSet(const RestoreRequest &request, const BackupProgress &progress, QString *error,
                       AccountSetLocation *location = nullptr);

// Whether a database holds a usable account set: it opens, the operators and settings tables can be
// read and it has at least one operator; SQLite files also pass an integrity check.
bool CheckAccountSetDatabase(const AccountSetLocation &location, QString *error);
