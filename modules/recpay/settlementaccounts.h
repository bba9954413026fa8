#pragma once

#include "basebiaobaseclass.h"
#include "basedatabaseclass.h"

class TCDBEdit;
class TCDBMemo;
class TCDBInplaceGridComboBox;

namespace recpay {

// Where balances, opening balances and bills name a settlement account.
KeyReferences SettlementAccountReferences();

// The editor of one settlement account (STYHB), cash or bank deposit. The bank boxes are open only
// for a bank account; switching to cash empties them.
class TfAddYH final : public TbasedataForm {
    Q_OBJECT
public:
    explicit TfAddYH(QWidget *parent = nullptr);

    TCDBEdit *edtName;                     // 帐户名
    TCDBInplaceGridComboBox *cbType;       // 帐户类型: 现金 / 银存, others may be typed
    TCDBInplaceGridComboBox *cbDepartment; // 部门, from BMB
    TCDBEdit *edtAccountNo;                // 银行帐号
    TCDBEdit *edtBank;                     // 开户银行
    TCDBInplaceGridComboBox *cbDepositKind;  // 存款类别: 定存 / 活存
    TCDBMemo *meoRemark;                   // 备注

private:
    void typeChanged(const QString &type);
};

// The list of settlement accounts, function 5.
class TfJSBiao final : public TbasebiaoForm {
    Q_OBJECT
public:
    static constexpr int kFunction = 5;
    explicit TfJSBiao(QWidget *parent = nullptr);
};

} // namespace recpay
