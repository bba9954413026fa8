#pragma once

#include "billfixture.h"

#include <QTemporaryDir>

class QAction;
class TCDGrid;
class TfbiaoBaseClass;
namespace recpay {
class TfdMainForm;
}

// The module's main form on an account set with a small company: customers with closing days,
// suppliers, deliveries, receivings and returns with their lines around March 2026, receipts,
// payments and account balances. Session date 2026-03-15, company closing day 25, an empty home
// folder (no stored grid layouts).
class StatementsTest : public BillFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Triggers the module's action and returns the form it brought to the front.
    template <class Form>
    Form *openFromAction(const QString &action);
    QWidget *triggerAction(const QString &action);

    // Opens the form's condition dialog (F3), lets step type into it and confirms with 确定.
    void setConditions(TfbiaoBaseClass *form, const std::function<void()> &step);
    // A click at the centre of a grid cell (line row, 1-based), single or double.
    void clickCell(TCDGrid *grid, int col, int row, bool twice = false);

    QStringList column(TfbiaoBaseClass *form, const QString &title) const;
    // The data lines' texts of a column, without a total row.
    QStringList dataColumn(TfbiaoBaseClass *form, const QString &title) const;
    QString totalCell(TfbiaoBaseClass *form, const QString &title) const;
    QStringList titles(TfbiaoBaseClass *form) const;

    void addSalesDelivery(const QString &number, const QString &time, const QString &customer, const QString &amount,
                          const QString &settled, const QString &kind,
                          const QList<QStringList> &lines);  // code, name, qty, price, amount
    void addPurchaseReceiving(const QString &number, const QString &time, const QString &supplier,
                              const QString &amount, const QString &settled, const QList<QStringList> &lines);

    recpay::TfdMainForm *mainForm = nullptr;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

template <class Form>
Form *StatementsTest::openFromAction(const QString &action)
{
    return dynamic_cast<Form *>(triggerAction(action));
}
