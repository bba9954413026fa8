/*
 * Checks how TCDGrid adds subtotal and total rows, sorts its lines, reads numbers and maps its
 * column list, filling each grid with FillGrid and reading it back as "|"-joined lines with
 * GridLines. TotalCol inserts total rows under the group columns and the grand total, captioned by
 * the SumText item for each level, and reports text in a summed column through the dialog service.
 * SortBy sorts each run of lines between total rows on its own and keeps equal keys in order.
 * NumericSortKey is checked against ParseNumber and ParseCellNumber over fixed and seeded random
 * texts. The SQLDATA tests map a ValidText mask and a comma list to column titles.
 */
#include "cdgridsort.h"
#include "dberror.h"
#include "fakedialogservice.h"
#include "gridfixture.h"
#include "numberformat.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A group column and a summed amount column, captions "合计,小计".
class TotalsTest : public ::testing::Test {
protected:
    // Three data lines: group A holds 1 and 2, group B holds 4. Column 0 groups at level 1 and
    // column 1 is a summed currency column. SumText item 0 captions the outermost level and item 1
    // every deeper level.
    void SetUp() override
    {
        FillGrid(grid, L({"组", "金额"}), {L({"A", "1"}), L({"A", "2"}), L({"B", "4"})});
        grid.Columns(0).SetGroup(1);
        grid.Columns(1).SetDataType(cdCurrency);
        grid.Columns(1).SetTotal(true);
        grid.SumText = QStringLiteral("合计,小计");
    }
    FakeDialogService dialogs;
    TCDGrid grid;
};

// With Total unset, the group column is level 0, so each group row takes "合计". A sums to 1+2=3 and
// shows "3". B's row is the last one and takes the currency format, so it shows "4.00".
TEST_F(TotalsTest, WithoutGrandTotalTheGroupColumnIsTheOutermostLevel)
{
    ASSERT_TRUE(grid.TotalCol());
    EXPECT_EQ(GridLines(grid), L({"A|1", "A|2", "合计|3", "B|4", "合计|4.00"}));
}

// Grid row 0 holds the titles. Row 3 is A's subtotal, while row 4 is B's data line. The grand
// total is 1+2+4=7, shown as "7.00".
TEST_F(TotalsTest, WithGrandTotalEachGroupGetsASubtotalAndTheGridATotal)
{
    grid.Total = true;
    ASSERT_TRUE(grid.TotalCol());
    EXPECT_EQ(GridLines(grid), L({"A|1", "A|2", "小计|3", "B|4", "小计|4", "合计|7.00"}));
    EXPECT_TRUE(grid.IsTotalRow(3));
    EXPECT_FALSE(grid.IsTotalRow(4));
}

// A second call gives the same lines as one call, so the total rows from the first run are not
// summed again as data.
TEST_F(TotalsTest, RunningTotalsAgainReplacesTheEarlierRows)
{
    grid.Total = true;
    ASSERT_TRUE(grid.TotalCol());
    ASSERT_TRUE(grid.TotalCol());
    EXPECT_EQ(GridLines(grid), L({"A|1", "A|2", "小计|3", "B|4", "小计|4", "合计|7.00"}));
}

// With no column summed, TotalCol still succeeds but adds nothing, even with Total set.
TEST_F(TotalsTest, NoSummedColumnMeansNoTotalRows)
{
    grid.Columns(1).SetTotal(false);
    grid.Total = true;
    ASSERT_TRUE(grid.TotalCol());
    EXPECT_EQ(GridLines(grid), L({"A|1", "A|2", "B|4"}));
}

TEST_F(TotalsTest, TwoGroupLevelsNestInsideTheGrandTotal)
{
    // FillGrid here keeps the column settings made in SetUp, which are then overwritten below.
    FillGrid(grid, L({"地区", "客户", "金额"}), {L({"华东", "甲", "1"}), L({"华东", "乙", "2"}), L({"华北", "丙", "4"})});
    // The level-2 column carries its own "小计" and leaves column 0 blank. The level-1 row puts its
    // caption in column 0 and blanks column 1. The amounts are cdNumeric, so the grand total shows
    // "7" and not "7.00".
    grid.Columns(0).SetGroup(1);
    grid.Columns(1).SetGroup(2);
    grid.Columns(1).SetDataType(cdString);
    grid.Columns(1).SetTotal(false);
    grid.Columns(2).SetDataType(cdNumeric);
    grid.Columns(2).SetTotal(true);
    grid.Total = true;
    ASSERT_TRUE(grid.TotalCol());
    EXPECT_EQ(GridLines(grid), L({"华东|甲|1", "|小计|1", "华东|乙|2", "|小计|2", "小计||3", "华北|丙|4", "|小计|4",
                                  "小计||4", "合计||7"}));
    // GetGroupCol joins the titles of the group columns in level order.
    EXPECT_EQ(grid.GetGroupCol(), QStringLiteral("地区,客户"));
}

TEST_F(TotalsTest, SubtotalsUseShortFormatAndTheFinalRowAmountFormat)
{
    // Columns 0 and 1 keep SetUp's group and currency settings after this refill. The subtotal
    // shows 1000+234.5 as "1234.5", and the final row shows "1,234.50". The numeric sum
    // 2.5+0.00004 shows as "2.5" on both rows.
    FillGrid(grid, L({"组", "金额", "数量"}), {L({"A", "1000", "2.5"}), L({"A", "234.5", "0.00004"})});
    grid.Columns(2).SetDataType(cdNumeric);
    grid.Columns(2).SetTotal(true);
    grid.Total = true;
    ASSERT_TRUE(grid.TotalCol());
    EXPECT_EQ(GridLines(grid), L({"A|1000|2.5", "A|234.5|0.00004", "小计|1234.5|2.5", "合计|1,234.50|2.5"}));
}

TEST_F(TotalsTest, TextInASummedColumnIsReportedAndTheGridStaysAsItWas)
{
    // SetCells takes the column first, then the row, so this writes the amount of the second data
    // line.
    grid.SetCells(1, 2, QStringLiteral("两元"));
    grid.Total = true;
    EXPECT_FALSE(grid.TotalCol());
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("两元")));
    EXPECT_EQ(GridLines(grid), L({"A|1", "A|两元", "B|4"}));
}

TEST_F(TotalsTest, EmptyGridAndBadIndexesDoNothing)
{
    // Reset leaves only the title row, and TotalCol on it succeeds without adding rows. Each call
    // below uses an index outside the grid and must neither fail nor change anything; DeleteLine
    // and InsertLine return 1 here.
    grid.Reset();
    EXPECT_TRUE(grid.TotalCol());
    EXPECT_EQ(grid.RowCount(), 1);
    grid.QuickSort(7);
    grid.BlankRepeated(-1);
    EXPECT_EQ(grid.DeleteLine(5), 1);
    EXPECT_EQ(grid.InsertLine(9), 1);
    EXPECT_EQ(grid.Cells(9, 9), QString());
    grid.SetCells(9, 9, QStringLiteral("x"));
    grid.Columns(42).SetTotal(true);
    EXPECT_FALSE(grid.Columns(42).Total());
    EXPECT_EQ(grid.GetSelect(0), -1);
    EXPECT_EQ(grid.GetValueCell(QStringLiteral("没有"), 1), QString());
}

// A level past the last item reuses the last item, so level 5 still gives "小计". An empty SumText
// gives empty text for any level.
TEST(SumTextOfGrid, ItemsByLevelAndCaseInsensitiveTotalRows)
{
    TCDGrid grid;
    EXPECT_EQ(grid.GetSumText(0), QString());
    grid.SumText = QStringLiteral("合计,小计");
    EXPECT_EQ(grid.GetSumText(0), QStringLiteral("合计"));
    EXPECT_EQ(grid.GetSumText(1), QStringLiteral("小计"));
    EXPECT_EQ(grid.GetSumText(5), QStringLiteral("小计"));
    // The second item of "Total," is empty, yet the line whose first cell is "x" is not a total
    // row. "TOTAL" matches "Total" regardless of case.
    grid.SumText = QStringLiteral("Total,");
    FillGrid(grid, L({"a", "b"}), {L({"x", ""}), L({"TOTAL", "1"})});
    EXPECT_FALSE(grid.IsTotalRow(1));
    EXPECT_TRUE(grid.IsTotalRow(2));
}

TEST(StrToFloat2, RemovesCommasAndReadsBlankAsZero)
{
    // Commas are removed before reading, and a blank or a lone "-" reads as 0. Text that is not a
    // number throws ConversionError.
    const std::pair<const char *, long double> cases[] = {{"1,234.5", 1234.5L}, {"", 0}, {"-", 0}, {"-1,000", -1000}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(TCDGrid::StrToFloat2(QString::fromUtf8(text)), value) << text;
    EXPECT_THROW(TCDGrid::StrToFloat2(QStringLiteral("abc")), ConversionError);
}

// ---- sorting ----

class SortTest : public ::testing::Test {
protected:
    // The "合计" line is the fifth data line and matches SumText, so it splits the lines into two
    // runs that sort apart.
    void SetUp() override
    {
        FillGrid(grid, L({"名", "数"}),
                 {L({"x", "2"}), L({"a", "1"}), L({"b", "2"}), L({"c", "1"}), L({"合计", "6"}), L({"d", "3"}), L({"e", "1"})});
        grid.SumText = QStringLiteral("合计");
        grid.Columns(1).SetDataType(cdNumeric);
    }
    TCDGrid grid;
};

// Ascending on column 1, the first run becomes a1,c1,x2,b2: ties keep their order. The second run
// becomes e1,d3, and "合计" stays where it was. Descending keeps ties in their prior order too, with
// x before b and a before c.
TEST_F(SortTest, EqualKeysKeepTheirOrderInBothDirectionsAndTotalRowsStay)
{
    grid.SortBy(1, true);
    EXPECT_EQ(GridLines(grid), L({"a|1", "c|1", "x|2", "b|2", "合计|6", "e|1", "d|3"}));
    grid.SortBy(1, false);
    EXPECT_EQ(GridLines(grid), L({"x|2", "b|2", "a|1", "c|1", "合计|6", "d|3", "e|1"}));
    grid.SortBy(0, false);
    EXPECT_EQ(GridLines(grid), L({"x|2", "c|1", "b|2", "a|1", "合计|6", "e|1", "d|3"}));
}

TEST_F(SortTest, NumericColumnsCompareByValue)
{
    // The currency column sorts the blank first and the unreadable "待定" last. The numbers in
    // between sort by value, with "1,234.5" read as 1234.5.
    FillGrid(grid, L({"数"}), {L({"1,234.5"}), L({"-5"}), L({""}), L({"999"}), L({"-10"}), L({"待定"})});
    grid.Columns(0).SetDataType(cdCurrency);
    grid.SortBy(0, true);
    EXPECT_EQ(GridLines(grid), L({"", "-10", "-5", "999", "1,234.5", "待定"}));
}

TEST_F(SortTest, NumericSpellingsOrderByValueAndEqualValuesKeepTheirOrder)
{
    // Blank cells sort first and texts the parser refuses sort last. A lone "-" reads as 0, so it
    // falls between -0.5 and 0.10. "0.10" equals "0.1" and "1e3" equals "1,000", so each pair
    // keeps its input order. Descending reverses the classes, with the texts first and the blanks
    // last, but ties still keep their input order.
    FillGrid(grid, L({"数"}),
             {L({"1e3"}), L({"abc"}), L({"0.10"}), L({" 7 "}), L({"-"}), L({"12345678901234567890"}), L({".5"}),
              L({"1.2.3"}), L({"1,000"}), L({""}), L({"+2"}), L({"0.1"}), L({"5."}), L({"999.99"}), L({"-0.5"}),
              L({"  "})});
    grid.Columns(0).SetDataType(cdNumeric);
    grid.SortBy(0, true);
    EXPECT_EQ(GridLines(grid), L({"", "  ", "-0.5", "-", "0.10", "0.1", ".5", "+2", "5.", " 7 ", "999.99", "1e3", "1,000",
                                  "12345678901234567890", "1.2.3", "abc"}));
    grid.SortBy(0, false);
    EXPECT_EQ(GridLines(grid), L({"abc", "1.2.3", "12345678901234567890", "1e3", "1,000", "999.99", " 7 ", "5.", "+2",
                                  ".5", "0.10", "0.1", "-", "-0.5", "", "  "}));
}

TEST_F(SortTest, TextAndDateColumnsCompareTheirTexts)
{
    // Date cells compare as text, so "2024-01-05" sorts before "2024-01-05 08:00". The two equal
    // "2024-01-05" lines keep their order, b then 9.
    FillGrid(grid, L({"日期", "名"}),
             {L({"2024-01-05", "b"}), L({"2023-12-31", "B"}), L({"2024-01-05 08:00", "10"}), L({"2024-01-05", "9"})});
    grid.Columns(0).SetDataType(cdDateTime);
    grid.Columns(1).SetDataType(cdString);
    grid.SortBy(0, true);
    EXPECT_EQ(GridLines(grid), L({"2023-12-31|B", "2024-01-05|b", "2024-01-05|9", "2024-01-05 08:00|10"}));
    grid.SortBy(1, true);
    // As text, "10" sorts before "9", and "B" comes before "b".
    EXPECT_EQ(GridLines(grid), L({"2024-01-05 08:00|10", "2024-01-05|9", "2023-12-31|B", "2024-01-05|b"}));
}

// The sort key of a numeric cell is the value the number parser reads, or a text when the parser
// refuses it; the cell parser of totals reads the same value or refuses the same texts: spelled-out
// cases and many generated decimals, signs and thousands separators.
TEST(NumericSortKey, ReadsEveryCellAsTheNumberParserDoes)
{
    // The fixed texts cover signs, lone separators, exponents, non-ASCII digits, hex, inf/nan,
    // long digit runs and surrounding whitespace. The generated texts are added below.
    QStringList texts = L({"0", "-0", "+0", "000123", "0.000", "1.", ".25", "-.25", "1,234,567.891", ",5", ",", ",,-",
                           "-", "+", ".", "1e5", "-2.5E-3", "1 000", "1.2.3", "--1", "1-", "٣", "１２", "0x10", "inf",
                           "nan", "123456789012345678", "1234567890123456789", "0.123456789012345678",
                           "0.000000000000000000000000001", "0.0000000000000000000000000001", "99999999999999999.9",
                           " \t42\n", "4 2", "1.7976931348623157e308"});
    // A fixed seed makes the 3000 generated texts the same on every run.
    std::mt19937 random(20261212);
    // Builds a run of count random decimal digits; a count of 0 gives an empty run.
    auto digits = [&](int count) {
        QString out;
        for (int i = 0; i < count; ++i)
            out += QChar(u'0' + char16_t(random() % 10));
        return out;
    };
    // Each text is up to 11 digits, with an optional fraction of up to 11 digits. Some texts get a
    // comma at a random position once they are longer than 3 characters, and some get a leading
    // sign. The text can end up empty or be a lone ".".
    for (int i = 0; i < 3000; ++i) {
        QString text = digits(int(random() % 12));
        if (random() % 2)
            text += QLatin1Char('.') + digits(int(random() % 12));
        if (random() % 4 == 0 && text.size() > 3)
            text.insert(int(random() % text.size()), QLatin1Char(','));
        if (random() % 3 == 0)
            text.prepend(random() % 2 ? QLatin1Char('-') : QLatin1Char('+'));
        texts << text;
    }
    for (const QString &text : texts) {
        const TCDNumericSortKey key = NumericSortKey(text);
        SCOPED_TRACE(text.toStdString());
        // Texts that are blank after trimming must give an Empty key without reaching the parser.
        if (text.trimmed().isEmpty()) {
            EXPECT_EQ(key.kind, TCDNumericSortKey::Empty);
            continue;
        }
        try {
            // Whether ParseNumber throws decides the expected kind. ParseCellNumber must then read
            // the same value, or throw for the same text.
            const long double value = ParseNumber(text);
            ASSERT_EQ(key.kind, TCDNumericSortKey::Number);
            // The values must match exactly as long double; they are printed as double only to
            // explain a failure.
            EXPECT_TRUE(key.number == value) << double(key.number) << " != " << double(value);
            EXPECT_TRUE(ParseCellNumber(text) == value);
        } catch (const ConversionError &) {
            EXPECT_EQ(key.kind, TCDNumericSortKey::Text);
            EXPECT_THROW(ParseCellNumber(text), ConversionError);
        }
    }
}

// ---- column list ----

TEST(SQLDATA, ValidTextMasksTheListedColumns)
{
    struct Case {
        const char *validText;
        const char *titles;
        const char *listed;
    };
    // In each case, a title is listed when its mask character marks it. An empty title is never
    // listed, mask characters beyond the columns are ignored, and an empty mask lists nothing.
    const Case cases[] = {
        {"11", "甲,乙,丙", "甲,乙"},
        {"11111111", "甲,,丙", "甲,丙"},
        {"0k", "甲,乙", "乙"},
        {"1b1", "甲,乙", ""},
        {"", "甲", ""},
    };
    for (const Case &c : cases) {
        TCDGrid grid;
        const QStringList titles = QString::fromUtf8(c.titles).split(QLatin1Char(','));
        FillGrid(grid, titles, {});
        grid.ValidText = QString::fromUtf8(c.validText);
        EXPECT_EQ(grid.GetSQLDATA(), QString::fromUtf8(c.listed)) << c.validText << " " << c.titles;
    }
}

// The comma list sets both the column count and the titles, and GetSQLDATA gives the same list
// back.
TEST(SQLDATA, SettingTheListSetsColumnsAndTitles)
{
    TCDGrid grid;
    grid.SetSQLDATA(QStringLiteral("客户,金额,日期"));
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Columns(2).DispText(), QStringLiteral("日期"));
    EXPECT_EQ(grid.GetSQLDATA(), QStringLiteral("客户,金额,日期"));
    grid.Columns(1).SetDataType(cdCurrency);
    // Setting the same list again keeps each column's data type.
    grid.SetSQLDATA(QStringLiteral("客户,金额,日期"));
    EXPECT_EQ(grid.Columns(1).DataType(), cdCurrency);
}

TEST(ColumnHandle, SequenceKindIsNarrowReadOnlyAndShowsRowNumbers)
{
    TCDGrid grid;
    FillGrid(grid, L({"序号", "名"}), {L({"", "a"}), L({"9", "b"})});
    // A sequence column turns read-only and 40 wide. It shows the row number, so row 2 reads "2"
    // although it was filled with "9".
    grid.Columns(0).SetDataType(cdSequence);
    EXPECT_TRUE(grid.Columns(0).ReadOnly());
    EXPECT_EQ(grid.Columns(0).Width(), 40);
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("2"));
    grid.Columns(1).SetTotal(true);
    grid.Columns(1).SetGroup(3);
    // Assign copies the data type, group level and total flag from column 1, replacing the
    // sequence type.
    grid.Columns(0).Assign(grid.Columns(1));
    EXPECT_EQ(grid.Columns(0).DataType(), cdString);
    EXPECT_EQ(grid.Columns(0).Group(), 3);
    EXPECT_TRUE(grid.Columns(0).Total());
}

}  // namespace
