#include "monthrange.h"

#include "queryhelpers.h"
#include "sessionparams.h"

#include <QDateTimeEdit>

void SetMonthRange(const SessionParams &params, QDateTimeEdit *from, QDateTimeEdit *to)
{
    QDateTime first, last;
    MonthRangeOf(params.value(QStringLiteral("systemdate")), first, last);
    if (!first.isValid())
        return;
    from->setDateTime(first);
    to->setDateTime(last);
}
