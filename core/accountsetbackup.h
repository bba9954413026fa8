#pragma once

#include "accountsetlocation.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Backups of an account set, taken while other stations go on working:
// - a SQLite set through SQLite's online backup (a consistent copy of the file as it stood at one
//   moment; writers at other stations wait at most for the last step);
// - a PostgreSQL set with pg_dump in its custom format (one snapshot of the database), pg_dump
//   found on the PATH, in PostgreSQL's usual program folders, or in the folder the settings name.
// The copy is written beside the target under a temporary name and renamed when complete, so a
// failed or cancelled backup never leaves a half file under the chosen name.

// percent 0..100; -1 when the share done cannot be told (the bar then only shows activity).
using BackupProgress = std::function<void(int percent)>;

enum class BackupFormat { Unknown, SQLiteFile, PgCustom };

// The kind of a backup file by its first bytes.
BackupFormat BackupFormatOf(const QString &path);

// "<account set> yyyy-MM-dd HHmmss.db" (SQLite) or ".backup" (pg_dump), the characters a file name
// cannot hold replaced by '_'.
QString DefaultBackupFileName(const QString &accountSet, const QDateTime &when, AccountSetLocation::Kind kind);

// The path of a PostgreSQL program (pg_dump, pg_restore): in folder when that is given and holds it,
// else on the PATH, else in /usr/lib/postgresql/<newest>/bin; "" when none is found.
QString PostgreSqlTool(const QString &tool, const QString &folder = {});

// Writes the backup of the account set at location to target. False with a message; target is
// then left as it was. pgFolder: where pg_dump is, when it is not on the PATH.
bool BackupAccountSet(const AccountSetLocation &location, const QString &target, const BackupProgress &progress,
                      QString *error, const QString &pgFolder = {});

// Copies one SQLite database file to another through the online backup (used for the backup and
// for restoring a SQLite backup into a new file).
bool CopySqliteDatabase(const QString &source, const QString &target, const BackupProgress &progress, QString *error);
