/*
 * Implements Money's exact arithmetic on a count of ten-thousandths. parse converts text digit by
 * digit. Doubles and factors go through decompose, which takes their 15 significant decimal digits
 * as an integer mantissa and a power of ten, and then through scale, which multiplies in 128 bits
 * and rounds half away from zero. Each operation checks the 64-bit range and throws MoneyOverflow
 * instead of wrapping.
 */
#include "money.h"

#include "numberformat.h"

#include <QtNumeric>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Products of a 64-bit count and a 15-digit factor need 128 bits before they are scaled back
// (GCC and Clang, including MinGW, provide the type).
using Wide = __int128;

quint64 magnitude(qint64 v)
{
    // Subtracting in unsigned arithmetic gives 2^63 for the minimum, whose negation does not fit
    // in qint64.
    return v < 0 ? 0 - quint64(v) : quint64(v);
}

QString text(long double x)
{
    return QString::number(double(x), 'g', 17);
}

// A finite number as sign × mantissa × 10^exponent, with the 15 significant digits a double holds
// (the digits FormatAmount shows), trailing zeros of the mantissa removed.
struct DecimalFactor {
    bool negative = false;
    qint64 mantissa = 0;
    int exponent = 0;
};

DecimalFactor decompose(long double x)
{
    DecimalFactor f;
    f.negative = x < 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);  // "d.dddddddddddddde[+-]XX"
    const size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            f.mantissa = f.mantissa * 10 + (s[i] - '0');
    const char *exp = s.data() + e + 1;
    if (*exp == '+')
        ++exp;
    std::from_chars(exp, s.data() + s.size(), f.exponent);
    // to_chars writes 15 digits with one before the point, so the value is mantissa × 10^(printed
    // exponent − 14). For example, 0.17 prints 1.70000000000000e-01, which gives 170000000000000 ×
    // 10^-15, and then 17 × 10^-2 once the trailing zeros are removed.
    f.exponent -= 14;
    if (f.mantissa == 0)
        f.exponent = 0;
    while (f.mantissa != 0 && f.mantissa % 10 == 0) {
        f.mantissa /= 10;
        ++f.exponent;
    }
    return f;
}

// units × factor, rounded half away from zero to a whole unit; false when out of range.
bool scale(qint64 units, long double factor, qint64 &result)
{
    const DecimalFactor f = decompose(factor);
    Wide p = Wide(units) * f.mantissa;  // |p| < 2^63 × 10^15
    if (f.negative)
        p = -p;
    if (f.exponent >= 0) {
        // Each multiplication is checked against the 64-bit range, so the 128-bit product never
        // grows past about 10^35; the loop also stops once p is zero.
        for (int i = 0; i < f.exponent && p != 0; ++i) {
            p *= 10;
            if (p > kMax || p < kMin)
                return false;
        }
    } else if (-f.exponent > 35) {
        p = 0;  // |p| < 10^34: less than half a unit
    } else {
        Wide divisor = 1;
        for (int i = 0; i < -f.exponent; ++i)
            divisor *= 10;
        Wide q = p / divisor;
        const Wide r = p % divisor;
        const Wide absR = r < 0 ? -r : r;
        // Half away from zero: q moves outward when twice the remainder reaches the divisor. For p
        // = −150 and divisor 100, q = −1 and r = −50, so q becomes −2.
        if (absR >= divisor - absR)
            q += p < 0 ? -1 : 1;
        p = q;
    }
    if (p > kMax || p < kMin)
        return false;
    result = qint64(p);
    return true;
}

} // namespace

Money Money::parse(const QString &text)
{
    // Called first only to reject text that is not a number; its value is used only for the
    // exponent form.
    const long double value = ParseNumber(text);  // throws ConversionError for what is not a number
    QString s = StripCommas(text);
    if (s.isEmpty() || s == QLatin1String("-"))
        return {};
    if (s.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return fromDouble(value);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    const std::string integer = (point < 0 ? s : s.left(point)).toStdString();
    const QString fraction = point < 0 ? QString() : s.mid(point + 1);

    // from_chars fails when the integer part has more digits than qint64 holds; an empty integer
    // part (".5") stays 0.
    qint64 whole = 0;
    if (!integer.empty()
        && std::from_chars(integer.data(), integer.data() + integer.size(), whole).ec != std::errc())
        throw MoneyOverflow(QStringLiteral("金额 %1 超出范围").arg(text.trimmed()));
    qint64 part = 0;
    for (int i = 0; i < Decimals; ++i)
        part = part * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    // Only the fifth decimal decides the rounding: "1234.56789" gives part 5678 + 1 and 12 345 679
    // units. part may reach 10 000 ("0.99995"), which the addition below carries into the whole.
    if (fraction.size() > Decimals && fraction[Decimals] >= QLatin1Char('5'))
        ++part;
    qint64 units = 0;
    if (qMulOverflow(whole, Scale, &units) || qAddOverflow(units, part, &units))
        throw MoneyOverflow(QStringLiteral("金额 %1 超出范围").arg(text.trimmed()));
    return fromUnits(negative ? -units : units);
}

Money Money::fromDouble(long double x)
{
    qint64 units = 0;
    // Scales 10 000 by x. For example, 1.23456 gives 123456 × 10^-5, so 1 234 560 000 / 100 000 is
    // 12 345 with remainder 60 000, rounded up to 12 346 units.
    if (!std::isfinite(x) || !scale(Scale, x, units))
        throw MoneyOverflow(QStringLiteral("金额 %1 超出范围").arg(text(x)));
    return fromUnits(units);
}

Money Money::fromVariant(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        qint64 units = 0;
        if (qMulOverflow(value.toLongLong(), Scale, &units))
            throw MoneyOverflow(QStringLiteral("金额 %1 超出范围").arg(value.toString()));
        return fromUnits(units);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    // Other types, among them ULongLong and strings, go through their text form.
    default:
        return parse(value.toString());
    }
}

double Money::toDouble() const
{
    return double(m_units) / double(Scale);
}

QString Money::toString() const
{
    // written backwards into a buffer: amounts are turned into text for every grid cell
    const quint64 mag = magnitude(m_units);
    char buf[32];
    char *const end = buf + sizeof buf;
    char *p = end;
    // Trailing zeros of the four decimals are dropped before writing: 12 345 000 units give
    // fraction 5000, one digit, and "1234.5"; a whole amount gets no point. 32 bytes hold the 19
    // digits, the point and the sign.
    quint64 fraction = mag % quint64(Scale);
    if (fraction != 0) {
        int digits = Decimals;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        for (int i = 0; i < digits; ++i, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = '.';
    }
    quint64 whole = mag / quint64(Scale);
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (m_units < 0)
        *--p = '-';
    return QString::fromLatin1(p, qsizetype(end - p));
}

QString Money::format(int decimals, bool thousands, bool showZero) const
{
    return FormatDecimalAmount(decimals, thousands, showZero, toString());
}

Money Money::operator-() const
{
    // −kMin does not fit in qint64.
    if (m_units == kMin)
        throw MoneyOverflow(QStringLiteral("金额 -(%1) 超出范围").arg(toString()));
    return fromUnits(-m_units);
}

Money &Money::operator+=(Money other)
{
    qint64 sum = 0;
    if (qAddOverflow(m_units, other.m_units, &sum))
        throw MoneyOverflow(QStringLiteral("金额 %1 + %2 超出范围").arg(toString(), other.toString()));
    m_units = sum;
    return *this;
}

Money &Money::operator-=(Money other)
{
    qint64 difference = 0;
    if (qSubOverflow(m_units, other.m_units, &difference))
        throw MoneyOverflow(QStringLiteral("金额 %1 - %2 超出范围").arg(toString(), other.toString()));
    m_units = difference;
    return *this;
}

Money Money::operator*(long double factor) const
{
    qint64 units = 0;
    if (!std::isfinite(factor) || !scale(m_units, factor, units))
        throw MoneyOverflow(QStringLiteral("金额 %1 × %2 超出范围").arg(toString(), text(factor)));
    return fromUnits(units);
}

Money Money::operator/(qint64 divisor) const
{
    if (divisor == 0 || (m_units == kMin && divisor == -1))
        throw MoneyOverflow(QStringLiteral("金额 %1 / %2 超出范围").arg(toString()).arg(divisor));
    // Division truncates toward zero, then moves outward when the remainder is at least half the
    // divisor: −7 units / 2 gives −3 with remainder 1, so −4.
    qint64 q = m_units / divisor;
    const quint64 r = magnitude(m_units % divisor);
    if (r != 0 && r >= magnitude(divisor) - r)
        q += (m_units < 0) != (divisor < 0) ? -1 : 1;
    return fromUnits(q);
}

long double Money::operator/(Money divisor) const
{
    if (divisor.m_units == 0)
        throw MoneyOverflow(QStringLiteral("金额 %1 不能除以 0").arg(toString()));
    // Both counts are in the same unit, so their ratio needs no scaling.
    return static_cast<long double>(m_units) / static_cast<long double>(divisor.m_units);
}
