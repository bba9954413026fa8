/*
 * Maps Qt column types to numeric type codes and says which codes can be summed or are dates.
 * ReadTableColumns lists a table's columns through ListFieldNames and pairs each name with its
 * code.
 */
#include "fieldtypecode.h"

#include "listfill.h"

namespace FieldTypeCode {

int FromMetaType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Integer;
    case QMetaType::Bool: return Boolean;
    case QMetaType::Double:
    case QMetaType::Float: return Float;
    case QMetaType::QDate: return Date;
    case QMetaType::QTime: return Time;
    case QMetaType::QDateTime: return DateTime;
    case QMetaType::QByteArray: return Blob;
    // Any other type, text or unknown, counts as String. Currency and Bcd are never produced here.
    default: return String;
    }
}

bool IsSummable(int code) { return code == Integer || code == Float || code == Currency || code == Bcd; }

bool IsDate(int code) { return code == Date || code == DateTime; }

} // namespace FieldTypeCode

int TableColumns::codeOf(const QString &name) const
{
    const int i = int(names.indexOf(name));
    // An unknown name gives 0, which matches no code. codes.value also gives 0 if the two lists
    // differ in length.
    return i < 0 ? 0 : codes.value(i);
}

TableColumns ReadTableColumns(TVXDataSetSpool &pool, const QString &table)
{
    TableColumns out;
    QList<QMetaType> types;
    ListFieldNames(pool, table, out.names, &types);
    // Codes are appended in the order of types, so they line up with names only as ListFieldNames
    // fills them in step.
    for (const QMetaType &t : types)
        out.codes << FieldTypeCode::FromMetaType(t);
    return out;
}
