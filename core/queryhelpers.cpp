/*
 * Helpers for one-value reads, a keyed delete and month or accounting-period ranges. Each read
 * runs through a PooledQuery and turns any DbError into "no row" or the empty text, so callers
 * cannot tell a failed statement from an empty result. DeleteRows leaves any reporting to the
 * pool's ExecuteStatement.
 */
#include "queryhelpers.h"

#include "datasetspool.h"
#include "dberror.h"
#include "sqldialect.h"

#include <QDate>

bool RecordExists(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values)
{
    try {
        PooledQuery q(pool, sql, values);
        return !q->eof();
    } catch (const DbError &) {
        return false;
    }
}

QString QueryFirstText(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values)
{
    try {
        PooledQuery q(pool, sql, values);
        // A result row with no columns gives the empty text instead of reading column 0.
        if (q->eof() || q->fieldCount() == 0)
            return {};
        return q->text(0);
    } catch (const DbError &) {
        return {};
    }
}

QString QueryFieldText(TVXDataSetSpool &pool, const QString &fieldName, const QString &sql, const QVariantList &values)
{
    try {
        PooledQuery q(pool, sql, values);
        if (q->eof())
            return {};
        // The field is looked up by name, so the statement must select a column of that name; a
        // DbError from the lookup also reads as the empty text.
        return q->text(fieldName);
    } catch (const DbError &) {
        return {};
    }
}

bool DeleteRows(TVXDataSetSpool &pool, const QString &table, const QString &field, const QVariant &value)
{
    // Only the value is bound as a parameter; table and field go into the statement text exactly
    // as given.
    return pool.ExecuteStatement(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, field), {value});
}

QDateTime EndOfMonth(int year, int month)
{
    // The first of the month is built only to ask how many days the month has.
    const QDate first(year, month, 1);
    return QDateTime(QDate(year, month, first.daysInMonth()), QTime(23, 59, 59, 999));
}

void PeriodRange(QDateTime &from, QDateTime &to, int year, int closingDay, int month)
{
    // The calendar-month case covers closingDay 0, negative days and 30 or more, because no
    // closing day that late splits a month.
    if (closingDay <= 0 || closingDay >= 30) {
        from = QDateTime(QDate(year, month, 1), QTime(0, 0));
        to = EndOfMonth(year, month);
        return;
    }
    const QDate previous = QDate(year, month, 1).addMonths(-1);
    // A closing day past the end of a short month closes on its last day.
    const int fromDay = qMin(closingDay + 1, previous.daysInMonth() + 1);
    // Example: closingDay 25 for month 3 gives from = day 26 of month 2. With a 28-day previous
    // month and closingDay 29, fromDay is 29, which is one past that month's end, so the period
    // starts on day 1 of the month itself.
    from = QDateTime(QDate(previous.year(), previous.month(), 1).addDays(fromDay - 1), QTime(0, 0));
    // A closing day past the end of the month itself is clamped too: closingDay 29 in a 28-day
    // month ends on day 28.
    const int toDay = qMin(closingDay, QDate(year, month, 1).daysInMonth());
    to = QDateTime(QDate(year, month, toDay), QTime(23, 59, 59, 999));
}

void MonthRangeOf(const QString &systemDate, QDateTime &from, QDateTime &to)
{
    // Fixed positions assume "yyyy-mm-dd". Text that is not numeric there reads as 0 and takes the
    // invalid branch, which returns two null date-times.
    const int year = systemDate.mid(0, 4).toInt();
    const int month = systemDate.mid(5, 2).toInt();
    if (year <= 0 || month < 1 || month > 12) {
        from = to = QDateTime();
        return;
    }
    from = QDateTime(QDate(year, month, 1), QTime(0, 0));
    to = EndOfMonth(year, month);
}

QString MakeDateTimeString(const TVXDataSetSpool &pool, const QDateTime &value)
{
    return pool.dialect().dateTimeLiteral(value);
}
