/*
 * Exercises Money, a fixed-point amount held as a 64-bit count of ten-thousandths, so '0.1' is
 * 1000 units. Text is parsed exactly, and doubles and variants are rounded to four decimals on
 * entry. Sums, products and quotients round half away from zero and throw MoneyOverflow instead of
 * wrapping. The tests also check formatting against the amount patterns, and check that a
 * decimal-comma C locale changes none of this.
 */
#include "dberror.h"
#include "decimalcommalocale.h"
#include "money.h"

#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// gtest uses a PrintTo for the value's type, so a failed comparison of Money shows its text rather
// than raw bytes.
void PrintTo(Money m, std::ostream *os)
{
    *os << m.toString().toStdString();
}

namespace {

// Shorthand for parsing UTF-8 literals; it throws whatever Money::parse throws.
Money M(const char *text)
{
    return Money::parse(QString::fromUtf8(text));
}

// These are the ends of the units range: kMaxMoney is 922337203685477.5807, and kMinMoney lies one
// unit further below zero than -kMaxMoney.
constexpr Money kMaxMoney = Money::fromUnits(std::numeric_limits<qint64>::max());
constexpr Money kMinMoney = Money::fromUnits(std::numeric_limits<qint64>::min());

} // namespace

TEST(Money, ParsesTextExactly)
{
    // Blank text, or a lone sign, parses as zero, thousands commas are dropped and exponents are
    // accepted. For example, '1.23456' is 12345.6 units and rounds to 12346, while '1.23454999'
    // stays at 12345.
    const struct { const char *text; qint64 units; } cases[] = {
        {"", 0},
        {"  ", 0},
        {" - ", 0},
        {"0.1", 1000},
        {" 1,234.5678 ", 12345678},
        {"+7", 70000},
        {".5", 5000},
        {"12.", 120000},
        {"1.23456", 12346},       // past the fourth decimal: half away from zero
        {"1.23454999", 12345},
        {"-1.23455", -12346},
        {"-0.00005", -1},
        {"0.00004999", 0},
        {"9.99995", 100000},      // the rounding carries into the whole part
        {"1.5e3", 15000000},
        {"922,337,203,685,477.5807", std::numeric_limits<qint64>::max()},  // more digits than a double holds
        {"-922337203685477.5807", -std::numeric_limits<qint64>::max()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(M(c.text).units(), c.units) << c.text;

    // Text that is not a plain decimal number is a conversion error, including NaN, infinity and
    // hex. Values outside the units range are overflow, among them '1e15', which is 1e19 units
    // once scaled.
    for (const char *text : {"abc", "1.2.3", "12元", "nan", "inf", "0x10"})
        EXPECT_THROW(M(text), ConversionError) << text;
    for (const char *text : {"922337203685477.5808", "922337203685478", "1e15", "-99999999999999999999"})
        EXPECT_THROW(M(text), MoneyOverflow) << text;
}

TEST(Money, SumsAndComparisonsAreExact)
{
    EXPECT_EQ(M("0.1") + M("0.2"), M("0.3"));
    EXPECT_EQ(M("0.3") - M("0.1"), M("0.2"));
    // A default Money is zero. Adding one cent 100000 times gives exactly 1000, and taking it away
    // again gives zero with no drift.
    Money sum;
    for (int i = 0; i < 100000; ++i)
        sum += M("0.01");
    EXPECT_EQ(sum, M("1000"));
    for (int i = 0; i < 100000; ++i)
        sum -= M("0.01");
    EXPECT_TRUE(sum.isZero());

    EXPECT_LT(M("-0.0001"), Money());
    EXPECT_GT(M("1000000000000.0001"), M("1000000000000"));  // beyond what a double tells apart at this size
    EXPECT_EQ(-M("12.5"), M("-12.5"));
    EXPECT_EQ(M("5") - M("7.25"), M("-2.25"));
}

// Values from the database or from a computation arrive as binary floating point; they are
// rounded to four decimals on the way in, so that noise never reaches a comparison.
TEST(Money, DoublesAreRoundedAtTheBoundary)
{
    // Each case goes through both fromDouble and fromVariant, so both entries must round alike.
    // For example, 19.99 × 0.17 is near 3.3983 in binary and lands on 33983 units.
    const struct { double x; qint64 units; } cases[] = {
        {0.1 + 0.2, 3000},                  // 0.30000000000000004
        {1234.56 * 3 / 3, 12345600},
        {1e-12, 0},
        {-1e-12, 0},
        {100.0 - 1e-12, 1000000},
        {2.00005, 20001},                   // half away from zero on the digits the double shows
        {-2.00005, -20001},
        {-0.00005, -1},
        {0.00004999, 0},
        {19.99 * 0.17, 33983},
        {123456789.1234, 1234567891234},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Money::fromDouble(c.x).units(), c.units) << c.x;
        EXPECT_EQ(Money::fromVariant(QVariant(c.x)).units(), c.units) << c.x;
    }
    EXPECT_EQ(Money::fromDouble(-1e-12).toString().toStdString(), "0");  // no negative zero

    // Null and empty variants are zero. Strings and byte arrays go through the text parser, and
    // integers are scaled by 10000.
    const struct { QVariant value; qint64 units; } variants[] = {
        {QVariant(), 0},
        {QVariant(QString()), 0},
        {QVariant(QStringLiteral("1,234.5")), 12345000},
        {QVariant(qlonglong(12)), 120000},
        {QVariant(-3), -30000},
        {QVariant(QByteArray("7.25")), 72500},
    };
    for (const auto &c : variants)
        EXPECT_EQ(Money::fromVariant(c.value).units(), c.units) << c.value.toString().toStdString();
    EXPECT_THROW(Money::fromVariant(QVariant(QStringLiteral("abc"))), ConversionError);

    // Conversions back out: 0.3 as a double equals the literal 0.3, and a round trip through a
    // variant keeps every unit.
    EXPECT_EQ(M("0.3").toVariant().toDouble(), 0.3);
    EXPECT_EQ(M("-1234.5678").toDouble(), -1234.5678);
    EXPECT_EQ(Money::fromVariant(M("1234.5678").toVariant()), M("1234.5678"));
}

TEST(Money, ProductsAndQuotientsRoundHalfAwayFromZero)
{
    // The long double product is rounded to the nearest unit, with halves going away from zero.
    // For example, 0.0001 × 0.5 is half a unit and becomes 0.0001, while 0.0001 × 0.49999 falls to
    // 0.
    const struct { const char *amount; long double factor; const char *product; } products[] = {
        {"10", 3, "30"},
        {"19.99", 0.17L, "3.3983"},
        {"100", 1.0L / 3, "33.3333"},
        {"100", 2.0L / 3, "66.6667"},
        {"-100", 2.0L / 3, "-66.6667"},
        {"100", -2.0L / 3, "-66.6667"},
        {"0.0001", 0.5L, "0.0001"},
        {"-0.0001", 0.5L, "-0.0001"},
        {"0.0001", 0.49999L, "0"},
        {"1.5", 0.00005L, "0.0001"},        // 0.000075
        {"0.01", 0.1 + 0.2, "0.003"},       // the factor's binary noise does not count
        {"12.34", 0.0000000000001L, "0"},
        {"0.0001", 1e18L, "100000000000000"},
        {"123.4567", 0, "0"},
    };
    // Both operand orders must give the same result.
    for (const auto &c : products) {
        EXPECT_EQ(M(c.amount) * c.factor, M(c.product)) << c.amount << " × " << double(c.factor);
        EXPECT_EQ(c.factor * M(c.amount), M(c.product)) << c.amount << " × " << double(c.factor);
    }

    // Division by an integer rounds the same way: 0.0005 / 2 is 2.5 units and gives 3 units with
    // the sign of the result.
    const struct { const char *amount; qint64 divisor; const char *quotient; } quotients[] = {
        {"100", 3, "33.3333"},  {"-100", 3, "-33.3333"}, {"200", 3, "66.6667"}, {"200", -3, "-66.6667"},
        {"0.0005", 2, "0.0003"}, {"-0.0005", 2, "-0.0003"}, {"0.0005", -2, "-0.0003"}, {"7", 7, "1"},
    };
    for (const auto &c : quotients)
        EXPECT_EQ(M(c.amount) / c.divisor, M(c.quotient)) << c.amount << " / " << c.divisor;

    // Dividing Money by Money gives a plain long double ratio.
    EXPECT_EQ(M("50") / M("200"), 0.25L);
    EXPECT_EQ(M("-30") / M("120"), -0.25L);
}

TEST(Money, ResultsOutOfRangeThrow)
{
    // Every result that would leave the qint64 units range throws. This covers negating the
    // minimum, dividing it by -1, and dividing by zero.
    const Money unit = Money::fromUnits(1);
    EXPECT_THROW(kMaxMoney + unit, MoneyOverflow);
    EXPECT_THROW(kMinMoney - unit, MoneyOverflow);
    EXPECT_THROW(unit - kMinMoney, MoneyOverflow);
    EXPECT_THROW(-kMinMoney, MoneyOverflow);
    EXPECT_THROW(kMaxMoney * 2, MoneyOverflow);
    EXPECT_THROW(M("1000000") * 1e12L, MoneyOverflow);
    EXPECT_THROW(M("1") * std::numeric_limits<long double>::quiet_NaN(), MoneyOverflow);
    EXPECT_THROW(kMinMoney / -1, MoneyOverflow);
    EXPECT_THROW(M("1") / 0, MoneyOverflow);
    EXPECT_THROW(M("1") / Money(), MoneyOverflow);
    // A NaN or infinite double is reported as overflow, not as a conversion error.
    for (double x : {1e15, -1e15, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Money::fromDouble(x), MoneyOverflow) << x;
    EXPECT_THROW(Money::fromVariant(QVariant(qlonglong(1) << 60)), MoneyOverflow);

    // Up to the limit nothing is lost or wrapped.
    EXPECT_EQ(kMaxMoney - unit + unit, kMaxMoney);
    EXPECT_EQ(kMinMoney + unit - unit, kMinMoney);
    EXPECT_EQ(-kMaxMoney, kMinMoney + unit);
    // The message of the exception must say that the value is out of range.
    try {
        (void)(kMaxMoney + unit);
    } catch (const MoneyOverflow &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("超出范围"))) << e.what();
    }
}

TEST(Money, FormatsWithTheAmountPatternsOnExactDigits)
{
    // The arguments are format(decimals, thousands, showZero). With grouping on, all decimals are
    // kept ('0.00'); without it, trailing zeros go. A zero shows empty unless showZero is set, and
    // rounding works on the exact digits, so 2.675 gives 2.68.
    const struct { const char *amount; int decimals; bool thousands; bool showZero; const char *text; } cases[] = {
        {"1234567.891", 2, true, false, "1,234,567.89"},
        {"1234.5", 2, false, false, "1234.5"},
        {"8", 4, false, false, "8"},
        {"0", 2, false, false, ""},
        {"0", 2, false, true, "0"},
        {"0", 2, true, true, "0.00"},
        {"0.0001", 2, false, false, "0"},     // not practically zero: shown, rounded
        {"-0.005", 2, true, false, "-0.01"},
        {"-0.004", 2, true, true, "0.00"},    // no negative zero
        {"2.675", 2, false, false, "2.68"},
        {"999.5", 0, true, false, "1,000"},
        {"922337203685477.5807", 4, true, false, "922,337,203,685,477.5807"},
        {"-922337203685477.5807", 2, false, false, "-922337203685477.58"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(M(c.amount).format(c.decimals, c.thousands, c.showZero).toStdString(), c.text)
            << c.amount << " with " << c.decimals;

    // toString prints every significant decimal and no trailing zeros.
    const struct { const char *amount; const char *text; } plain[] = {
        {"0", "0"}, {"-1234.5000", "-1234.5"}, {"0.0001", "0.0001"}, {"-0.01", "-0.01"}, {"100", "100"},
    };
    for (const auto &c : plain)
        EXPECT_EQ(M(c.amount).toString().toStdString(), c.text);
    EXPECT_EQ(kMinMoney.toString().toStdString(), "-922337203685477.5808");
}

TEST(Money, IgnoresTheMachinesNumberLocale)
{
    // DecimalCommaLocale switches the C library to a locale that uses ',' as the decimal point
    // while it lives. Parsing, formatting and scaling must still use '.'.
    DecimalCommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not build one";
    EXPECT_EQ(M("1,234.56").units(), 12345600);
    EXPECT_EQ(M("1.5e3").units(), 15000000);
    EXPECT_EQ(Money::fromDouble(1234.56).units(), 12345600);
    EXPECT_EQ(M("1234.56").format(2, true, false).toStdString(), "1,234.56");
    EXPECT_EQ((M("19.99") * 0.17L).toString().toStdString(), "3.3983");
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("-0.5"))).units(), -5000);
}
