/*
 * Tests the number handling of the bill grid. It covers the totals row formatted by column kind
 * and decimals, computed columns driven by scripts over other cells, and errors on non-numeric
 * text. It also covers the static formatting and parsing helpers, the amount-digit helper and the
 * expression evaluator. Grid tests either edit cells through SetEditText, which recomputes at
 * once, or load them through SetCells and then call CalcTotal. The BillGridTest fixture supplies
 * the grid, a fake dialog service whose infos record messages, and totals() for reading the totals
 * row.
 */
#include "cdbmultigriddelegate.h"
#include "dberror.h"
#include "decimalcommalocale.h"
#include "expression.h"
#include "gridfixture.h"

// One totals case: the column kind and decimals, the texts typed into successive lines, and the
// text expected in the totals row.
struct TotalCase {
    const char *name;
    TCDBColumnDataType kind;
    int decimals;
    QStringList cells;
    QString expected;
};

class TotalFormats : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalFormats, TotalsRowShowsTheColumnSumInTheColumnsFormat)
{
    FakeDialogService dialogs;
    const TotalCase &tc = GetParam();
    TCDBGrid grid;
    grid.SetColCount(2);
    grid.Columns(1).SetDataType(tc.kind);
    grid.Columns(1).Decimal = tc.decimals;
    // Total marks column 1 for summing. Column 0 gets a key text on each line through SetNewCells,
    // while the amounts go in through SetEditText.
    grid.Columns(1).Total = true;
    for (int i = 0; i < tc.cells.size(); ++i) {
        grid.SetNewCells(0, i + 1, QStringLiteral("K%1").arg(i));
        grid.SetEditText(1, i + 1, tc.cells[i]);
    }
    // The totals row is the grid's last row.
    EXPECT_EQ(grid.GetCells(1, grid.RowCount() - 1), tc.expected);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A sum below display precision and sums that cancel to zero both show as empty. Currency pads and
// groups (1,000.10 + 2000 = 3,000.10), numeric does not (1234.5). With one decimal, 0.04 + 0.04 =
// 0.08 rounds to 0.1.
INSTANTIATE_TEST_SUITE_P(
    Grid, TotalFormats,
    ::testing::Values(TotalCase{"tiny_sum_is_empty", cbNumeric, 2, {"0.00000000001"}, ""},
                      TotalCase{"negative_money", cbCurrency, 2, {"-5"}, "-5.00"},
                      TotalCase{"numeric_without_padding", cbNumeric, 2, {"1000", "234.5"}, "1234.5"},
                      TotalCase{"money_with_thousands", cbCurrency, 2, {"1,000.10", "2000"}, "3,000.10"},
                      TotalCase{"jine_plain", cbJinE, 2, {"12.5", "0.25"}, "12.75"},
                      TotalCase{"rounded_to_decimals", cbNumeric, 1, {"0.04", "0.04"}, "0.1"},
                      TotalCase{"cancelling_out", cbCurrency, 2, {"3.3", "-3.3"}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BillGridTest, ComputedColumnFollowsEitherSourceAndEmptiesOnZero)
{
    // The amount is the product of the line's two figures, so 3 × 2.5 gives 7.50; editing either
    // figure recomputes it.
    addLine(1, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("2.5"));
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("7.50"));
    EXPECT_EQ(totals(Amount), QStringLiteral("7.50"));
    grid->SetEditText(Qty, 1, QStringLiteral("4"));
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("10.00"));
    addLine(2, QStringLiteral("B"), QStringLiteral("1000"), QStringLiteral("1"));
    EXPECT_EQ(totals(Amount), QStringLiteral("1,010.00"));
    // A zero quantity empties the amount rather than showing 0.00. The amount total drops to the
    // second line's 1,000.00, and the quantity total is 0 + 1000.
    grid->SetEditText(Qty, 1, QStringLiteral("0"));
    EXPECT_EQ(grid->GetCells(Amount, 1), QString());
    EXPECT_EQ(totals(Amount), QStringLiteral("1,000.00"));
    EXPECT_EQ(totals(Qty), QStringLiteral("1000"));
}

TEST_F(BillGridTest, ScriptsReachColumnsByNumberAndChainThroughComputedColumns)
{
    grid->SetColCount(6);
    grid->Columns(5).SetDispText(QStringLiteral("税额"));
    grid->Columns(5).SetDataType(cbNumeric);
    grid->Columns(5).Script = QStringLiteral("[COL4]*0.13");
    grid->Columns(5).Decimal = 2;
    addLine(1, QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"));
    // Column 4 holds the computed amount 10 × 10 = 100, so [COL4]*0.13 gives 13. The numeric kind
    // drops the trailing zeros despite Decimal 2.
    EXPECT_EQ(grid->GetCells(5, 1), QStringLiteral("13"));
}

TEST_F(BillGridTest, OnGetValueMayReplaceAScriptVariable)
{
    // The hook sees each variable the script reads and may overwrite its value. Here the price
    // becomes 100, so 2 × 100 gives 200.00 whatever price was typed.
    grid->OnGetValue = [](const QString &name, QVariant &value) {
        if (name == QStringLiteral("单价"))
            value = 100.0;
    };
    addLine(1, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("200.00"));
}

TEST_F(BillGridTest, NonNumericTextGivesAClearErrorAndKeepsTheCellText)
{
    addLine(1, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3"));
    // An edit with unreadable text is kept in the cell. Instead of throwing, the grid shows one
    // info naming the column caption and the text.
    grid->SetEditText(Qty, 1, QStringLiteral("2/"));
    EXPECT_EQ(grid->GetCells(Qty, 1), QStringLiteral("2/"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("数量"))) << dialogs.infos[0].toStdString();
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("2/")));
    grid->SetEditText(Price, 1, QStringLiteral("abc"));
    EXPECT_EQ(grid->GetCells(Price, 1), QStringLiteral("abc"));
    // A direct CalcTotal over the bad price does throw.
    EXPECT_THROW(grid->CalcTotal(), ConversionError);
}

TEST_F(BillGridTest, CalcTotalRecomputesEveryLineAfterLoading)
{
    grid->SetNewCells(Code, 1, QStringLiteral("A"));
    grid->SetCells(Qty, 1, QStringLiteral("2"));
    grid->SetCells(Price, 1, QStringLiteral("3"));
    grid->SetNewCells(Code, 2, QStringLiteral("B"));
    grid->SetCells(Qty, 2, QStringLiteral("1"));
    grid->SetCells(Price, 2, QStringLiteral("4"));
    // SetCells only stores the text, so nothing is computed until CalcTotal runs over the lines.
    // Then 2 × 3 = 6.00, and with 1 × 4 the total is 10.00.
    EXPECT_EQ(totals(Amount), QString());
    grid->CalcTotal();
    EXPECT_EQ(grid->GetCells(Amount, 1), QStringLiteral("6.00"));
    EXPECT_EQ(totals(Amount), QStringLiteral("10.00"));
    EXPECT_EQ(totals(Qty), QStringLiteral("3"));
}

TEST(GridFormatting, FmtFloatAndStrToFloat2)
{
    // The third argument chooses between grouping with fixed decimals (1,234.50) and the shortest
    // plain text (1234.5, or 7 even with three decimals).
    EXPECT_EQ(TCDBCustomGrid::FmtFloat(1234.5L, 2, true), QStringLiteral("1,234.50"));
    EXPECT_EQ(TCDBCustomGrid::FmtFloat(1234.5L, 2, false), QStringLiteral("1234.5"));
    EXPECT_EQ(TCDBCustomGrid::FmtFloat(7.0L, 3, false), QStringLiteral("7"));
    // Parsing trims spaces and drops separators, reads a lone minus as 0, and throws on any other
    // stray character.
    EXPECT_EQ(double(TCDBCustomGrid::StrToFloat2(QStringLiteral(" 1,234.50 "))), 1234.5);
    EXPECT_EQ(double(TCDBCustomGrid::StrToFloat2(QStringLiteral("-"))), 0.0);
    EXPECT_THROW(TCDBCustomGrid::StrToFloat2(QStringLiteral("1/2")), ConversionError);
}

TEST(GridFormatting, JinEDigitsAlwaysCarryTwoDecimals)
{
    // The digits carry exactly two decimals without the point. Extra decimals are cut, not rounded
    // (1,234.567 gives 123456), a leading zero stays (0.05 gives 005) and empty stays empty.
    const std::vector<std::pair<QString, QString>> cases{
        {"12.5", "1250"}, {"3", "300"}, {"1,234.567", "123456"}, {"0.05", "005"}, {"", ""}, {"-7.1", "-710"}};
    for (const auto &[text, digits] : cases)
        EXPECT_EQ(JinEDigits(text), digits) << text.toStdString();
}

struct ExprCase {
    const char *script;
    double expected;
};

TEST(ExpressionEvaluator, ArithmeticWithBracketedVariables)
{
    // The callback returns false for a name it does not know.
    const ExpressionEvaluator evaluator([](const QString &name, QVariant &value) {
        if (name == QStringLiteral("单价")) value = 2.5;
        else if (name == QStringLiteral("数量")) value = QStringLiteral("4");
        else if (name == QStringLiteral("名称")) value = QStringLiteral("螺丝");
        else return false;
        return true;
    });
    // An unknown variable counts as 0 ([缺失]+1 = 1), division by zero gives 0, and the text 4 is
    // read as a number.
    const std::vector<ExprCase> cases{{"[单价]*[数量]", 10},   {"1+2*3", 7},          {"(1+2)*3", 9},
                                      {"-[单价]+1", -1.5},     {"[缺失]+1", 1},        {"10/4", 2.5},
                                      {"[数量]/0", 0},         {" 2 * ( 3 - 1 ) ", 4}};
    for (const ExprCase &c : cases) {
        EXPECT_DOUBLE_EQ(double(evaluator.evaluateNumber(QString::fromUtf8(c.script))), c.expected) << c.script;
    }
    // With a text operand, + joins the texts. Multiplying a text that is not a number throws
    // ConversionError, and each malformed script throws ExpressionError.
    EXPECT_EQ(evaluator.evaluate(QStringLiteral("[名称]+'A'")).text, QStringLiteral("螺丝A"));
    EXPECT_THROW(evaluator.evaluateNumber(QStringLiteral("[名称]*2")), ConversionError);
    for (const char *bad : {"1+", "(1", "[单价", "2 3", "*2", "'abc"})
        EXPECT_THROW(evaluator.evaluate(QString::fromUtf8(bad)), ExpressionError) << bad;
}

TEST(ExpressionEvaluator, NumbersInScriptsReadWithAPointUnderADecimalCommaLocale)
{
    // Puts a locale with a decimal comma in force for this test; the evaluator must still read 1.5
    // as one and a half.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.active()) << "no decimal-comma locale could be put in force";
    const ExpressionEvaluator evaluator([](const QString &, QVariant &) { return false; });
    EXPECT_DOUBLE_EQ(double(evaluator.evaluateNumber(QStringLiteral("1.5*2"))), 3.0);
    EXPECT_DOUBLE_EQ(double(evaluator.evaluateNumber(QStringLiteral("0.25+10"))), 10.25);
    EXPECT_THROW(evaluator.evaluate(QStringLiteral("1.2.3")), ExpressionError);
}

TEST_F(BillGridTest, ScriptsReferringToEachOtherEndWithAnErrorInsteadOfACrash)
{
    // Price now depends on amount, which depends on price. Editing the amount must end in an info
    // that mentions the formula rather than recursing without end.
    grid->Columns(Price).Script = QStringLiteral("[金额]/[数量]");
    addLine(1, QStringLiteral("A"), QStringLiteral("2"));
    grid->SetEditText(Amount, 1, QStringLiteral("10"));
    ASSERT_FALSE(dialogs.infos.isEmpty());
    EXPECT_TRUE(dialogs.infos.last().contains(QStringLiteral("公式")));
}
