#pragma once

#include <QString>

class TVXDataSetSpool;

// Adds (sign '+') or subtracts (sign '-') a quantity on the KCB row of warehouse and item,
// creating the row at 0 first when missing. Failures are shown as "执行失败,代码:" and give false.
bool UpdateStock(TVXDataSetSpool &pool, const QString &warehouse, const QString &item, const QString &quantity,
                 QChar sign);
