/*
 * Builds the basic-data module's main form. The constructor declares fourteen actions, each tied
 * to a function number and to the form class it opens. It then arranges those same actions into
 * the group, two menus and a three-part toolbar, and lists their function numbers on two
 * permission pages. The group, menu and toolbar lists name actions only by the object names given
 * to addActions. After the order number is set, the list and editor form classes are registered
 * with the host's registry, a step skipped when the host context has none.
 */
#include "basedatamainform.h"

#include "formclassregistry.h"
#include "logbiao.h"
#include "backupforms.h"
#include "bomforms.h"
#include "companysettings.h"
#include "masterdataforms.h"
#include "openingstock.h"
#include "operators.h"
#include "pluginhost.h"

namespace basedata {

// Function numbers are those of the host's catalogue where it names the function (1 customers,
// 2 suppliers — the number the outsourcing module's supplier action carries —, 4 materials,
// 6 warehouses, 8 departments, 222 numbering rules, 231 company settings, 232 backup and restore, 234 operators, 235 the log); bills
// of materials, partner part numbers and opening stock take 13, 14 and 15, numbers no module uses.
TfdMainForm::TfdMainForm(QWidget *parent) : TfdBasePluninForm(parent)
{
    setTitle(QStringLiteral("基础资料"), QStringLiteral("  基础资料"));
    // Each entry pairs an action's object name with the function number of the form class it
    // opens, and names that class as a string. Every entry here opens a Form.
    addActions({
        {"bKHList", TfKHBiao::kFunction, "客户资料", true, OpenKind::Form, "TfKHBiao"},
        {"bGYSList", TfGYSBiao::kFunction, "供应商资料", true, OpenKind::Form, "TfGYSBiao"},
        {"bWLList", TfSPBiao::kFunction, "物料资料", true, OpenKind::Form, "TfSPBiao"},
        {"bCKBiao", TfCKBiao::kFunction, "仓库资料", true, OpenKind::Form, "TfCKBiao"},
        {"bBMList", TfBMBiao::kFunction, "部门/车间", true, OpenKind::Form, "TfBMBiao"},
        {"bKHBHList", TfKHBHBiao::kFunction, "厂商货号", true, OpenKind::Form, "TfKHBHBiao"},
        {"aBomD", TfBOMBiao::kFunction, "BOM(产品物料表)", true, OpenKind::Form, "TfBOMBiao"},
        {"aSetQCKC", TfQCKCBiao::kFunction, "期初库存", true, OpenKind::Form, "TfQCKCBiao"},
        {"sUser", TfCZYBiao::kFunction, "操作员", true, OpenKind::Form, "TfCZYBiao"},
        {"sSys", TfSysConfig::kFunction, "公司设置", true, OpenKind::Form, "TfSysConfig"},
        {"sSetDJRule", TfDJBHRule::kFunction, "单据编号规则", true, OpenKind::Form, "TfDJBHRule"},
        {"sBackZB", TfBackupData::kFunction, "备份数据", true, OpenKind::Form, "TfBackupData"},
        {"sRestoreZB", TfRestoreData::kFunction, "恢复数据", true, OpenKind::Form, "TfRestoreData"},
        {"bLog", TfLogBiao::kFunction, "查看日志", true, OpenKind::Form, "TfLogBiao"},
    });
    // The group lists all fourteen actions, and the two menus between them also cover all fourteen
    // in a different order. The toolbar leaves out sBackZB, sRestoreZB and bLog.
    fillGroup({"bKHList", "bGYSList", "bWLList", "bCKBiao", "bBMList", "bKHBHList", "-", "aBomD", "aSetQCKC", "-",
               "sUser", "sSys", "sSetDJRule", "sBackZB", "sRestoreZB", "bLog"});
    addMenu(QStringLiteral("基础资料"), {"bKHList", "bGYSList", "-", "bWLList", "bKHBHList", "aBomD", "-", "bCKBiao",
                                        "aSetQCKC", "bBMList"});
    addMenu(QStringLiteral("系统管理"), {"sUser", "-", "sSys", "sSetDJRule", "-", "sBackZB", "sRestoreZB", "bLog"});
    fillToolBar({{"bKHList", "bGYSList", "bWLList", "bCKBiao"},
                 {"aBomD", "aSetQCKC", "bBMList", "bKHBHList"},
                 {"sUser", "sSys", "sSetDJRule"}});
    // The eight data forms are listed under RightsMenus::BaseData, while every entry on the
    // system-management page below uses RightsMenus::None.
    addPermissionPage(QStringLiteral("基础资料"), {
        {TfKHBiao::kFunction, "客户资料", RightsMenus::BaseData},
        {TfGYSBiao::kFunction, "供应商资料", RightsMenus::BaseData},
        {TfSPBiao::kFunction, "物料资料", RightsMenus::BaseData},
        {TfCKBiao::kFunction, "仓库资料", RightsMenus::BaseData},
        {TfBMBiao::kFunction, "部门/车间", RightsMenus::BaseData},
        {TfKHBHBiao::kFunction, "厂商货号", RightsMenus::BaseData},
        {TfBOMBiao::kFunction, "BOM(产品物料表)", RightsMenus::BaseData},
        {TfQCKCBiao::kFunction, "期初库存", RightsMenus::BaseData},
    });
    // Backup and restore share one permission entry here, listed under TfBackupData's function
    // number, so the page has five entries for six actions.
    addPermissionPage(QStringLiteral("系统管理"), {
        {TfCZYBiao::kFunction, "操作员", RightsMenus::None},
        {TfSysConfig::kFunction, "公司设置", RightsMenus::None},
        {TfDJBHRule::kFunction, "单据编号规则", RightsMenus::None},
        {TfBackupData::kFunction, "备份数据/恢复数据", RightsMenus::None},
        {TfLogBiao::kFunction, "查看日志", RightsMenus::None},
    });
    setOrderNumber(kOrderNumber);
    // Without a registry in the host context the constructor stops here. The actions, menus and
    // permission pages above are still set up, but no form class is registered.
    if (!PluginHost::context().registry)
        return;
    // Lists and editors; the receivables and outsourcing bills open several of them by name.
    FormClassRegistry &registry = PluginHost::registry();
    // Each list form is registered followed by its TfAdd editor. The system forms from TfCZYBiao
    // on have no separate editor class here.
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
    registry.RegisterFormClass<TfBOMBiao>();
    registry.RegisterFormClass<TfAddBOM>();
    registry.RegisterFormClass<TfQCKCBiao>();
    registry.RegisterFormClass<TfAddQCKC>();
    registry.RegisterFormClass<TfCZYBiao>();
    registry.RegisterFormClass<TfSysConfig>();
    registry.RegisterFormClass<TfDJBHRule>();
    registry.RegisterFormClass<TfBackupData>();
    registry.RegisterFormClass<TfRestoreData>();
    registry.RegisterFormClass<TfLogBiao>();
}

} // namespace basedata
