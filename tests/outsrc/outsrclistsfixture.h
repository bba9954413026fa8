#pragma once

#include "modulelistsfixture.h"

// The outsourcing module's main form on an account set with two firms, a product with two BOMs,
// materials, a tool, and orders with their issues, returns, receipts and inspections around
// March 2026 (session date 2026-03-15); an empty home folder (no stored grid layouts).
class OutsrcListsTest : public ModuleListsTest {
protected:
    void SetUp() override;

    // The demo-free fixture's bills.
    void addIssue(const QString &number, const QString &time, const QString &firm, const QString &order,
                  const QList<QStringList> &lines);  // code, name, unit, qty
    void addReturn(const QString &number, const QString &time, const QString &firm, const QString &order,
                   const QList<QStringList> &lines);
    void addReceipt(const QString &number, const QString &time, const QString &firm, const QString &order,
                    const QList<QStringList> &lines);
};
