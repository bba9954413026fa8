#pragma once

#include "basebiaobaseclass.h"
#include "basedatabaseclass.h"

class TCDBCheckBox;
class TCDBEdit;

namespace recpay {

// Where balances, bills and partners name a currency by its symbol.
KeyReferences CurrencyReferences();

// The editor of one currency (STBZB). Exactly one currency is the base currency: ticking "本币"
// takes the mark from every other one in the same transaction, and the base currency cannot lose
// its mark except by marking another one.
class TfAddBZ final : public TbasedataForm {
    Q_OBJECT
public:
    explicit TfAddBZ(QWidget *parent = nullptr);

    TCDBEdit *edtName;    // 币种名称
    TCDBEdit *edtSymbol;  // 货币符号
    TCDBEdit *edtRate;    // 汇率
    TCDBEdit *edtRemark;  // 备注
    TCDBCheckBox *chkBase;  // 本币

    void LoadRecord() override;
    bool ValidateRecord() override;
    bool AfterSave() override;
    void RecordSaved() override { m_wasBase = false; }

private:
    bool m_wasBase = false;  // the row as loaded is the base currency
};

// The list of currencies, function 7.
class TfBZBiao final : public TbasebiaoForm {
    Q_OBJECT
public:
    static constexpr int kFunction = 7;
    explicit TfBZBiao(QWidget *parent = nullptr);

protected:
    // The base currency goes only after another one took its mark.
    bool DeleteAllowed(const QString &key) override;
    // An import leaves exactly one base currency in a table that holds currencies.
    bool ImportAcceptable(QStringList &messages, QString &error) override;
};

} // namespace recpay
