/*
 * Maintains the settlement accounts kept in STYHB, through a list form and an add/edit form. Both
 * forms install the same key-reference list, which names every table column that stores an account
 * name. The edit form lets the user fill bank number, bank and deposit kind only for bank
 * accounts, and clears them when the type becomes cash.
 */
#include "settlementaccounts.h"

#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"

namespace recpay {

namespace {

const QString kCash = QStringLiteral("现金");
const QString kBank = QStringLiteral("银存");

} // namespace

// Each entry pairs the STYHB account-name key with a table, the column in it holding the name, and
// a caption for that use. The receipt and payment bills appear twice, once for the cash account
// column and once for the bank account column.
KeyReferences SettlementAccountReferences()
{
    const QString name = QStringLiteral("帐户名");
    return KeyReferences(QStringLiteral("STYHB"),
                         {{name, QStringLiteral("ZHJEB"), name, QStringLiteral("帐户余额")},
                          {name, QStringLiteral("JCZHB"), name, QStringLiteral("帐户期初金额")},
                          {name, QStringLiteral("XSSKB"), QStringLiteral("现金帐户"), QStringLiteral("收款单")},
                          {name, QStringLiteral("XSSKB"), QStringLiteral("银行存款帐户"), QStringLiteral("收款单")},
                          {name, QStringLiteral("CGFKB"), QStringLiteral("现金帐户"), QStringLiteral("付款单")},
                          {name, QStringLiteral("CGFKB"), QStringLiteral("银行存款帐户"), QStringLiteral("付款单")},
                          {name, QStringLiteral("YSPJB"), QStringLiteral("收款帐户"), QStringLiteral("应收票据")}});
}

TfAddYH::TfAddYH(QWidget *parent) : TbasedataForm(parent)
{
    setObjectName(QStringLiteral("fAddYH"));
    setWindowTitle(QStringLiteral("基本资料--增加帐户"));
    FILEINFO->TableName = QStringLiteral("STYHB");
    FILEINFO->KeyFieldName = QStringLiteral("帐户名");
    keyReferences = SettlementAccountReferences();
    edtName = AddBoundField<TCDBEdit>(QStringLiteral("帐户名"));
    cbType = AddBoundField<TCDBInplaceGridComboBox>(QStringLiteral("帐户类型"));
    // With CanInput other text can be typed too; typeChanged then treats it like no type,
    // disabling the bank fields without clearing them.
    cbType->SetItems({kCash, kBank});
    cbType->CanInput = true;
    cbDepartment = AddBoundField<TCDBInplaceGridComboBox>(QStringLiteral("部门"));
    cbDepartment->InitScript = QStringLiteral("SELECT 部门名称 FROM BMB");
    // The department list is read once, when the form is built.
    cbDepartment->InitScriptData();
    edtAccountNo = AddBoundField<TCDBEdit>(QStringLiteral("银行帐号"));
    edtBank = AddBoundField<TCDBEdit>(QStringLiteral("开户银行"));
    cbDepositKind = AddBoundField<TCDBInplaceGridComboBox>(QStringLiteral("存款类别"));
    cbDepositKind->SetItems({QStringLiteral("定存"), QStringLiteral("活存")});
    meoRemark = AddBoundField<TCDBMemo>(QStringLiteral("备注"));
    meoRemark->setTabChangesFocus(true);
    meoRemark->setFixedHeight(60);
    connect(cbType, &QLineEdit::textChanged, this, [this](const QString &type) { typeChanged(type); });
    // The first call uses an empty type, so the bank fields start disabled until a bank type is
    // chosen.
    typeChanged(QString());
    resize(380, 330);
}

void TfAddYH::typeChanged(const QString &type)
{
    const bool bank = type == kBank;
    // Choosing cash clears the bank details so a cash account stores none; switching back to bank
    // does not bring them back.
    if (type == kCash) {
        cbDepositKind->clear();
        edtAccountNo->clear();
        edtBank->clear();
    }
    cbDepositKind->setEnabled(bank);
    edtAccountNo->setEnabled(bank);
    edtBank->setEnabled(bank);
}

TfJSBiao::TfJSBiao(QWidget *parent) : TbasebiaoForm(parent)
{
    setObjectName(QStringLiteral("fJSBiao"));
    setCaption(QStringLiteral("银行资料"));
    setTitle(QStringLiteral("结算帐户资料"));
    FILEINFO->TableName = QStringLiteral("STYHB");
    FILEINFO->KeyFieldName = QStringLiteral("帐户名");
    Grid1->SetSQLDATA(QStringLiteral("帐户名,帐户类型,部门,银行帐号,开户银行,存款类别,备注"));
    keyReferences = SettlementAccountReferences();
    // Adding or editing a line in this list opens TfAddYH, which sets the same table, key and key
    // references.
    setEditorClass<TfAddYH>();
    setFunctionNumber(kFunction);
}

} // namespace recpay
