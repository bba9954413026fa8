#pragma once

#include <QStringList>

// "acctset copy --home DIR --from NAME|LINK.udl --to postgresql --server HOST [--port N] --database DB
// --user USER [--name NEW] [--save-password]": the account set copied into an empty PostgreSQL
// database and listed in database.ini as a new set; the source is left as it is.
int RunCopyCommand(const QStringList &arguments);
