/*
 * Sets up the outsourcing module's main form. Every action is declared once, with its number,
 * caption, opening kind and the class of the bill or report form it opens. The group panel, the
 * menu and the toolbar then refer to actions by name only, with "-" entries standing between
 * groups. The permission page lists bills and reports under the same numbers their actions carry,
 * and the form's order number is set last.
 */
#include "outsrcmainform.h"

namespace outsrc {

TfdMainForm::TfdMainForm(QWidget *parent) : TfdBasePluninForm(parent)
{
    setTitle(QStringLiteral("外发管理"), QStringLiteral("  外发管理"));
    // The names given here are the ones the group, menu and toolbar lists below refer to.
    addActions({
        {"aNewWWDD", 91, "外发订单", true, OpenKind::Bill, "TfdWWDD2"},
        {"aNewWWLLD", 92, "外发领料单", true, OpenKind::Bill, "TfdWWLLD"},
        {"aNewWWTLD", 93, "外发退料单", true, OpenKind::Bill, "TfdWWTLD"},
        {"aNewWWJND", 95, "外发检验单", false, OpenKind::None, ""},
        {"aNewWWRKD", 94, "外发入库单", true, OpenKind::Bill, "TfdWWRKD"},
        {"bWWDDBiao", 181, "发外订单汇总表", true, OpenKind::Form, "TfbWWDDBiao"},
        {"bWWLLBiao", 182, "外发领料单汇总表", true, OpenKind::Form, "TfbWWLLBiao"},
        {"bWWTLBiao", 183, "外发退料单汇总表", true, OpenKind::Form, "TfbWWTLBiao"},
        {"bWWRKBiao", 184, "外发入库单汇总表", true, OpenKind::Form, "TfbWWRKBiao"},
        {"bWWZBiao", 186, "外发订单情况表", true, OpenKind::Form, "TfbWWZBiao"},
        {"bWWGJBiao", 187, "外发工具记录", false, OpenKind::Form, "TfbWWGJBiao"},
        {"bGYSList", 2, "供应商资料设定", true, OpenKind::ByName, "TfGYSBiao"},
    });
    fillGroup({"bGYSList", "-", "aNewWWDD", "aNewWWLLD", "aNewWWTLD", "aNewWWRKD", "aNewWWJND", "-", "bWWDDBiao",
               "bWWLLBiao", "bWWTLBiao", "bWWRKBiao"});
    addMenu(QStringLiteral("外发管理"), {"aNewWWDD", "aNewWWLLD", "aNewWWRKD", "aNewWWTLD", "-", "bWWDDBiao",
                                          "bWWLLBiao", "bWWRKBiao", "bWWTLBiao", "bWWZBiao", "-", "bGYSList"});
    fillToolBar({{"aNewWWDD", "aNewWWLLD", "aNewWWTLD", "aNewWWRKD"},
                 {"bWWDDBiao", "bWWLLBiao", "bWWTLBiao", "bWWRKBiao"}});
    // The page carries the four bills and the four summary reports by the numbers of their
    // actions. The inspection bill, the order-status report, the tool record and the supplier
    // setup have no entry on it.
    addPermissionPage(QStringLiteral("外发管理"), {
        {91, "外发订单", RightsMenus::Bill},
        {92, "外发领料单", RightsMenus::Bill},
        {93, "外发退料单", RightsMenus::Bill},
        {94, "外发入库单", RightsMenus::Bill},
        {181, "外发订单汇总表", RightsMenus::Report},
        {182, "外发领料单汇总表", RightsMenus::Report},
        {183, "外发退料单汇总表", RightsMenus::Report},
        {184, "外发入库单汇总表", RightsMenus::Report},
    });
    setOrderNumber(kOrderNumber);
    // The module's own forms (TfdWWDD2, TfdWWRKD, TfdWWLLD, TfdWWTLD, TfbWWDDBiao, TfbWWTLBiao,
    // TfbWWRKBiao, TfbWWLLBiao) register here, in that order, as they are added to the module.
}

} // namespace outsrc
