// Fitting the bill grid's columns to its width, as the window is resized.
#include "cdbmultigridfit.h"
#include "gridfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <map>

namespace {
struct FitCase {
    const char *name;
    std::vector<FitColumn> columns;
    int clientWidth;
    std::vector<int> widths;
};

// Worked out by hand: W = width(0) + Σ visible widths 1… + 2; scaled = width × client div W;
// the first data column gets scaled + client − Σ(width + 1) − 1.
const FitCase FitCases[] = {
    {"SequenceAndAmountBoxesKeepTheirWidth",
     {{40, true, cbSequence}, {80, true, cbString}, {160, true, cbString}, {64, true, cbNumeric}, {121, true, cbJinE}},
     600,
     {40, 146, 205, 82, 121}},
    {"HiddenColumnsTakeNoRoom",
     {{100, true, cbString}, {100, false, cbString}, {100, true, cbNumeric}},
     400,
     {199, 100, 198}},
    {"ShrinkingBelowTheFixedColumnsEmptiesOnlyTheFirstDataColumn",
     {{40, true, cbSequence}, {64, true, cbString}, {121, true, cbJinE}},
     100,
     {40, 0, 121}},
};

class FitColumnWidthsTest : public ::testing::TestWithParam<FitCase> {};
}  // namespace

TEST_P(FitColumnWidthsTest, FollowsTheFittingRule)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(FitColumnWidths(c.columns, c.clientWidth), c.widths);
}

INSTANTIATE_TEST_SUITE_P(Fit, FitColumnWidthsTest, ::testing::ValuesIn(FitCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {
class GridLayoutTest : public BillGridTest {
protected:
    void SetUp() override
    {
        BillGridTest::SetUp();
        const int designed[] = {80, 160, 64, 72, 90};
        for (int c = 0; c < 5; ++c)
            grid->SetColWidths(c, designed[c]);
    }

    std::vector<int> widths() const
    {
        std::vector<int> w;
        for (int c = 0; c < grid->ColCount(); ++c)
            w.push_back(grid->ColWidths(c));
        return w;
    }

    // The columns fill the client width (each with its grid line, less one pixel), every cell is
    // as wide as its column and no column has collapsed.
    void expectFilled(const char *when) const
    {
        SCOPED_TRACE(when);
        int used = 0;
        for (int c = 0; c < grid->ColCount(); ++c) {
            EXPECT_EQ(cellRect(c, 1).width(), grid->ColWidths(c)) << "column " << c;
            EXPECT_GE(grid->ColWidths(c), 40) << "column " << c;
            used += grid->ColWidths(c) + 1;
        }
        EXPECT_EQ(used, grid->viewport()->width() - 1);
    }
};
}  // namespace

TEST_F(GridLayoutTest, ResizingTheWindowBackAndForthGivesEveryWidthTheSameColumns)
{
    addLine(1, QStringLiteral("A01"), QStringLiteral("2"), QStringLiteral("3"));
    showInWindow(700, 300);
    expectFilled("first fit");
    std::map<int, std::vector<int>> firstFit;  // window width → widths of its first fit
    firstFit[700] = widths();
    const int sizes[][2] = {{700, 180}, {700, 520}, {560, 300}, {700, 260}, {920, 400}, {700, 300}};
    for (int round = 0; round < 10; ++round) {
        for (const auto &size : sizes) {
            resizeWindow(size[0], size[1]);
            ASSERT_EQ(grid->width(), size[0]);
            const auto [known, added] = firstFit.emplace(size[0], widths());
            EXPECT_EQ(widths(), known->second) << "round " << round << " at " << size[0] << "x" << size[1];
            expectFilled("after a resize");
        }
    }
    // at every height of a line's cycle the lines fit above the totals row: no scroll bar comes
    // and goes, so the columns never jump
    for (int height = 240; height < 240 + 2 * (grid->DefaultRowHeight() + 1); ++height) {
        resizeWindow(700, height);
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << "at height " << height;
        EXPECT_EQ(widths(), firstFit[700]) << "at height " << height;
    }
    // wider windows give the room to the scaled columns, the totals follow the columns
    EXPECT_GT(firstFit[920][1], firstFit[700][1]);
    EXPECT_EQ(grid->GetCells(Price, 1), QStringLiteral("3.00"));
}

TEST_F(GridLayoutTest, AColumnWidenedByTheOperatorIsTheBasisOfLaterFits)
{
    showInWindow(700, 300);
    const int before = grid->ColWidths(Name);
    QHeaderView *header = grid->horizontalHeader();
    const int edge = header->sectionViewportPosition(Name) + header->sectionSize(Name) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge + 40, y));
    ASSERT_EQ(grid->ColWidths(Name), before + 40);
    resizeWindow(701, 300);
    const std::vector<int> fitted = widths();
    for (int round = 0; round < 10; ++round) {
        resizeWindow(701, 200 + 30 * (round % 3));
        EXPECT_EQ(widths(), fitted);
    }
    EXPECT_GT(grid->ColWidths(Name), before + 20);  // scaled with the others, still wider
    expectFilled("after the operator's change");
}
