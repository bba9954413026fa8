#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class DemoWriter;

// Settlement accounts of the demo company.
inline const QString kCashAccount = QStringLiteral("现金");
inline const QString kBankAccount = QStringLiteral("工行长安支行");
inline const QString kForeignAccount = QStringLiteral("中行外币户");
inline const QString kDepositAccount = QStringLiteral("农行定期存款");

// Operators of the demo company and their passwords (kept in STDLB as hashes only).
inline const QString kAdminUser = QStringLiteral("admin");
inline const QString kAdminPassword = QStringLiteral("admin");
inline const QString kFinanceUser = QStringLiteral("王丽");
inline const QString kFinancePassword = QStringLiteral("wl1234");
inline const QString kStoreUser = QStringLiteral("李强");
inline const QString kStorePassword = QStringLiteral("lq1234");
// The operator whose name unlocks the grid-layout menu of the bill forms.
inline const QString kLayoutUser = QStringLiteral("管理员");
inline const QString kLayoutPassword = QStringLiteral("gly1234");

// The permission string of an operator: one character per function number 1..599 holding the
// rights bits 0..5 above the base code 64 (so "@" grants nothing).
QString PermissionString(const QList<QPair<int, int>> &rights);

// Company settings, operators, currencies, departments, settlement accounts, warehouses,
// materials, bills of materials and numbering rules.
void WriteDemoMasterData(DemoWriter &writer, const QDate &booksStart);
