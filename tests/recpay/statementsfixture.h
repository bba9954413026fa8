#pragma once

#include "modulelistsfixture.h"

class TfbiaoBaseClass;

// The receivables module's main form on an account set with a small company: customers with
// closing days, suppliers, deliveries, receivings and returns with their lines around March 2026,
// receipts, payments and account balances. Session date 2026-03-15, company closing day 25, an
// empty home folder (no stored grid layouts).
class StatementsTest : public ModuleListsTest {
protected:
    void SetUp() override;

    // The texts of a report form's grid by column title.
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
};
