#include "mainform.h"

#include "formclassregistry.h"
#include "masterdataforms.h"
#include "pluginhost.h"

namespace basedata {

// Function numbers are those of the host's catalogue where it names the function (1 customers,
// 2 suppliers — the number the outsourcing module's supplier action carries —, 4 materials,
// 6 warehouses, 8 departments); the partner part numbers take 14, a number no module uses.
TfdMainForm::TfdMainForm(QWidget *parent) : TfdBasePluninForm(parent)
{
    setTitle(QStringLiteral("基础资料"), QStringLiteral("  基础资料"));
    addActions({
        {"bKHList", TfKHBiao::kFunction, "客户资料", true, OpenKind::Form, "TfKHBiao"},
        {"bGYSList", TfGYSBiao::kFunction, "供应商资料", true, OpenKind::Form, "TfGYSBiao"},
        {"bWLList", TfSPBiao::kFunction, "物料资料", true, OpenKind::Form, "TfSPBiao"},
        {"bCKBiao", TfCKBiao::kFunction, "仓库资料", true, OpenKind::Form, "TfCKBiao"},
        {"bBMList", TfBMBiao::kFunction, "部门/车间", true, OpenKind::Form, "TfBMBiao"},
        {"bKHBHList", TfKHBHBiao::kFunction, "厂商货号", true, OpenKind::Form, "TfKHBHBiao"},
    });
    fillGroup({"bKHList", "bGYSList", "bWLList", "bCKBiao", "bBMList", "bKHBHList"});
    addMenu(QStringLiteral("基础资料"), {"bKHList", "bGYSList", "-", "bWLList", "bKHBHList", "-", "bCKBiao", "bBMList"});
    fillToolBar({{"bKHList", "bGYSList", "bWLList", "bCKBiao"}, {"bBMList", "bKHBHList"}});
    addPermissionPage(QStringLiteral("基础资料"), {
        {TfKHBiao::kFunction, "客户资料", RightsMenus::BaseData},
        {TfGYSBiao::kFunction, "供应商资料", RightsMenus::BaseData},
        {TfSPBiao::kFunction, "物料资料", RightsMenus::BaseData},
        {TfCKBiao::kFunction, "仓库资料", RightsMenus::BaseData},
        {TfBMBiao::kFunction, "部门/车间", RightsMenus::BaseData},
        {TfKHBHBiao::kFunction, "厂商货号", RightsMenus::BaseData},
    });
    setOrderNumber(kOrderNumber);
    if (!PluginHost::context().registry)
        return;
    // Lists and editors; the receivables and outsourcing bills open several of them by name.
    FormClassRegistry &registry = PluginHost::registry();
    registry.RegisterFormClass<TfKHBiao>();
    registry.RegisterFormClass<TfAddKH>();
    registry.RegisterFormClass<TfGYSBiao>();
    registry.RegisterFormClass<TfAddGYS>();
    registry.RegisterFormClass<TfSPBiao>();
    registry.RegisterFormClass<TfAddSP>();
    registry.RegisterFormClass<TfCKBiao>();
    registry.RegisterFormClass<TfAddCK>();
    registry.RegisterFormClass<TfBMBiao>();
    registry.RegisterFormClass<TfAddBM>();
    registry.RegisterFormClass<TfKHBHBiao>();
    registry.RegisterFormClass<TfAddKHBH>();
}

} // namespace basedata
