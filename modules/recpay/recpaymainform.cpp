#include "recpaymainform.h"

#include "accountbalancelist.h"
#include "caifukuandan.h"
#include "caigouduizhangbiao.h"
#include "currencies.h"
#include "formclassregistry.h"
#include "opendocumentlists.h"
#include "piaojimake.h"
#include "pluginhost.h"
#include "receiptpaymentlists.h"
#include "settlementaccounts.h"
#include "setqczhje.h"
#include "xiaoshouduizhangbiao.h"
#include "xiaoshoukuandan.h"
#include "yingfuzongbiao.h"
#include "yingshoupiaoji.h"
#include "yingshouzongbiao.h"

namespace recpay {

TfdMainForm::TfdMainForm(QWidget *parent) : TfdBasePluninForm(parent)
{
    setTitle(QStringLiteral("应收应付"), QStringLiteral("  应收应付"));
    addActions({
        {"aNewXSK", TfdXSKD::kFunction, "收款单", true, OpenKind::Bill, "TfdXSKD"},
        {"aNewCFK", TfdCFKD::kFunction, "付款单", true, OpenKind::Bill, "TfdCFKD"},
        {"bZHList", TfJSBiao::kFunction, "结算帐户", true, OpenKind::Form, "TfJSBiao"},
        {"bXSKBiao", TfbSKB::kFunction, "销售收款单汇总表", true, OpenKind::Form, "TfbSKB"},
        {"bCFKBiao", TfbFKB::kFunction, "采购付款单汇总表", true, OpenKind::Form, "TfbFKB"},
        {"bYSZKBiao", TfbYSZK::kFunction, "应收款", true, OpenKind::Form, "TfbYSZK"},
        {"bXSDZBiao", TfbXSDZBiao::kFunction, "销售往来对帐表", true, OpenKind::Form, "TfbXSDZBiao"},
        {"bCGDZBiao", TfbCGDZBiao::kFunction, "采购往来对帐表", true, OpenKind::Form, "TfbCGDZBiao"},
        {"aNewYSPJ", TfdYSPJ::kFunction, "应收票据", false, OpenKind::Bill, "TfdYSPJ"},
        {"bMakeYSPJ", TfPJMake::kFunction, "应收票据处理", false, OpenKind::Form, "TfPJMake"},
        {"aSetQCZH", TfSetZHJE::kFunction, "设置帐户期初金额", true, OpenKind::Form, "TfSetZHJE"},
        {"bZHYEBiao", TfbZHJEBiao::kFunction, "结算帐户余额表", true, OpenKind::Form, "TfbZHJEBiao"},
        {"bYFZKBiao", TfbYFZK::kFunction, "应付款", true, OpenKind::Form, "TfbYFZK"},
        {"bXWJDJ", TfbYSK::kFunction, "销售未结单据", true, OpenKind::Form, "TfbYSK"},
        {"bCWJDJ", TfbYFK::kFunction, "采购未结单据", true, OpenKind::Form, "TfbYFK"},
        {"bBZList", TfBZBiao::kFunction, "币种", true, OpenKind::Condition, "TfBZBiao"},
    });
    fillGroup({"bXSDZBiao", "aNewXSK", "bCGDZBiao", "aNewCFK", "aNewYSPJ", "bMakeYSPJ", "-", "bCFKBiao",
               "bXSKBiao", "bYSZKBiao", "bZHYEBiao", "aSetQCZH", "bYFZKBiao", "bXWJDJ", "bCWJDJ", "-", "bZHList",
               "bBZList"});
    addMenu(QStringLiteral("应收应付"),
            {"bXSDZBiao", "aNewXSK", "bCGDZBiao", "aNewCFK", "-", "bXSKBiao", "bCFKBiao", "-", "bXWJDJ", "bCWJDJ",
             "-", "bYSZKBiao", "bYFZKBiao", "-", "bZHList", "bZHYEBiao", "-", "aSetQCZH"});
    fillToolBar({{"bXSDZBiao", "aNewXSK", "bCGDZBiao", "aNewCFK"},
                 {"bXSKBiao", "bCFKBiao", "bZHYEBiao", "aSetQCZH"},
                 {"bCWJDJ", "bXWJDJ"}});
    addPermissionPage(QStringLiteral("应收应付"), {
        {TfbCGDZBiao::kFunction, "采购对帐单", RightsMenus::Bill},
        {TfdCFKD::kFunction, "付款单", RightsMenus::Bill},
        {TfbXSDZBiao::kFunction, "销售对帐单", RightsMenus::Bill},
        {TfdXSKD::kFunction, "收款单", RightsMenus::Bill},
        {TfbFKB::kFunction, "付款单汇总表", RightsMenus::Report},
        {TfbSKB::kFunction, "收款单汇总表", RightsMenus::Report},
        {TfbYSZK::kFunction, "应收款", RightsMenus::None},
        {TfbYFZK::kFunction, "应付款", RightsMenus::None},
        {TfbYFK::kFunction, "采购未结单据", RightsMenus::None},
        {TfbYSK::kFunction, "销售未结单据", RightsMenus::None},
        // The settlement accounts, currencies, notes and account balances: every action of the
        // module has its box, so that they can be granted to an operator who is no administrator.
        {TfJSBiao::kFunction, "结算帐户", RightsMenus::BaseData},
        {TfBZBiao::kFunction, "币种", RightsMenus::BaseData},
        {TfdYSPJ::kFunction, "应收票据(含票据处理)", RightsMenus::Bill},
        {TfSetZHJE::kFunction, "帐户期初金额/余额表", RightsMenus::BaseData},
    });
    setOrderNumber(kOrderNumber);
    // The module's own forms (TfdXSKD, TfdCFKD, TfJSBiao, TfAddYH, TfBZBiao, TfbSKB, TfbFKB) register
    // here, in that order, as they are added to the module; then the forms its actions open by name.
    if (!PluginHost::context().registry)
        return;
    FormClassRegistry &registry = PluginHost::registry();
    registry.RegisterFormClass<TfdXSKD>();
    registry.RegisterFormClass<TfdCFKD>();
    registry.RegisterFormClass<TfJSBiao>();
    registry.RegisterFormClass<TfAddYH>();
    registry.RegisterFormClass<TfBZBiao>();
    registry.RegisterFormClass<TfbSKB>();
    registry.RegisterFormClass<TfbFKB>();
    registry.RegisterFormClass<TfAddBZ>();
    registry.RegisterFormClass<TfSetZHJE>();
    // The notes bill is opened by class name (its hidden action, the notes list).
    registry.RegisterFormClass<TfdYSPJ>();
    // The statements and lists its actions open.
    registry.RegisterFormClass<TfbXSDZBiao>();
    registry.RegisterFormClass<TfbCGDZBiao>();
    registry.RegisterFormClass<TfbZHJEBiao>();
    registry.RegisterFormClass<TfbYSK>();
    registry.RegisterFormClass<TfbYFK>();
    // The receivables and payables summaries, opened by their actions.
    registry.RegisterFormClass<TfbYSZK>();
    registry.RegisterFormClass<TfbYFZK>();
    registry.RegisterFormClass<TfPJMake>();
}

} // namespace recpay
