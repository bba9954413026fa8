#pragma once

#include "accountsetlocation.h"

// The door for a forgotten password: whoever may write the account set's database file (SQLite)
// or holds the database login (server) sets a new password for an operator, without knowing the
// old one and without another administrator. The password is stored hashed (HashPassword, as every
// operator's) and the change is written to the operation log in the same transaction; by names
// the system user who ran it.
bool ResetOperatorPassword(const AccountSetLocation &location, const QString &operatorName, const QString &newPassword,
                           const QString &byWhom, QString *error);
