#include "numberformat.h"

#include "dberror.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

// Every conversion here is independent of the C library's number locale (which Qt switches to the
// user's at start): "." is the decimal point and "," the thousands separator on every machine.

namespace {

// The decimal digits of |x| to 15 significant digits (what a double holds reliably), split
// into integer and fraction digit strings, so that rounding happens on decimal digits.
struct DecimalText {
    bool negative = false;
    QString integer;   // at least "0"
    QString fraction;  // may be empty
};

// x must be finite.
DecimalText toDecimal(long double x)
{
    DecimalText d;
    d.negative = x < 0;
    char buf[64];
    // The same 15 digits either way; a value held exactly by a double (every amount read from the
    // database) takes the much faster double conversion.
    const long double magnitude = std::fabs(x);
    const double narrow = static_cast<double>(magnitude);
    const auto res = static_cast<long double>(narrow) == magnitude
                         ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 14)
                         : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    // buf = "d.dddddddddddddde[+-]XX"
    const QString s = QString::fromLatin1(buf, res.ptr - buf);
    const int ePos = int(s.indexOf(QLatin1Char('e')));
    QString digits = s.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = s.mid(ePos + 1).toInt();
    const int pointPos = exponent + 1;  // digits before the decimal point
    if (pointPos <= 0) {
        d.integer = QStringLiteral("0");
        d.fraction = QString(-pointPos, QLatin1Char('0')) + digits;
    } else if (pointPos >= digits.size()) {
        d.integer = digits + QString(pointPos - digits.size(), QLatin1Char('0'));
    } else {
        d.integer = digits.left(pointPos);
        d.fraction = digits.mid(pointPos);
    }
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    return d;
}

// Rounds half away from zero to `decimals` fraction digits; the fraction is padded to exactly that.
DecimalText roundDecimal(DecimalText d, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (d.fraction.size() <= decimals) {
        d.fraction += QString(decimals - d.fraction.size(), QLatin1Char('0'));
        return d;
    }
    const bool up = d.fraction[decimals] >= QLatin1Char('5');
    QString all = d.integer + d.fraction.left(decimals);
    if (up) {
        int i = int(all.size()) - 1;
        while (i >= 0) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
                --i;
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    d.integer = all.left(all.size() - decimals);
    d.fraction = all.right(decimals);
    if (d.integer.isEmpty())
        d.integer = QStringLiteral("0");
    return d;
}

bool isZero(const DecimalText &d)
{
    for (QChar c : d.integer + d.fraction)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString groupThousands(const QString &integer)
{
    QString out;
    const int n = int(integer.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += integer[i];
    }
    return out;
}

// Reads a plain decimal text ("-12.5", "3e4"; no blanks, commas or "+") as a long double.
bool readNumber(const QString &text, long double &value)
{
    const std::string s = text.toStdString();
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

} // namespace

QString StripCommas(const QString &text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    return s;
}

long double ParseNumber(const QString &text)
{
    const QString s = StripCommas(text);
    if (s.isEmpty() || s == QLatin1String("-"))
        return 0;
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(s).hasMatch())
        throw ConversionError(QStringLiteral("“%1”不是有效的数字").arg(text));
    long double value = 0;
    if (!readNumber(s.startsWith(QLatin1Char('+')) ? s.mid(1) : s, value))  // out of range
        throw ConversionError(QStringLiteral("“%1”不是有效的数字").arg(text));
    return value;
}

qint64 ParseInteger(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty() || s == QLatin1String("-"))
        return 0;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("“%1”不是有效的整数").arg(text));
    return v;
}

long double RoundTo(long double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    const DecimalText d = roundDecimal(toDecimal(x), decimals);
    QString s = d.integer;
    if (!d.fraction.isEmpty())
        s += QLatin1Char('.') + d.fraction;
    long double v = 0;
    readNumber(s, v);
    return d.negative ? -v : v;
}

namespace {

// The patterns of FormatAmount applied to a number's decimal digits.
QString formatDecimal(const DecimalText &digits, int decimals, bool thousands)
{
    const DecimalText d = roundDecimal(digits, decimals);
    QString fraction = d.fraction;
    if (!thousands) {
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    QString out = thousands ? groupThousands(d.integer) : d.integer;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    if (d.negative && !isZero(d))
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString FormatAmount(int decimals, bool thousands, bool showZero, long double x)
{
    if (!std::isfinite(x))
        return {};  // a cell computed as 0/0 shows empty
    if (!showZero && x > -1e-7L && x < 1e-7L)
        return {};
    // The steps of toDecimal, roundDecimal and formatDecimal on plain character buffers: grids
    // format every amount they show, so this runs once per cell.
    if (decimals < 0)
        decimals = 0;
    char buf[64];
    // The same 15 digits either way; a value held exactly by a double (every amount read from the
    // database) takes the much faster double conversion.
    const long double magnitude = std::fabs(x);
    const double narrow = static_cast<double>(magnitude);
    const auto res = static_cast<long double>(narrow) == magnitude
                         ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 14)
                         : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    std::string digits;  // the 15 significant digits
    const char *p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    const int pointPos = exponent + 1;
    const int count = int(digits.size());
    std::string integer, fraction;
    if (pointPos <= 0) {
        integer = "0";
        fraction.assign(size_t(-pointPos), '0');
        fraction += digits;
    } else if (pointPos >= count) {
        integer = digits;
        integer.append(size_t(pointPos - count), '0');
    } else {
        integer = digits.substr(0, size_t(pointPos));
        fraction = digits.substr(size_t(pointPos));
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // half away from zero on the decimal digits
    if (int(fraction.size()) <= decimals) {
        fraction.append(size_t(decimals - int(fraction.size())), '0');
    } else {
        const bool up = fraction[size_t(decimals)] >= '5';
        std::string all = integer + fraction.substr(0, size_t(decimals));
        if (up) {
            int i = int(all.size()) - 1;
            for (; i >= 0; --i) {
                if (all[size_t(i)] == '9') {
                    all[size_t(i)] = '0';
                } else {
                    ++all[size_t(i)];
                    break;
                }
            }
            if (i < 0)
                all.insert(all.begin(), '1');
        }
        integer = all.substr(0, all.size() - size_t(decimals));
        fraction = all.substr(all.size() - size_t(decimals));
        if (integer.empty())
            integer = "0";
    }
    const bool zero = integer.find_first_not_of('0') == std::string::npos
                      && fraction.find_first_not_of('0') == std::string::npos;
    if (!thousands)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    std::string out;
    out.reserve(integer.size() + integer.size() / 3 + fraction.size() + 2);
    if (x < 0 && !zero)
        out += '-';
    const int n = int(integer.size());
    for (int i = 0; i < n; ++i) {
        if (thousands && i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += integer[size_t(i)];
    }
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString FormatDecimalAmount(int decimals, bool thousands, bool showZero, const QString &decimalText)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = re.match(decimalText);
    if (!m.hasMatch())
        throw ConversionError(QStringLiteral("“%1”不是有效的数字").arg(decimalText));
    DecimalText d;
    d.negative = !m.captured(1).isEmpty();
    d.integer = m.captured(2);
    d.fraction = m.captured(3);
    // Practically zero: |x| < 1e-7, i.e. no non-zero digit before the eighth decimal.
    if (!showZero && isZero(DecimalText{false, d.integer, d.fraction.left(7)}))
        return {};
    return formatDecimal(d, decimals, thousands);
}

QString PadLeft(const QString &text, int width, QChar fill)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), fill) + text;
}

QString DigitsToChinese(qint64 n)
{
    if (n < 0)
        throw ConversionError(QStringLiteral("负数 %1 不能写成中文数字").arg(n));
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    QString out;
    for (QChar c : QString::number(n))
        out += digits[c.digitValue()];
    return out;
}

QString CapitalAmount(long double x)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("元拾佰仟万拾佰仟亿拾佰仟");
    if (!std::isfinite(x))
        return {};
    DecimalText d = roundDecimal(toDecimal(x), 2);
    const QString integer = d.integer;
    if (integer.size() > units.size())
        throw ConversionError(QStringLiteral("金额 %1 太大,不能写成大写").arg(integer));

    QString out;
    if (d.negative && !isZero(d))
        out += QStringLiteral("负");
    const bool hasInteger = integer != QLatin1String("0");
    if (hasInteger) {
        bool zeroPending = false;
        bool sectionHasDigit = false;  // a non-zero digit in the current group of four
        for (int i = 0; i < integer.size(); ++i) {
            const int p = int(integer.size()) - 1 - i;
            const int digit = integer[i].digitValue();
            if (digit != 0) {
                if (zeroPending)
                    out += digits[0];
                zeroPending = false;
                out += digits[digit];
                if (p % 4 != 0)
                    out += units[p];
                sectionHasDigit = true;
            } else {
                zeroPending = true;
            }
            if (p % 4 == 0) {
                // 元, 万 and 亿 close a group of four digits; 万/亿 only when the group holds a digit.
                if (p == 0 || sectionHasDigit)
                    out += units[p];
                sectionHasDigit = false;
            }
        }
    }
    const int jiao = d.fraction[0].digitValue();
    const int fen = d.fraction[1].digitValue();
    if (jiao != 0)
        out += digits[jiao] + QStringLiteral("角");
    if (fen != 0)
        out += digits[fen] + QStringLiteral("分");
    if (!hasInteger && jiao == 0 && fen == 0)
        out += QStringLiteral("零元");
    out += QStringLiteral("正");
    return out;
}

int AmountDecimals(const QString &jedecText)
{
    try {
        const qint64 v = ParseInteger(jedecText);
        return (v < 0 || v > 10) ? 2 : (jedecText.trimmed().isEmpty() ? 2 : int(v));
    } catch (const ConversionError &) {
        return 2;
    }
}
