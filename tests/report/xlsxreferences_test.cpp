#include "xlsxreferences.h"

#include <gtest/gtest.h>

using namespace Xlsx;

// Three rows inserted under row 5 of sheet "明细 表" (a grid line at row 5 with two copies).
TEST(XlsxReferences, InsertedRowsMoveWhatIsBelowAndGrowRangesReachingTheLine)
{
    const RowInsertion ins{QStringLiteral("明细 表"), 5, 3};
    const auto grow = [&](const QString &formula) {
        return editReferences(formula, [&](Area &a) {
            if (ins.applies(a.sheet, QStringLiteral("明细 表")))
                ins.grow(a);
        });
    };
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"D5*2", "D5*2"},                                  // the line's own cell stays
        {"SUM(D5:D5)", "SUM(D5:D8)"},                      // a total over the line covers the copies
        {"SUM($D$2:$D$5)+E6", "SUM($D$2:$D$8)+E9"},
        {"A1+B4", "A1+B4"},                                // above the line
        {"'明细 表'!$A$7", "'明细 表'!$A$10"},
        {"其他!A7+'O''Brien'!B9", "其他!A7+'O''Brien'!B9"},  // other sheets are left alone
        {"IF(C7=\"A7\",LOG10(C7),ATAN2(1,2))", "IF(C10=\"A7\",LOG10(C10),ATAN2(1,2))"},  // not in texts or names
        {"Sheet1A7", "Sheet1A7"},
        {"$AB$12:AC13", "$AB$15:AC16"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(grow(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(editRangeList(QStringLiteral("B5:C5 A7:C7 D2"), [&](Area &a) { ins.move(a); }),
              QStringLiteral("B5:C5 A10:C10 D2"));
}

TEST(XlsxReferences, ColumnNamesAndReferencesRoundTrip)
{
    for (const auto &[number, name] : {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}}) {
        EXPECT_EQ(columnName(number), QLatin1String(name));
        EXPECT_EQ(columnNumber(QString::fromLatin1(name)), number);
    }
    Ref r;
    ASSERT_TRUE(parseRef(QStringLiteral("$B7"), r));
    EXPECT_TRUE(r.absCol);
    EXPECT_FALSE(r.absRow);
    EXPECT_EQ(refText(r), QStringLiteral("$B7"));
    EXPECT_FALSE(parseRef(QStringLiteral("B0"), r));
    EXPECT_FALSE(parseRef(QStringLiteral("名称"), r));
}
