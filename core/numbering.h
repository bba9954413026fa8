#pragma once

#include <QDateTime>
#include <QString>

class TVXDataSetSpool;

// What numbering needs to know of a bill kind.
struct BillNumberTarget {
    QString BillName;      // 单据名称 of its DJBHRULE row
    QString TableName;     // header table
    QString KeyFieldName;  // number column
};

// The next number of the bill kind, or "" when it has no rule row. Date parts come from `now`.
// A stored serial that is not a number throws ConversionError.
QString NewBillNumber(TVXDataSetSpool &pool, const BillNumberTarget &bill,
                      const QDateTime &now = QDateTime::currentDateTime());
// Whether the rule generates the number when the bill is saved (保存时生成 not empty).
bool NumberGeneratedAtSave(TVXDataSetSpool &pool, const QString &billName);
