#pragma once

#include <QSqlDatabase>

// The baseline of numbering a receipt, by hand with bare SQL: read the rule of "收款单", then the
// highest stored number of the stem SK2412 (what the product's numbering reads, on any engine).
void ReadReceiptNumberingByHand(const QSqlDatabase &db);
