#include "dberror.h"
#include "numberformat.h"

#include <gtest/gtest.h>

TEST(ParseNumber, CleansBlanksCommasAndDashes)
{
    const struct { const char *text; long double value; } cases[] = {
        {" 1,234.5 ", 1234.5L}, {"-", 0}, {"", 0}, {"   ", 0}, {"-12.25", -12.25L}, {"1,000,000", 1000000},
        {".5", 0.5L}, {"1e3", 1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ParseNumber, RejectsTextsThatAreNotNumbers)
{
    for (const char *text : {"abc", "1.2.3", "12a", "inf", "nan", "0x10", "--1", "壹"})
        EXPECT_THROW(ParseNumber(QString::fromUtf8(text)), ConversionError) << text;
}

TEST(ParseInteger, KeepsCommasAsErrors)
{
    EXPECT_EQ(ParseInteger(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(ParseInteger(QStringLiteral("-")), 0);
    EXPECT_EQ(ParseInteger(QString()), 0);
    EXPECT_THROW(ParseInteger(QStringLiteral("1,000")), ConversionError);
    EXPECT_THROW(ParseInteger(QStringLiteral("1.5")), ConversionError);
}

TEST(FormatAmount, PatternsRoundingAndZero)
{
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

TEST(FormatAmount, SumOfManyCentsIsExactToTheCent)
{
    long double sum = 0;
    for (int i = 0; i < 100000; ++i)
        sum += ParseNumber(QStringLiteral("0.01"));
    EXPECT_EQ(FormatAmount(2, true, false, sum), QStringLiteral("1,000.00"));
}

TEST(PadLeftAndDigits, Basics)
{
    EXPECT_EQ(PadLeft(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    EXPECT_EQ(PadLeft(QStringLiteral("1234"), 3, QLatin1Char('0')), QStringLiteral("1234"));
    EXPECT_EQ(DigitsToChinese(2005), QStringLiteral("二零零五"));
    EXPECT_THROW(DigitsToChinese(-1), ConversionError);
}

TEST(CapitalAmount, UsualCapitalWriting)
{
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
    EXPECT_THROW(CapitalAmount(1e13L), ConversionError);
}

TEST(AmountDecimals, FallsBackToTwo)
{
    EXPECT_EQ(AmountDecimals(QStringLiteral("4")), 4);
    EXPECT_EQ(AmountDecimals(QString()), 2);
    EXPECT_EQ(AmountDecimals(QStringLiteral("x")), 2);
}
