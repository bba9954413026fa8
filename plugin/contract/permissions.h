#pragma once

#include <QList>
#include <QString>

class QAction;
class SessionParams;

// The permission string: the character at position n (from 1) holds the rights of function n in
// bits 0 to 5; an administrator holds 600 characters of code 127. A position beyond the end of the
// string holds no right.
namespace Permissions {
inline constexpr int kFunctionLimit = 600;
inline constexpr int kRightsMask = 0x3F;
inline constexpr int kAdministratorCode = 127;

// Rights bits of the three kinds of function (the order of the rights menus).
enum BillRight { Enter = 0, Modify = 1, Delete = 2, Browse = 3, Audit = 4, ReverseAudit = 5 };
enum ListRight { Print = 3, PrintFormat = 4, ColumnSetup = 5 };

QString AdministratorString();
// The rights character of a function (0 when the position lies beyond the string).
int RightsOf(const QString &permissions, int functionNumber);
bool HasAnyRight(const QString &permissions, int functionNumber);
bool HasRight(const QString &permissions, int functionNumber, int bit);
} // namespace Permissions

// Whether the permission string gives the action's function (its number 1..599) any right;
// actions with number 0 or 600 and above are always allowed.
bool ActionAllowed(const QAction *action, const QString &permissions);
// Disables every action whose function number (1..599) has none of the six rights; actions with
// number 0 or 600 and above are left alone. Never enables anything. Returns whether any was disabled.
bool ApplyPermissions(const QList<QAction *> &actions, const QString &permissions);
// Bit 0 of the operator's character for that function, from `quanxian` of the session.
bool HasOpenRight(const SessionParams &params, int functionNumber);
