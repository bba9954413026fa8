#pragma once

#include <QString>
#include <QStringList>

class NavigationBar;
class SessionParams;

// The form classes named on the command line with "--open 类名" (or "--open=类名"), in order;
// the option may be given more than once.
QStringList FormsToOpenFromArguments(const QStringList &arguments);

// Runs the module function whose form class is className (names compare without case), hidden
// functions included, exactly as its navigation item would: the same kind of opening, and the
// rights of the operator's permission string (`quanxian` in params). A function without rights
// says so; a class no module offers shows "没找到此功能模块".
void OpenFunctionByClassName(const NavigationBar &bar, const SessionParams &params, const QString &className);
