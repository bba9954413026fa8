/*
 * Checks how the receivables and outsourcing main forms lay out their actions. The navigation
 * group, the first menu and the tool bar are each read as a space-joined list of object names,
 * with "-" for separators. The function tags on the permission check boxes are read as well. Other
 * tests pass a permission string through fillSurfaces to see which actions stay enabled, and
 * install a registry-only host to see which form classes a module registers and how an
 * unregistered class is reported.
 */
#include "outsrcmainform.h"
#include "recpaymainform.h"
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "functiontag.h"
#include "navigationbar.h"
#include "permissioncheckbox.h"
#include "pluginhost.h"
#include "sessionparams.h"
#include "testhost.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QStringList GroupItems(const TfdBasePluninForm &form)
{
    QStringList out;
    for (QAction *a : form.rzGroup1()->items())
        out << (a ? a->objectName() : QStringLiteral("-"));
    return out;
}

QStringList MenuItems(const TfdBasePluninForm &form)
{
    QStringList out;
    // Only the first top-level menu is read; the tests also compare its tag with the module's.
    for (QAction *a : form.mainMenu()->actions().first()->menu()->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

QStringList ToolBarItems(const TfdBasePluninForm &form)
{
    QStringList out;
    // Each tool button is listed by its default action, in findChildren order.
    for (QToolButton *b : form.tblBaseData()->findChildren<QToolButton *>())
        out << b->defaultAction()->objectName();
    return out;
}

QList<quint32> PermissionTags(const TfdBasePluninForm &form)
{
    QList<quint32> out;
    // Only the first permission page is read, in findChildren order.
    for (TPermissionCheckBox *box : form.palQX()->widget(0)->findChildren<TPermissionCheckBox *>())
        out << box->tag();
    return out;
}

} // namespace

TEST(ModuleMainForms, ReceivablesTableAndOrderTags)
{
    recpay::TfdMainForm form;
    EXPECT_EQ(form.actionList().size(), 16);
    EXPECT_EQ(GroupItems(form).join(QLatin1Char(' ')),
              QStringLiteral("bXSDZBiao aNewXSK bCGDZBiao aNewCFK aNewYSPJ bMakeYSPJ - bCFKBiao bXSKBiao bYSZKBiao "
                             "bZHYEBiao aSetQCZH bYFZKBiao bXWJDJ bCWJDJ - bZHList bBZList"));
    EXPECT_EQ(MenuItems(form).join(QLatin1Char(' ')),
              QStringLiteral("bXSDZBiao aNewXSK bCGDZBiao aNewCFK - bXSKBiao bCFKBiao - bXWJDJ bCWJDJ - bYSZKBiao "
                             "bYFZKBiao - bZHList bZHYEBiao - aSetQCZH"));
    EXPECT_EQ(ToolBarItems(form).join(QLatin1Char(' ')),
              QStringLiteral("bXSDZBiao aNewXSK bCGDZBiao aNewCFK bXSKBiao bCFKBiao bZHYEBiao aSetQCZH bCWJDJ bXWJDJ"));
    // Settlement accounts, currencies, notes and the account balances can be granted too.
    EXPECT_EQ(PermissionTags(form), (QList<quint32>{81, 82, 83, 84, 172, 174, 176, 177, 178, 179, 5, 7, 12, 20}));
    // The group, the first menu and the first permission page all carry the module tag 25.
    EXPECT_EQ(ObjectTag(form.rzGroup1()), 25);
    EXPECT_EQ(ObjectTag(form.mainMenu()->actions().first()), 25);
    EXPECT_EQ(ObjectTag(form.palQX()->widget(0)), 25);
    EXPECT_EQ(form.palQX()->tabText(0), QStringLiteral("应收应付"));
    EXPECT_EQ(form.label1()->text(), QStringLiteral("  应收应付"));
    EXPECT_EQ(ObjectTag(form.action(QStringLiteral("aSetQCZH"))), 20);
    // aNewYSPJ sits in the group but stays hidden.
    EXPECT_FALSE(form.action(QStringLiteral("aNewYSPJ"))->isVisible());
}

TEST(ModuleMainForms, OutsourcingTableAndOrderTags)
{
    outsrc::TfdMainForm form;
    EXPECT_EQ(GroupItems(form).join(QLatin1Char(' ')),
              QStringLiteral("bGYSList - aNewWWDD aNewWWLLD aNewWWTLD aNewWWRKD aNewWWJND - bWWDDBiao bWWLLBiao "
                             "bWWTLBiao bWWRKBiao"));
    EXPECT_EQ(MenuItems(form).join(QLatin1Char(' ')),
              QStringLiteral("aNewWWDD aNewWWLLD aNewWWRKD aNewWWTLD - bWWDDBiao bWWLLBiao bWWRKBiao bWWTLBiao "
                             "bWWZBiao bWWZCBiao bWWGJBiao - bGYSList"));
    EXPECT_EQ(ToolBarItems(form).join(QLatin1Char(' ')),
              QStringLiteral("aNewWWDD aNewWWLLD aNewWWTLD aNewWWRKD bWWDDBiao bWWLLBiao bWWTLBiao bWWRKBiao"));
    // The tracking form, the held-at-firm list and the tools record can be granted too.
    EXPECT_EQ(PermissionTags(form), (QList<quint32>{91, 92, 93, 94, 181, 182, 183, 184, 185, 186, 187}));
    EXPECT_EQ(ObjectTag(form.rzGroup1()), 18);
    EXPECT_EQ(ObjectTag(form.mainMenu()->actions().first()), 18);
    // The inspection bill has a number but no handler: hidden and never offered.
    QAction *inspection = form.action(QStringLiteral("aNewWWJND"));
    EXPECT_EQ(ObjectTag(inspection), 95);
    EXPECT_FALSE(inspection->isVisible());
    EXPECT_FALSE(inspection->isEnabled());
}

TEST(ModuleMainForms, RightsSwitchOffNumberedFunctionsOnly)
{
    recpay::TfdMainForm form;
    SessionParams params;
    // The same character fills all 600 positions; the loop below expects every tagged action to
    // end up disabled.
    params.setValue(QStringLiteral("quanxian"), QString(600, QChar(64)));
    // Qt keeps hidden actions disabled of its own; rights change only what they deny.
    QHash<QAction *, bool> before;
    for (QAction *a : form.actionList())
        before[a] = a->isEnabled();
    PluginSurfaces surfaces;
    // Applies the rights and hands the host the form's group bar, menu, main panel and permission
    // pages.
    form.fillSurfaces(params, &surfaces);
    EXPECT_EQ(surfaces.groupBar, form.groupBar());
    EXPECT_EQ(surfaces.menuRoot, form.mainMenu());
    EXPECT_EQ(surfaces.mainPanel, form.palMain());
    EXPECT_EQ(surfaces.permissionPages, form.palQX());
    // Enabled afterwards only if it was enabled before and carries tag 0.
    for (QAction *a : form.actionList())
        EXPECT_EQ(a->isEnabled(), before[a] && ObjectTag(a) == 0) << a->objectName().toStdString();
    // 应付款 and 应收票据处理 are numbered functions like every other: no right, no entry.
    EXPECT_FALSE(form.action(QStringLiteral("bYFZKBiao"))->isEnabled());
    EXPECT_EQ(ObjectTag(form.action(QStringLiteral("bYFZKBiao"))), 177);
    EXPECT_EQ(ObjectTag(form.action(QStringLiteral("bMakeYSPJ"))), 12);
}

TEST(ModuleMainForms, ActionsOpenTheirFormsByClassName)
{
    FakeDialogService dialogs;
    FormClassRegistry registry;
    // The host carries only the registry, so opening a class that is not registered produces the
    // info message checked below.
    RegistryOnlyHost host(registry);
    outsrc::TfdMainForm form;
    // The module's bills are registered in their order; the supplier list is another module's.
    EXPECT_EQ(registry.names().mid(0, 4), (QStringList{QStringLiteral("TfdWWDD2"), QStringLiteral("TfdWWRKD"),
                                                       QStringLiteral("TfdWWLLD"), QStringLiteral("TfdWWTLD")}));
    // bGYSList names a class that this module does not register.
    form.action(QStringLiteral("bGYSList"))->trigger();
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("系统没找到对应的功能模块.")}));
    for (const char *name : {"TfdWWDD2", "TfdWWLLD", "TfdWWTLD", "TfdWWRKD", "TfbWWDDBiao", "TfbWWLLBiao", "TfbWWTLBiao",
                             "TfbWWRKBiao", "TfbWWZBiao", "TfbWWZCBiao", "TfbWWGJBiao"})
        EXPECT_NE(registry.FindFormClass(QString::fromLatin1(name)), nullptr) << name;
}
