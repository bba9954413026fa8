#pragma once

#include <QString>

class SessionParams;
class TVXDataSetSpool;

// Adds (sign '+') or subtracts (sign '-') a quantity on the KCB row of warehouse and item,
// creating the row at 0 first when missing. Failures are shown as "执行失败,代码:" and give false.
bool UpdateStock(TVXDataSetSpool &pool, const QString &warehouse, const QString &item, const QString &quantity,
                 QChar sign);

// Whether an issue of quantity from the stock of item in warehouse is refused: only while stock
// control is on (session "CKKZ" is "1") and quantity exceeds the KCB quantity (no row or a failing
// query reads as 0). A refusal has shown "仓库存量只有:<on hand>,出库数不能超过库存数".
// A bill form does not ask while it is loading a stored bill.
bool CheckStock(TVXDataSetSpool &pool, const SessionParams &params, const QString &item, const QString &warehouse,
                long double quantity);
