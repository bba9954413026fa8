#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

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

// Stores a new bill under the next number of its kind, for a number generated at save: `store`
// writes the bill with the number it is given and throws DbError when the database refuses.
// Stations saving bills of the same kind take turns (a lock through the dialect, held until the
// caller's transaction ends). Should another program have stored the same number first, the key of
// the number column refuses the insert; the attempt is rolled back to a savepoint and the number
// is taken afresh. Must run inside the caller's transaction. Returns the number stored; throws DbError when the kind has no rule,
// on any other failure, or when the number could not be had after many attempts.
QString StoreWithNewBillNumber(TVXDataSetSpool &pool, const BillNumberTarget &bill,
                               const std::function<void(const QString &number)> &store,
                               const QDateTime &now = QDateTime::currentDateTime());
