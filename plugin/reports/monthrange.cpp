/*
 * Helpers for period inputs: one fills two date-time editors with the session's month, the other
 * reads a typed period number within bounds.
 */
#include "monthrange.h"

#include "dberror.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "sessionparams.h"

#include <QDateTimeEdit>

void SetMonthRange(const SessionParams &params, QDateTimeEdit *from, QDateTimeEdit *to)
{
    QDateTime first, last;
    MonthRangeOf(params.value(QStringLiteral("systemdate")), first, last);
    // An invalid first moment means no month came from the session date, so both editors keep
    // their values.
    if (!first.isValid())
        return;
    from->setDateTime(first);
    to->setDateTime(last);
}

PeriodNumber ReadPeriodNumber(const QString &text, int low, int high, int &value)
{
    qint64 number = 0;
    try {
        number = ParseInteger(text);
    } catch (const ConversionError &) {
        return PeriodNumber::NotWhole;
    }
    if (number < low || number > high)
        return PeriodNumber::OutOfRange;
    // value is written only on Ok. For example, "13" with bounds 1 to 12 returns OutOfRange and
    // leaves value unchanged.
    value = int(number);
    return PeriodNumber::Ok;
}
