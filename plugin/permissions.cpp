/*
 * Reads rights from a permission string that holds one character per function number, the
 * character's code being a set of right bits. Actions and the open check are judged from that
 * string.
 */
#include "permissions.h"

#include "functiontag.h"
#include "sessionparams.h"

#include <QAction>

namespace Permissions {

QString AdministratorString() { return QString(kFunctionLimit, QChar(kAdministratorCode)); }

// Function numbers are 1-based, so function 3 is the third character; numbers outside the string
// have no rights.
int RightsOf(const QString &permissions, int functionNumber)
{
    if (functionNumber < 1 || functionNumber > permissions.size())
        return 0;
    return permissions.at(functionNumber - 1).unicode();
}

bool HasAnyRight(const QString &permissions, int functionNumber)
{
    return (RightsOf(permissions, functionNumber) & kRightsMask) != 0;
}

bool HasRight(const QString &permissions, int functionNumber, int bit)
{
    return (RightsOf(permissions, functionNumber) >> bit) & 1;
}

} // namespace Permissions

// Actions are only disabled here, never re-enabled; those whose tag lies outside 1 to
// kFunctionLimit − 1 are left alone.
bool ApplyPermissions(const QList<QAction *> &actions, const QString &permissions)
{
    bool disabledAny = false;
    for (QAction *action : actions) {
        const int tag = ObjectTag(action);
        if (tag <= 0 || tag >= Permissions::kFunctionLimit)
            continue;
        if (!Permissions::HasAnyRight(permissions, tag)) {
            action->setEnabled(false);
            disabledAny = true;
        }
    }
    return disabledAny;
}

bool HasOpenRight(const SessionParams &params, int functionNumber)
{
    // Bit 0 of the session's quanxian string is the open right.
    return Permissions::HasRight(params.value(QStringLiteral("quanxian")), functionNumber, 0);
}
