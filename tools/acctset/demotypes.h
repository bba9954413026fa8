#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

// Exact arithmetic of the demo data: money in cents, quantities in thousandths, unit prices and
// rates in ten-thousandths. Values are bound as decimals only when written.
using Cents = qint64;
using Milli = qint64;
using Price4 = qint64;

inline QVariant MoneyValue(Cents c) { return QVariant(double(c) / 100.0); }
inline QVariant QtyValue(Milli q) { return QVariant(double(q) / 1000.0); }
inline QVariant PriceValue(Price4 p) { return QVariant(double(p) / 10000.0); }

// Rounds a / b half away from zero (b > 0).
inline qint64 RoundDiv(qint64 a, qint64 b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }
// Amount of a line: quantity × unit price, in cents.
inline Cents LineAmount(Milli qty, Price4 price) { return RoundDiv(qty * price, 100000); }
// Converts an amount with a rate (ten-thousandths) into local currency.
inline Cents ToLocal(Cents amount, Price4 rate) { return RoundDiv(amount * rate, 10000); }
// Rounds a quantity up to a whole multiple of lot.
inline Milli RoundUp(Milli q, Milli lot) { return q <= 0 ? 0 : ((q + lot - 1) / lot) * lot; }

inline QString DateTimeText(const QDate &d, int hour = 0, int minute = 0)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:00").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}
inline QString DateText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Bill numbers in the form of the demo's numbering rules: prefix + yyMM + 4-digit serial,
// continuing per prefix and month.
class BillNumbers {
public:
    QString next(const QString &prefix, const QDate &date)
    {
        const QString stem = prefix + date.toString(QStringLiteral("yyMM"));
        const int serial = ++m_serials[stem];
        return stem + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
    }

private:
    QHash<QString, int> m_serials;
};
