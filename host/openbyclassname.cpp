/*
 * Reads the form class names given with --open on the command line and runs the navigation
 * function whose action carries that form class, after checking the operator's rights.
 */
#include "openbyclassname.h"

#include "dialogservice.h"
#include "navigationbar.h"
#include "permissions.h"
#include "sessionparams.h"

#include <QAction>

QStringList FormsToOpenFromArguments(const QStringList &arguments)
{
    static const QString option = QStringLiteral("--open");
    QStringList names;
    // Index 0, the program, is skipped. Example: "app --open A --open= B " gives A and B; a
    // trailing --open with no value, or an empty value, adds nothing.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString name;
        if (argument == option && i + 1 < arguments.size())
            name = arguments[++i];
        else if (argument.startsWith(option + QLatin1Char('=')))
            name = argument.mid(option.size() + 1);
        name = name.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void OpenFunctionByClassName(const NavigationBar &bar, const SessionParams &params, const QString &className)
{
    // The first matching action decides; later actions with the same class are never reached.
    for (const NavigationGroup *group : bar.groups())
        for (QAction *action : group->items()) {
            if (!action || action->property("formClass").toString().compare(className, Qt::CaseInsensitive) != 0)
                continue;
            if (!ActionAllowed(action, params.value(QStringLiteral("quanxian")))) {
                ShowInfo(QStringLiteral("对不起,您不具有此功能的权限."));
                return;
            }
            // Qt keeps a hidden action disabled, so trigger() would do nothing for the hidden
            // functions; the rights were checked above.
            emit action->triggered(false);
            return;
        }
    // Reached only when no action in any group carries the class.
    ShowInfo(QStringLiteral("没找到此功能模块"));
}
