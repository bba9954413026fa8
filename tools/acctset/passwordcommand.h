#pragma once

#include <QStringList>

// "acctset passwd --home DIR --name NAME --user OPERATOR": a new password for an operator, typed
// twice at the terminal or taken from PAXMOR_NEW_PASSWORD.
int RunPasswordCommand(const QStringList &arguments);
