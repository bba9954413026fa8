#pragma once

#include "reportformopening.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QPushButton;
class QSpinBox;
class QToolBar;
class TCDBEdit;
class TCDBInplaceGridComboBox;
class TCDGrid;
class TVXDataSetSpool;

namespace recpay {

// The opening balance of each settlement account per currency for the period in which the books
// start (JCZHB), and the account's running balance (ZHJEB) it seeds. A changed opening balance
// moves the running balance by the difference, so the balance stays right.
class TfSetZHJE final : public QWidget, public ReportFormOpening {
    Q_OBJECT
public:
    explicit TfSetZHJE(QWidget *parent = nullptr);
    ~TfSetZHJE() override;

    // ---- condition panel
    TCDBInplaceGridComboBox *cbType;      // 帐户类型: 现金 / 银存, empty = all
    TCDBInplaceGridComboBox *cbCurrency;  // 币别, empty = all
    QSpinBox *spnYear;                    // 启帐年份, disabled
    QSpinBox *spnMonth;                   // 启帐月份, disabled
    QPushButton *btnOK;                   // runs the query
    QToolBar *ToolBar1;
    QAction *aSetQCJE;  // "设置期初" (F3)
    QAction *aClearZero;  // "请除零": no action on this form
    TCDGrid *Grid1;

    // ---- entry panel "设置期初帐户金额"
    QDialog *palEntry;
    TCDBInplaceGridComboBox *cBH;        // 帐户名称
    TCDBInplaceGridComboBox *cCurrency;  // 币别
    TCDBEdit *edtAmount;                 // 期初金额
    QPushButton *Button1;                // 确定
    QPushButton *Button2;                // 取消

    int year() const { return m_year; }
    int month() const { return m_month; }

    void Refresh();
    void aSetQCJEExecute();
    void Button1Click();
    void cBHChange();
    void Grid1DblClick(int row);
    // Writes the opening balance and moves the running balance, in one transaction.
    bool SetOpeningBalance(const QString &account, const QString &currency, const QString &amountText);

    void runDefaultQuery() override { Refresh(); }
    void applyCondition(const QString &) override {}
    void refreshReport() override { Refresh(); }
    int reportGridRowCount() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TVXDataSetSpool &pool() const;
    QStringList listOf(const QString &sql) const;
    void buildEntryPanel();

    int m_year = 0;
    int m_month = 0;
    bool m_refreshed = false;
};

} // namespace recpay
