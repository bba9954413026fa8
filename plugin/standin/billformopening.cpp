// Stand-in for the bill-form opener while it is not on this branch: the class is opened by name
// as any form is (no bill number is loaded). The build leaves this file out as soon as
// plugin/billformopening.cpp exists.
#include "dialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "pluginhost.h"

#include <QWidget>

QWidget *OpenBillFormByName(const QString &className, const QString &number)
{
    Q_UNUSED(number);
    const FormClass *formClass =
        PluginHost::context().registry ? PluginHost::registry().FindFormClass(className) : nullptr;
    if (!formClass) {
        ShowInfo(QStringLiteral("没找到此功能模块"));
        return nullptr;
    }
    return OpenForm(*formClass);
}
