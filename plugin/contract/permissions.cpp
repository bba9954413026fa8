/*
 * Reads rights from the permission string, one character per function, and disables the actions it
 * denies. Character n-1 belongs to function n, and each action's function number comes from its
 * object tag.
 */
#include "permissions.h"

#include "functiontag.h"
#include "sessionparams.h"

#include <QAction>

namespace Permissions {

// Code 127 has bits 0 to 6 set, so every function from 1 to 600 holds all six rights.
QString AdministratorString() { return QString(kFunctionLimit, QChar(kAdministratorCode)); }

int RightsOf(const QString &permissions, int functionNumber)
{
    // Function 0, a negative number, or a position past the end gives 0, meaning no rights.
    if (functionNumber < 1 || functionNumber > permissions.size())
        return 0;
    return permissions.at(functionNumber - 1).unicode();
}

bool HasAnyRight(const QString &permissions, int functionNumber)
{
    // Only bits 0 to 5 count, so a character with code 64 grants nothing.
    return (RightsOf(permissions, functionNumber) & kRightsMask) != 0;
}

bool HasRight(const QString &permissions, int functionNumber, int bit)
{
    return (RightsOf(permissions, functionNumber) >> bit) & 1;
}

} // namespace Permissions

bool ActionAllowed(const QAction *action, const QString &permissions)
{
    const int tag = ObjectTag(action);
    // Tags of 0 or below and 600 or above are allowed without looking at the string.
    return tag <= 0 || tag >= Permissions::kFunctionLimit || Permissions::HasAnyRight(permissions, tag);
}

bool ApplyPermissions(const QList<QAction *> &actions, const QString &permissions)
{
    bool disabledAny = false;
    for (QAction *action : actions) {
        if (!ActionAllowed(action, permissions)) {
            action->setEnabled(false);
            disabledAny = true;
        }
    }
    return disabledAny;
}

bool HasOpenRight(const SessionParams &params, int functionNumber)
{
    return Permissions::HasRight(params.value(QStringLiteral("quanxian")), functionNumber, 0);
}
