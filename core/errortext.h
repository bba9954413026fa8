#pragma once

#include "dberror.h"

#include <QMetaType>
#include <QString>
#include <exception>

// The text a failure shows the operator: the database's own text, the conversion's message, or
// what() of anything else.
inline QString ErrorText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->message();
    if (const auto *conversion = dynamic_cast<const ConversionError *>(&e))
        return conversion->message();
    return QString::fromUtf8(e.what());
}

// A column type of a result that holds numbers (integers of every width and floating point).
inline bool IsNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
