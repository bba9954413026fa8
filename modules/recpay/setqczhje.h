#pragma once

#include "baobiaobaseclass2.h"

#include <QDialog>

class QAction;
class QPushButton;
class QSpinBox;
class TCDBEdit;
class TCDBInplaceGridComboBox;

namespace recpay {

// The opening balance of each settlement account per currency for the period in which the books
// start (JCZHB), and the account's running balance (ZHJEB) it seeds. A changed opening balance
// moves the running balance by the difference, so the balance stays right. A report form: the
// account type and currency are its quick conditions; its list prints and exports as any report.
class TfSetZHJE final : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    // Shared with the account-balance list (a master-data box: 修改 sets opening amounts).
    static constexpr int kFunction = 20;
    explicit TfSetZHJE(QWidget *parent = nullptr);
    ~TfSetZHJE() override;

    // ---- quick conditions
    TCDBInplaceGridComboBox *cbType;      // 帐户类型: 现金 / 银存, empty = all
    TCDBInplaceGridComboBox *cbCurrency;  // 币别, empty = all
    QSpinBox *spnYear;                    // 启帐年份, disabled
    QSpinBox *spnMonth;                   // 启帐月份, disabled
    QAction *aSetQCJE;    // "设置期初" (F3)
    QAction *aClearZero;  // "请除零": no action on this form

    // ---- entry panel "设置帐户期初金额"
    QDialog *palEntry;
    TCDBInplaceGridComboBox *cBH;        // 帐户名称
    TCDBInplaceGridComboBox *cCurrency;  // 币别
    TCDBEdit *edtAmount;                 // 期初金额
    QPushButton *Button1;                // 确定
    QPushButton *Button2;                // 取消

    int year() const { return m_year; }
    int month() const { return m_month; }

    // The opening balances of the starting period under the report's condition.
    void RefreshData() override;
    void aSetQCJEExecute();
    void Button1Click();
    void cBHChange();
    void Grid1DblClick(int row);
    // Writes the opening balance and moves the running balance, in one transaction.
    bool SetOpeningBalance(const QString &account, const QString &currency, const QString &amountText);

protected:
    void BitBtn1Click() override;
    // Setting an opening amount takes the modify right of the function.
    void FormCreated() override;

private:
    void buildConditions();
    void buildEntryPanel();

    int m_year = 0;
    int m_month = 0;
};

} // namespace recpay
