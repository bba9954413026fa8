#pragma once

#include <QDate>
#include <QSqlDatabase>

// Fills an empty account set with the demo company: settings, operators, currencies, accounts,
// partners, materials, bills of materials, numbering rules and a year of bills up to today, all
// consistent with one another (settled amounts, balances, stock). scale multiplies the partners
// and bills. Runs inside the caller's transaction; throws DbError.
void FillDemoData(const QSqlDatabase &db, int scale, const QDate &today);
