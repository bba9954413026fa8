#pragma once

class QDateTimeEdit;
class QString;
class SessionParams;

// Sets from to the first moment (00:00:00.000) and to to the last moment (23:59:59.999) of the
// month of the session date "systemdate"; leaves both as they are when that date cannot be read.
void SetMonthRange(const SessionParams &params, QDateTimeEdit *from, QDateTimeEdit *to);

// A year, month or month number of a period as typed: a whole number ("" counts as 0) within
// [low, high]. The caller words the message to the operator.
enum class PeriodNumber { Ok, NotWhole, OutOfRange };
PeriodNumber ReadPeriodNumber(const QString &text, int low, int high, int &value);
