#pragma once

#include <QString>

// Numbers travel as text between controls, grids and statements; these routines convert with the
// system's conventions. Amounts are long double and rounded to the stated decimals when shown.
// "." is the decimal point and "," the thousands separator whatever the machine's locale.

// Trims blanks and removes commas; "" and "-" give 0; anything else not a number throws ConversionError.
long double ParseNumber(const QString &text);
// Trims blanks; "" and "-" give 0; commas are not removed; non-integers throw ConversionError.
qint64 ParseInteger(const QString &text);
// Trims blanks and removes every comma, without converting.
QString StripCommas(const QString &text);
// thousands: "#,##0.00…" (exactly `decimals` decimals); otherwise "0.##…" (at most `decimals`,
// trailing zeros and point dropped). Without showZero, |x| < 1e-7 gives "". NaN and infinity give "".
QString FormatAmount(int decimals, bool thousands, bool showZero, long double x);
// FormatAmount of a number given exactly as plain decimal text ("-1234.5678", no blanks or
// commas), so that no digit is lost to binary floating point; other text throws ConversionError.
QString FormatDecimalAmount(int decimals, bool thousands, bool showZero, const QString &decimalText);
// Rounds half away from zero to the given decimals; NaN and infinity come back unchanged.
long double RoundTo(long double x, int decimals);
QString PadLeft(const QString &text, int width, QChar fill);
// Each decimal digit as 零一二三四五六七八九; negative numbers throw ConversionError.
QString DigitsToChinese(qint64 n);
// The capital-amount writing of an amount: 1234.56 -> 壹仟贰佰叁拾肆元伍角陆分正.
// Integer parts of more than 12 digits throw ConversionError; NaN and infinity give "".
QString CapitalAmount(long double x);
// The session's amount decimals: ParseInteger of JEDEC text, 2 when it cannot be read.
int AmountDecimals(const QString &jedecText);
