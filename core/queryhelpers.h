#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

class TVXDataSetSpool;

// Single values: never report; a failing statement reads as no row or as the empty text.
bool RecordExists(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values = {});
QString QueryFirstText(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values = {});
QString QueryFieldText(TVXDataSetSpool &pool, const QString &fieldName, const QString &sql,
                       const QVariantList &values = {});

// DELETE FROM table WHERE field=value, reported through ExecuteStatement.
bool DeleteRows(TVXDataSetSpool &pool, const QString &table, const QString &field, const QVariant &value);

// The last day of the month at 23:59:59.999.
QDateTime EndOfMonth(int year, int month);
// The accounting period of a month: closingDay 0 or >= 30 is the calendar month; otherwise from
// day closingDay+1 of the previous month 00:00:00 to day closingDay of the month 23:59:59.999.
void PeriodRange(QDateTime &from, QDateTime &to, int year, int closingDay, int month);
// From the session date text "yyyy-mm-dd": the first day of its month and EndOfMonth of it.
void MonthRangeOf(const QString &systemDate, QDateTime &from, QDateTime &to);
// The text of a date-time literal for SQL in the pool's dialect.
QString MakeDateTimeString(const TVXDataSetSpool &pool, const QDateTime &value);
