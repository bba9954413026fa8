/*
 * Tests the long double number helpers. ParseNumber and ParseInteger read user text, and
 * FormatAmount and FormatDecimalAmount render amounts by decimals, thousands grouping and whether
 * to show zero. CapitalAmount writes the capital Chinese form of an amount, and RoundTo, PadLeft,
 * DigitsToChinese, AmountDecimals and VariantText cover smaller cases. Bad input throws
 * ConversionError, while NaN and infinity pass through the display routines as empty text. A
 * fixture repeats the main cases with the C library switched to a decimal-comma locale.
 */
#include "dberror.h"
#include "decimalcommalocale.h"
#include "numberformat.h"
#include "recordset.h"

#include <QVariant>
#include <cmath>
#include <cstdio>
#include <limits>
#include <gtest/gtest.h>

TEST(ParseNumber, CleansBlanksCommasAndDashes)
{
    // Blank text and a lone '-' read as zero, and commas between digits are dropped.
    const struct { const char *text; long double value; } cases[] = {
        {" 1,234.5 ", 1234.5L}, {"-", 0}, {"", 0}, {"   ", 0}, {"-12.25", -12.25L}, {"1,000,000", 1000000},
        {".5", 0.5L}, {"1e3", 1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ParseNumber, RejectsTextsThatAreNotNumbers)
{
    // '1e5000' is outside the long double range, so it fails just like text that is no number.
    for (const char *text : {"abc", "1.2.3", "12a", "inf", "nan", "0x10", "--1", "壹", "1e5000"})
        EXPECT_THROW(ParseNumber(QString::fromUtf8(text)), ConversionError) << text;
}

TEST(ParseInteger, KeepsCommasAsErrors)
{
    // ParseInteger shares the rules for blanks and '-', but treats a comma or a decimal point as
    // an error.
    EXPECT_EQ(ParseInteger(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(ParseInteger(QStringLiteral("-")), 0);
    EXPECT_EQ(ParseInteger(QString()), 0);
    EXPECT_THROW(ParseInteger(QStringLiteral("1,000")), ConversionError);
    EXPECT_THROW(ParseInteger(QStringLiteral("1.5")), ConversionError);
}

TEST(FormatAmount, PatternsRoundingAndZero)
{
    // With grouping on, the full decimals are kept ('1,234.50'); without it, trailing zeros go. A
    // value that rounds to zero shows empty unless showZero is set. 1.005 gives 1.01 because
    // rounding is decimal, even though 1.005 has no exact binary value.
    const struct { int decimals; bool thousands; bool showZero; long double x; const char *text; } cases[] = {
        {2, true, false, 1234.5L, "1,234.50"},
        {2, false, false, 1234.5L, "1234.5"},
        {2, false, false, 0.00000001L, ""},
        {2, false, true, 0, "0"},
        {2, true, true, 0, "0.00"},
        {4, false, false, 8, "8"},
        {2, true, false, 1234567.891L, "1,234,567.89"},
        {2, false, false, 1.005L, "1.01"},      // decimal rounding, not binary
        {2, false, false, 2.675L, "2.68"},
        {2, true, false, -1234.5L, "-1,234.50"},
        {2, false, true, -0.001L, "0"},        // no negative zero
        {0, true, false, 999.5L, "1,000"},
        {2, true, false, 999999.999L, "1,000,000.00"},
        {2, false, false, 0.1L + 0.2L, "0.3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatAmount(c.decimals, c.thousands, c.showZero, c.x), QString::fromUtf8(c.text))
            << double(c.x) << " with " << c.decimals;
}

// A report cell computed as 0/0 or x/0 shows empty; display routines never throw on it.
TEST(FormatAmount, NaNAndInfinityShowEmpty)
{
    // Taking zero from ParseNumber makes the divisions below runtime operations rather than
    // constant expressions.
    const long double zero = ParseNumber(QStringLiteral("0"));
    const long double values[] = {zero / zero, 1 / zero, -1 / zero, std::numeric_limits<long double>::quiet_NaN(),
                                  std::numeric_limits<long double>::infinity()};
    const struct { int decimals; bool thousands; bool showZero; } patterns[] = {
        {2, true, false}, {2, true, true}, {2, false, false}, {2, false, true}, {0, true, true}, {4, false, true},
    };
    for (long double x : values) {
        for (const auto &p : patterns) {
            // The placeholder shows whether the call assigned at all: the text must end empty, not
            // keep it.
            QString text = QStringLiteral("not called");
            EXPECT_NO_THROW(text = FormatAmount(p.decimals, p.thousands, p.showZero, x));
            EXPECT_EQ(text.toStdString(), "") << double(x) << " with " << p.decimals << " decimals";
        }
        QString capital = QStringLiteral("not called");
        EXPECT_NO_THROW(capital = CapitalAmount(x));
        EXPECT_EQ(capital.toStdString(), "") << double(x);
    }
    // RoundTo passes NaN and infinity through unchanged.
    EXPECT_TRUE(std::isnan(RoundTo(zero / zero, 2)));
    EXPECT_EQ(RoundTo(-1 / zero, 2), -std::numeric_limits<long double>::infinity());
}

TEST(FormatDecimalAmount, ExactDigitsWithTheSamePatterns)
{
    // The digit text must be strict: no grouping, spaces, '+', exponent, leading '.', or empty
    // text. A value of magnitude below 1e-7 counts as practically zero and shows empty, while 1e-7
    // itself shows '0.00'. Twenty significant digits survive the rounding to four decimals.
    const struct { int decimals; bool thousands; bool showZero; const char *digits; const char *text; } cases[] = {
        {2, true, false, "1234.5", "1,234.50"},
        {2, false, false, "-0.00000009", ""},        // practically zero
        {2, true, false, "0.0000001", "0.00"},       // 1e-7 itself is not
        {2, false, true, "0", "0"},
        {4, true, false, "12345678901234567.89995", "12,345,678,901,234,567.9000"},
        {2, false, false, "-0.004", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDecimalAmount(c.decimals, c.thousands, c.showZero, QString::fromUtf8(c.digits)).toStdString(),
                  c.text) << c.digits;
    for (const char *text : {"1,234", " 1", "+1", "1e3", ".5", ""})
        EXPECT_THROW(FormatDecimalAmount(2, true, true, QString::fromUtf8(text)), ConversionError) << text;
}

TEST(FormatAmount, SumOfManyCentsIsExactToTheCent)
{
    // A long double sum of 100000 parsed cents still formats as exactly 1,000.00 at two decimals.
    long double sum = 0;
    for (int i = 0; i < 100000; ++i)
        sum += ParseNumber(QStringLiteral("0.01"));
    EXPECT_EQ(FormatAmount(2, true, false, sum), QStringLiteral("1,000.00"));
}

TEST(PadLeftAndDigits, Basics)
{
    // PadLeft never cuts text longer than the width. DigitsToChinese writes each digit on its own,
    // without place words, and rejects negatives.
    EXPECT_EQ(PadLeft(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    EXPECT_EQ(PadLeft(QStringLiteral("1234"), 3, QLatin1Char('0')), QStringLiteral("1234"));
    EXPECT_EQ(DigitsToChinese(2005), QStringLiteral("二零零五"));
    EXPECT_THROW(DigitsToChinese(-1), ConversionError);
}

TEST(CapitalAmount, UsualCapitalWriting)
{
    // A run of zero places collapses to one 零, and an empty ten-thousands group drops its 万, so
    // 1010000 reads 壹佰零壹万元. A missing jiao gets no 零 (20.07 gives 贰拾元柒分). Every result ends in 正,
    // and a negative amount starts with 负.
    const struct { long double x; const char *text; } cases[] = {
        {1234.56L, "壹仟贰佰叁拾肆元伍角陆分正"},
        {1234.5L, "壹仟贰佰叁拾肆元伍角正"},
        {88, "捌拾捌元正"},
        {0.5L, "伍角正"},
        {1005, "壹仟零伍元正"},
        {100000, "壹拾万元正"},
        {10, "壹拾元正"},
        {10005, "壹万零伍元正"},
        {1000010, "壹佰万零壹拾元正"},
        {1010000, "壹佰零壹万元正"},
        {100005000, "壹亿零伍仟元正"},
        {20.07L, "贰拾元柒分正"},
        {0, "零元正"},
        {-35, "负叁拾伍元正"},
        {99999999.99L, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分正"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CapitalAmount(c.x), QString::fromUtf8(c.text)) << double(c.x);
    // An amount of 1e13 is refused with ConversionError.
    EXPECT_THROW(CapitalAmount(1e13L), ConversionError);
}

TEST(AmountDecimals, FallsBackToTwo)
{
    // A missing or unreadable setting gives two decimals.
    EXPECT_EQ(AmountDecimals(QStringLiteral("4")), 4);
    EXPECT_EQ(AmountDecimals(QString()), 2);
    EXPECT_EQ(AmountDecimals(QStringLiteral("x")), 2);
}

// Qt switches the C library's number locale to the user's at start. Under a decimal-comma locale
// the conversions must still read and write "." as the decimal point and "," between thousands.
class UnderDecimalCommaLocale : public ::testing::Test {
protected:
    // Skips when no decimal-comma locale is available. Otherwise it proves the C library really
    // prints '1,5', so a pass below means the conversions ignore the locale, not that the switch
    // silently failed.
    void SetUp() override
    {
        if (!locale.active())
            GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not build one";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        ASSERT_STREQ(buf, "1,5") << "the C library does not use " << locale.name().toStdString();
    }
    DecimalCommaLocale locale;
};

TEST_F(UnderDecimalCommaLocale, NumbersReadAndWriteWithPointAndComma)
{
    const struct { const char *text; long double value; } parsed[] = {
        {"1234.56", 1234.56L}, {" 1,234.56 ", 1234.56L}, {"-0.5", -0.5L}, {"+2.25", 2.25L}, {"1.5e3", 1500},
    };
    for (const auto &c : parsed)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_THROW(ParseNumber(QStringLiteral("1234,56.7.8")), ConversionError);
    EXPECT_EQ(ParseInteger(QStringLiteral(" -42 ")), -42);

    const struct { int decimals; bool thousands; long double x; const char *text; } formatted[] = {
        {2, true, 1234.56L, "1,234.56"},      {2, false, 1234.56L, "1234.56"},
        {2, true, -1234567.891L, "-1,234,567.89"}, {4, false, 0.125L, "0.125"},
        {2, false, 2.675L, "2.68"},
    };
    for (const auto &c : formatted)
        EXPECT_EQ(FormatAmount(c.decimals, c.thousands, false, c.x).toStdString(), c.text);

    // RoundTo rounds decimally, with halves going away from zero: 1234.565 becomes 1234.57 and
    // -0.125 becomes -0.13.
    EXPECT_EQ(RoundTo(1234.565L, 2), 1234.57L);
    EXPECT_EQ(RoundTo(-0.125L, 2), -0.13L);
    EXPECT_EQ(CapitalAmount(1234.56L), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分正"));
    EXPECT_EQ(CapitalAmount(ParseNumber(QStringLiteral("100,005.07"))), QStringLiteral("壹拾万零伍元柒分正"));
    EXPECT_EQ(DigitsToChinese(2005), QStringLiteral("二零零五"));
    // VariantText writes a double with '.' whatever the locale.
    EXPECT_EQ(VariantText(QVariant(1234.56)), QStringLiteral("1234.56"));
}
