#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

class TVXDataSetSpool;

// The field-type codes that condition builders and the column setup attach to a table's columns:
// 1 text, 3 integer, 5 truth value, 6 floating, 7 currency, 8 BCD, 9 date, 10 time, 11 date-time,
// 15 binary.
namespace FieldTypeCode {
inline constexpr int String = 1;
inline constexpr int Integer = 3;
inline constexpr int Boolean = 5;
inline constexpr int Float = 6;
inline constexpr int Currency = 7;
inline constexpr int Bcd = 8;
inline constexpr int Date = 9;
inline constexpr int Time = 10;
inline constexpr int DateTime = 11;
inline constexpr int Blob = 15;

int FromMetaType(QMetaType type);
// Integer, floating, currency and BCD: the columns that can be summed.
bool IsSummable(int code);
bool IsDate(int code);
} // namespace FieldTypeCode

// A table's columns in column order with their type codes. Errors propagate (DbError).
struct TableColumns {
    QStringList names;
    QList<int> codes;
    int codeOf(const QString &name) const;
};
TableColumns ReadTableColumns(TVXDataSetSpool &pool, const QString &table);
