/*
 * Exercises the TCDGrid report grid from outside, in three groups. GridUiTest shows a grid on a
 * form and sends it real keys and mouse events for find, CSV export, header sorting, column
 * resizing, editing keys, checks and multi-selection; messages are collected by a
 * FakeDialogService. LayoutTest points PAXMOR_HOME at a temporary directory and checks the
 * per-form layout file kept under its TEMP folder. A last test covers two-row titles. Grid rows
 * are counted from 1 and columns from 0, while model indexes start rows at 0.
 */
#include "cdgridheader.h"
#include "cdgridlayout.h"
#include "fakedialogservice.h"
#include "gridfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown report grid on a form, driven by keys and clicks.
class GridUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The grid names its layout file after the form's object name. SaveStyle is off so these
        // UI tests write no layout file.
        form.setObjectName(QStringLiteral("TfbTest"));
        grid = new TCDGrid(&form);
        grid->SaveStyle = false;
        grid->resize(600, 400);
        form.resize(600, 400);
        // The comma in 1,234.50 is what the CSV test expects to see quoted.
        FillGrid(*grid, L({"名称", "金额", "选"}),
                 {L({"甲", "1,234.50", ""}), L({"乙", "2", ""}), L({"甲乙", "3", ""}), L({"丙", "4", ""})});
        // Column 1 sorts as currency: ascending gives 2, 3, 4 and then 1,234.50, as the sort test
        // expects.
        grid->Columns(1).SetDataType(cdCurrency);
        grid->Columns(2).SetDataType(cdCheck);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        grid->setFocus();
        grid->SetCurrent(0, 1);
    }

    QPoint cellCenter(int col, int row) const
    {
        // Grid row 1 is model row 0.
        return grid->visualRect(grid->Model()->index(row - 1, col)).center();
    }
    void click(int col, int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, cellCenter(col, row));
    }
    TCDGridHeader *header() const { return qobject_cast<TCDGridHeader *>(grid->horizontalHeader()); }
    // A point on the header of a column, fromLeft pixels right of its left edge.
    QPoint headerPoint(int col, int fromLeft) const
    {
        // sectionViewportPosition gives the left edge in viewport coordinates, which is what the
        // header's mouse events use; y is the header's mid-height.
        return QPoint(header()->sectionViewportPosition(col) + fromLeft, header()->height() / 2);
    }
    void clickHeader(int col, int fromLeft)
    {
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, headerPoint(col, fromLeft));
    }
    // Press, move and release as a hand on the mouse does; returns the column pressed (sunken)
    // while the button was down.
    int dragHeader(QPoint from, QPoint to)
    {
        QWidget *viewport = header()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Read while the button is still down; -1 means no column is shown pressed.
        const int pressed = header()->PressedColumn();
        // The intermediate move makes the header see a drag rather than a single jump.
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        return pressed;
    }

    // Declared before form, so it is destroyed after the form and its grid.
    FakeDialogService dialogs;
    QWidget form;
    TCDGrid *grid = nullptr;
};

TEST_F(GridUiTest, FindBoxFindsContainedTextAndCtrlKFindsTheNext)
{
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    TCDGridFindBox *box = grid->FindBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->ContainBox()->isChecked());
    // A key carrying a Chinese character, as an input method delivers it.
    QTest::sendKeyEvent(QTest::Click, box->Edit(), Qt::Key_unknown, QStringLiteral("乙"), Qt::NoModifier);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->GetSelect(0), 2);
    EXPECT_EQ(grid->SelectedCount(), 1);

    QTest::keyClick(grid, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 0);
    // No later line contains 乙, so a plain message is shown and the current line stays 3.
    QTest::keyClick(grid, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(dialogs.plain, L({"Not found '乙'"}));
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(GridUiTest, FindWithoutContainMatchesWholeCellsOnly)
{
    EXPECT_TRUE(grid->FindText(QStringLiteral("甲乙"), false, false));
    EXPECT_EQ(grid->Row(), 3);
    grid->SetCurrent(0, 1);
    EXPECT_FALSE(grid->FindText(QStringLiteral("乙乙"), false, false));
    EXPECT_EQ(dialogs.plain.size(), 1);
}

TEST_F(GridUiTest, CtrlSExportsEveryRowAsUtf8CsvQuotingCommasInCells)
{
    QTemporaryDir dir;
    grid->SetCells(0, 4, QStringLiteral("say \"hi\""));
    // The name is queued without an extension, and the file is written with .csv added.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("报表")));
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    QFile file(dir.filePath(QStringLiteral("报表.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A UTF-8 byte order mark comes first. Lines end in CRLF, so the final split piece is empty.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, L({"名称,金额,选", "甲,\"1,234.50\",", "乙,2,", "甲乙,3,", "\"say \"\"hi\"\"\",4,", ""}));

    // The file name queue is now empty, so the save dialog comes back cancelled.
    EXPECT_FALSE(grid->ExportFile());  // cancelled dialog writes nothing
    EXPECT_TRUE(dialogs.infos.isEmpty());
}

TEST_F(GridUiTest, HeaderClicksBesideTheSortMarkSortAndFlipTheDirection)
{
    grid->CanSort = true;
    // A click 12 pixels into column 1 sorts it ascending: 乙 with 2 comes first, 1,234.50 last.
    clickHeader(1, 12);
    EXPECT_EQ(grid->SortColumn(), 1);
    EXPECT_TRUE(grid->SortAscending());
    EXPECT_EQ(GridLines(*grid).first(), QStringLiteral("乙|2|"));
    clickHeader(1, 12);
    EXPECT_FALSE(grid->SortAscending());
    EXPECT_EQ(GridLines(*grid).first(), QStringLiteral("甲|1,234.50|"));
    // Nothing stays shown pressed once the button is up.
    EXPECT_EQ(header()->PressedColumn(), -1);

    grid->CanSort = false;
    // With sorting off, the click leaves column 1 as the sort column, and the header does not even
    // show a pressed column.
    clickHeader(0, 12);
    EXPECT_EQ(grid->SortColumn(), 1);
    EXPECT_EQ(dragHeader(headerPoint(0, 12), headerPoint(0, 12)), -1);
}

TEST_F(GridUiTest, HeaderSortsOnlyForAPressInsideTheMarginsAndAReleaseNearTheLeftEdge)
{
    grid->CanSort = true;
    // The cases need room for both 8-pixel margins and a middle press.
    const int width = header()->sectionSize(1);
    ASSERT_GT(width, 40);
    struct Case {
        int pressFromLeft;
        int releaseCol;
        int releaseFromLeft;
        bool pressed;
        bool sorts;
    };
    // The table shows an 8-pixel margin on each side where a press is ignored, and a release that
    // must fall on the same column at most 18 pixels from its left edge. For a 100-pixel column, a
    // press at 92 counts and one at 93 does not.
    const Case cases[] = {
        {12, 1, 12, true, true},                  // beside the sort mark
        {8, 1, 18, true, true},                   // first pixel past the margin, release at the limit
        {7, 1, 7, false, false},                  // press within the left margin
        {width - 7, 1, 12, false, false},         // press within the right margin
        {width - 8, 1, 12, true, true},           // just inside the right margin
        {width / 2, 1, width / 2, true, false},   // a click in the middle
        {12, 1, 19, true, false},                 // released too far from the left edge
        {12, 2, 12, true, false},                 // released on another column
        {12, 0, width - 3, true, false},          // released on the column to the left
    };
    for (const Case &c : cases) {
        // State is taken before each case because the cases run one after another and every
        // sorting case flips the direction again.
        const int sortCol = grid->SortColumn();
        const bool ascending = grid->SortAscending();
        const QStringList lines = GridLines(*grid);
        const int pressed = dragHeader(headerPoint(1, c.pressFromLeft), headerPoint(c.releaseCol, c.releaseFromLeft));
        SCOPED_TRACE(testing::Message() << "press " << c.pressFromLeft << ", release " << c.releaseCol << "/"
                                        << c.releaseFromLeft);
        EXPECT_EQ(pressed, c.pressed ? 1 : -1);
        EXPECT_EQ(header()->PressedColumn(), -1);
        const bool sorted = grid->SortColumn() != sortCol || grid->SortAscending() != ascending;
        EXPECT_EQ(sorted, c.sorts);
        if (!c.sorts) {
            EXPECT_EQ(GridLines(*grid), lines);
        }
        // No press in these cases lands on a section edge, so the width never changes.
        EXPECT_EQ(header()->sectionSize(1), width);
    }
}

TEST_F(GridUiTest, DraggingAColumnEdgeResizesAndNeverSorts)
{
    grid->CanSort = true;
    const QStringList lines = GridLines(*grid);
    const int width0 = header()->sectionSize(0);
    const int width1 = header()->sectionSize(1);

    // The right edge of column 0, dragged 40 pixels right.
    EXPECT_EQ(dragHeader(headerPoint(0, width0 - 1), headerPoint(0, width0 + 39)), -1);
    EXPECT_EQ(header()->sectionSize(0), width0 + 40);
    // The right edge of column 1, dragged left until the release falls beside its sort mark.
    EXPECT_EQ(dragHeader(headerPoint(1, width1 - 1), headerPoint(1, 12)), -1);
    // Starting one pixel inside the edge and ending at 12 would leave 13 pixels, unless the
    // header's minimum section size is larger.
    const int narrow = header()->sectionSize(1);
    EXPECT_EQ(narrow, std::max(13, header()->minimumSectionSize()));
    // The left edge of column 2 is the right edge of column 1.
    EXPECT_EQ(dragHeader(headerPoint(2, 1), headerPoint(2, 31)), -1);
    EXPECT_EQ(header()->sectionSize(1), narrow + 30);

    // No sort column existed before and none was set, and the lines keep their order.
    EXPECT_EQ(grid->SortColumn(), -1);
    EXPECT_EQ(GridLines(*grid), lines);
}

TEST_F(GridUiTest, KeysMoveInsertDeleteAndToggleChecks)
{
    bool lastChecked = false;
    int checks = 0;
    QObject::connect(grid, &TCDGrid::OnCheck, grid, [&](TCDGrid *, int, int, bool on) {
        lastChecked = on;
        ++checks;
    });
    // Return moves from column 0 to column 1 and then to the check column 2.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 2);
    // Space on a check cell puts √ in it and emits OnCheck with on true.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("√"));
    EXPECT_TRUE(lastChecked);
    // Return in the last column wraps to column 0 of the next line.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 0);

    click(2, 2);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("√"));
    click(2, 2);
    EXPECT_EQ(grid->Cells(2, 2), QString());
    EXPECT_FALSE(lastChecked);
    // Three checks in all: the Space and the two clicks.
    EXPECT_EQ(checks, 3);

    grid->SetCurrent(0, 2);
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(GridLines(*grid), L({"甲|1,234.50|√", "||", "乙|2|", "甲乙|3|", "丙|4|"}));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(GridLines(*grid), L({"甲|1,234.50|√", "甲乙|3|", "丙|4|"}));

    grid->Columns(2).SetReadOnly(true);
    grid->SetCurrent(2, 1);
    QTest::keyClick(grid, Qt::Key_Space);
    click(2, 1);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("√"));
}

TEST_F(GridUiTest, EnterInTheLastColumnWrapsOnlyFromAFilledLine)
{
    grid->SetCurrent(2, 1);
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(grid->Row(), 2);
    grid->SetCells(0, 2, QString());
    grid->SetCurrent(2, 2);
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 0);
    // On the last line, Enter leaves the current line at 4.
    grid->SetCurrent(2, 4);
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(GridUiTest, MultiSelectByClicksAndKeys)
{
    grid->SetMultiSelect(true);
    click(0, 1);
    click(0, 3, Qt::ControlModifier);
    EXPECT_TRUE(grid->IsSelected(1));
    EXPECT_FALSE(grid->IsSelected(2));
    EXPECT_TRUE(grid->IsSelected(3));
    click(0, 1, Qt::ControlModifier);
    EXPECT_FALSE(grid->IsSelected(1));
    click(0, 1);
    click(0, 4, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedCount(), 4);

    // A plain click resets the selection to the clicked line.
    click(0, 2);
    EXPECT_EQ(grid->SelectedCount(), 1);
    grid->ClearSelectedRows();
    EXPECT_TRUE(grid->IsSelected(2));  // the current line counts when none is listed
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->GetSelect(0), 2);
    EXPECT_EQ(grid->GetSelect(1), 3);
    EXPECT_EQ(grid->GetSelect(2), -1);
    // Up without Shift drops the whole list.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->SelectedCount(), 0);
}

TEST_F(GridUiTest, DoubleClickOnALineReportsTheCell)
{
    int col = -1, row = -1;
    QObject::connect(grid, &TCDGrid::OnCellDblClick, grid, [&](TCDGrid *, int c, int r) {
        col = c;
        row = r;
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, 3));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 3);
}

// ---- layout file ----

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The previous value is kept so TearDown can restore it for later tests.
        previous = qgetenv("PAXMOR_HOME");
        qputenv("PAXMOR_HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("PAXMOR_HOME", previous); }

    // The form as designed: three columns, default settings.
    std::unique_ptr<QWidget> makeForm(TCDGrid **grid, bool saveStyle = true)
    {
        auto form = std::make_unique<QWidget>();
        // This object name makes the layout file TEMP/TfbYSZK.grd.
        form->setObjectName(QStringLiteral("TfbYSZK"));
        *grid = new TCDGrid(form.get());
        (*grid)->SaveStyle = saveStyle;
        (*grid)->SetSQLDATA(QStringLiteral("客户,金额,日期"));
        return form;
    }
    QString layoutPath() const { return home.filePath(QStringLiteral("TEMP/TfbYSZK.grd")); }

    QTemporaryDir home;
    QByteArray previous;
};

TEST_F(LayoutTest, UserChoicesSurviveClosingAndReopening)
{
    TCDGrid *grid = nullptr;
    auto form = makeForm(&grid);
    EXPECT_FALSE(grid->Loaded());
    grid->SetSQLDATA(QStringLiteral("客户,金额"));
    grid->Columns(1).SetDataType(cdCurrency);
    grid->Columns(1).SetTotal(true);
    grid->Columns(1).SetAlignment(taRightJustify);
    grid->Columns(0).SetGroup(1);
    grid->Columns(0).SetWidth(150);
    grid->SumText = QStringLiteral("合计,小计");
    grid->Total = true;
    grid->CanSort = true;
    grid->SetMultiTitle(true);
    FillGrid(*grid, L({"客户", "金额"}), {L({"甲", "1"})});
    // Destroying the form writes the layout file.
    form.reset();
    ASSERT_TRUE(QFile::exists(layoutPath()));

    auto again = makeForm(&grid);
    // A new form with the same name loads that file over its design: two columns and every choice
    // made above.
    ASSERT_TRUE(grid->Loaded());
    EXPECT_EQ(grid->GetSQLDATA(), QStringLiteral("客户,金额"));
    EXPECT_EQ(grid->Columns(1).DataType(), cdCurrency);
    EXPECT_TRUE(grid->Columns(1).Total());
    EXPECT_EQ(grid->Columns(1).Alignment(), taRightJustify);
    EXPECT_EQ(grid->Columns(0).Group(), 1);
    EXPECT_EQ(grid->Columns(0).Width(), 150);
    EXPECT_EQ(grid->SumText, QStringLiteral("合计,小计"));
    EXPECT_TRUE(grid->Total);
    EXPECT_TRUE(grid->CanSort);
    EXPECT_TRUE(grid->MultiTitle());
    EXPECT_EQ(grid->RowCount(), 1);
}

TEST_F(LayoutTest, WithoutSaveStyleTheFormAlwaysStartsFromItsDesign)
{
    TCDGrid *grid = nullptr;
    // With SaveStyle off, destroying the form writes nothing.
    auto form = makeForm(&grid, false);
    grid->SetSQLDATA(QStringLiteral("客户"));
    form.reset();
    EXPECT_FALSE(QFile::exists(layoutPath()));

    auto saved = makeForm(&grid);
    grid->SetSQLDATA(QStringLiteral("客户"));
    saved.reset();
    ASSERT_TRUE(QFile::exists(layoutPath()));
    // Even with a saved file present, a grid without SaveStyle neither loads it nor leaves its
    // design.
    auto design = makeForm(&grid, false);
    EXPECT_FALSE(grid->Loaded());
    EXPECT_EQ(grid->GetSQLDATA(), QStringLiteral("客户,金额,日期"));
}

TEST_F(LayoutTest, DamagedLayoutFilesAreIgnored)
{
    // The contents are text that is not JSON, an empty column list, a column with alignment 9, an
    // unlisted top-level key, and an empty file. Each one must leave the design columns in place.
    const QByteArray damaged[] = {
        "not json at all",
        R"({"version":1,"columns":[]})",
        R"({"version":1,"columns":[{"title":"a","width":10,"alignment":9,"dataType":0,"group":0}]})",
        R"({"version":1,"columns":[{"title":"a","width":10,"alignment":0,"dataType":0,"group":0}],"DefaultRowHeight":20})",
        "",
    };
    QDir().mkpath(home.filePath(QStringLiteral("TEMP")));
    for (const QByteArray &content : damaged) {
        QFile file(layoutPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        TCDGrid *grid = nullptr;
        auto form = makeForm(&grid, false);
        // SaveStyle is turned off again before the form goes out of scope, so its destruction
        // writes no layout over the file.
        grid->SaveStyle = true;
        EXPECT_FALSE(grid->Loaded()) << content.constData();
        EXPECT_EQ(grid->GetSQLDATA(), QStringLiteral("客户,金额,日期"));
        grid->SaveStyle = false;
    }
}

TEST_F(LayoutTest, CfgFileNamesTheLayoutFile)
{
    TCDGrid *grid = nullptr;
    auto form = makeForm(&grid);
    grid->CfgFile = QStringLiteral("明细.grd");
    // CfgFile replaces only the file name; the file stays under TEMP.
    EXPECT_EQ(grid->LayoutFilePath(), home.filePath(QStringLiteral("TEMP/明细.grd")));
    form.reset();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("TEMP/明细.grd"))));
    // The default file named after the form is not written as well.
    EXPECT_FALSE(QFile::exists(layoutPath()));
}

}  // namespace

namespace {

TEST(MultiTitle, HeaderIsTwoRowsHighAndSharedPrefixesSpanTheirColumns)
{
    TCDGrid grid;
    grid.SetSQLDATA(QStringLiteral("客户,本期|收入,本期|支出,期末|余额"));
    // One title row is 20 pixels high and two rows are 40.
    EXPECT_EQ(grid.horizontalHeader()->height(), 20);
    grid.SetMultiTitle(true);
    EXPECT_EQ(grid.horizontalHeader()->height(), 40);
    auto *header = qobject_cast<TCDGridHeader *>(grid.horizontalHeader());
    ASSERT_NE(header, nullptr);
    // Columns 1 and 2 share the 本期 part before the bar, so each spans columns 1 to 2; 客户 and 期末
    // span only their own column.
    const std::tuple<int, int, int> spans[] = {{0, 0, 0}, {1, 1, 2}, {2, 1, 2}, {3, 3, 3}};
    for (const auto &[col, first, last] : spans) {
        int f = -1, l = -1;
        header->GroupSpan(col, f, l);
        EXPECT_EQ(f, first) << col;
        EXPECT_EQ(l, last) << col;
    }
}

}  // namespace
