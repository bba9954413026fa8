/*
 * Tests that reading a statement into a report grid sets each column's kind, alignment and cell
 * texts from the result, and checks how refilling, failures, clearing and column widths behave. A
 * fixture builds one table of three rows and opens statements into its grid through
 * OpenIntoReportGrid, passing the test database's session parameters. A few tests call
 * FillReportGrid directly or pass no parameters. Row 0 of the grid is the header of captions, so a
 * result of n rows gives a RowCount() of n + 1.
 */
#include "cdgrid.h"
#include "fakedialogservice.h"
#include "reportgridfill.h"
#include "testdatabase.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Every test gets a fresh database with the same three rows and a fake dialog service. The tests
// read the messages that service records instead of showing real dialogs.
class ReportGridFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 序 keeps the rows in the order they were written, on every engine.
        db.exec(QStringLiteral("CREATE TABLE 应收 (序 INTEGER, 客户 TEXT, 应收款 REAL, 数量 REAL, 日期 TEXT, 备注 TEXT)"));
        // The three rows cover a plain amount, a value too small to show, and a negative half-cent
        // amount, with nulls in the date and note columns for empty cells.
        const QVariantList rows[] = {
            {QStringLiteral("甲"), 1234.5, 3.0, QStringLiteral("2026-12-01 08:30:00"), QStringLiteral("a")},
            {QStringLiteral("乙"), 0.00000005, 0.00000005, QStringLiteral("2026-12-02 00:00:00"), QVariant()},
            {QStringLiteral("丙"), -20.125, 2.5, QVariant(), QStringLiteral("c")},
        };
        int order = 0;
        for (const QVariantList &row : rows)
            db.exec(QStringLiteral("INSERT INTO 应收 VALUES(?,?,?,?,?,?)"), QVariantList{++order} + row);
        // These are the session parameters that open() hands to the fill; the test that passes
        // nullptr instead sees a different number format.
        db.params().setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
    }

    // Opens sql with no bound values into the fixture's grid. keepColumns chooses whether column
    // settings from an earlier fill survive. Returns false when the statement fails.
    bool open(const QString &sql, bool keepColumns)
    {
        return OpenIntoReportGrid(db.pool(), sql, {}, grid, keepColumns, &db.params());
    }

    TestDatabase db;
    FakeDialogService dialogs;
    TCDGrid grid;
};

TEST_F(ReportGridFillTest, ColumnKindsAndCellTextsFollowTheResult)
{
    ASSERT_TRUE(open(QStringLiteral("SELECT 客户, 应收款, 数量, 备注 FROM 应收 ORDER BY 序"), false));
    ASSERT_EQ(grid.ColCount(), 4);
    // The header plus three data rows.
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("应收款"));
    EXPECT_EQ(grid.Columns(0).DataType(), cdString);
    // Both are REAL columns, yet 应收款 becomes currency and 数量 numeric.
    EXPECT_EQ(grid.Columns(1).DataType(), cdCurrency);
    EXPECT_EQ(grid.Columns(2).DataType(), cdNumeric);
    EXPECT_EQ(grid.Columns(1).Alignment(), taRightJustify);
    EXPECT_EQ(grid.Columns(0).Alignment(), taLeftJustify);

    struct Expect {
        int col, row;
        const char *text;
    };
    // Currency pads to two decimals with thousands separators (1234.5 gives 1,234.50) and rounds
    // -20.125 to -20.13. Numeric drops trailing zeros (3.0 gives 3). The 0.00000005 values in row
    // 2 and the null note show as empty text.
    const Expect cells[] = {
        {1, 1, "1,234.50"}, {2, 1, "3"},  {1, 2, ""},      {2, 2, ""},
        {1, 3, "-20.13"},   {2, 3, "2.5"}, {3, 2, ""},     {0, 3, "丙"},
    };
    for (const Expect &e : cells)
        EXPECT_EQ(grid.Cells(e.col, e.row), QString::fromUtf8(e.text)) << e.col << "," << e.row;
    // Lookup by header text returns the column index, or -1 when no caption matches.
    EXPECT_EQ(ColumnIndexByCaption(grid, QStringLiteral("数量")), 2);
    EXPECT_EQ(ColumnIndexByCaption(grid, QStringLiteral("没有")), -1);
}

TEST_F(ReportGridFillTest, WithoutSessionAmountsShowFourDecimals)
{
    db.exec(QStringLiteral("UPDATE 应收 SET 数量=1.23456"));
    // Binding 丙 gives a one-row result, so its value lands in grid row 1.
    PooledQuery query(db.pool(), QStringLiteral("SELECT 数量 FROM 应收 WHERE 客户=?"), {QStringLiteral("丙")});
    // With nullptr for the parameters, the numeric 1.23456 is rounded to four decimals, giving
    // 1.2346.
    FillReportGrid(*query, grid, false, nullptr);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("1.2346"));
}

TEST_F(ReportGridFillTest, KeepColumnsKeepsKindsButRewritesTitlesAndLines)
{
    ASSERT_TRUE(open(QStringLiteral("SELECT 客户, 应收款 FROM 应收 ORDER BY 序"), false));
    // These changes are made after the first fill: column 1 becomes numeric and column 0 is
    // totalled.
    grid.Columns(1).SetDataType(cdNumeric);
    grid.Columns(0).SetTotal(true);
    // With keepColumns true, the kinds and the Total flag set above stay. The captions come from
    // the new aliases and the rows from the new one-row result, so 1234.5 shows in numeric style
    // without padding.
    ASSERT_TRUE(OpenIntoReportGrid(db.pool(), QStringLiteral("SELECT 客户 AS 名称, 应收款 AS 金额 FROM 应收 WHERE 客户=?"),
                                   {QStringLiteral("甲")}, grid, true, &db.params()));
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("名称"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("金额"));
    EXPECT_EQ(grid.Columns(1).DataType(), cdNumeric);
    EXPECT_TRUE(grid.Columns(0).Total());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1234.5"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ReportGridFillTest, DateColumnsShowTheDateAndEmptyResultLeavesOnlyTheHeader)
{
    // A date column: SQLite's date() gives the date text, PostgreSQL a DATE value.
    const QString date = TestDatabase::onPostgres() ? QStringLiteral("CAST(日期 AS DATE)") : QStringLiteral("date(日期)");
    ASSERT_TRUE(open(QStringLiteral("SELECT %1 AS 日期, CAST(数量 AS INTEGER) AS 件数 FROM 应收 ORDER BY 序").arg(date), false));
    // The computed date column shows only the date.
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("2026-12-01"));
    // A date and time kept as text shows as the date too; other texts stay as they are.
    db.exec(QStringLiteral("UPDATE 应收 SET 备注='2026-12-02 08:30' WHERE 序=1"));
    ASSERT_TRUE(open(QStringLiteral("SELECT 日期, 备注 FROM 应收 ORDER BY 序"), false));
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("2026-12-01"));
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("2026-12-02"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("2026-12-02 08:30"));
    // WHERE 1=0 gives no rows, so only the header row of captions remains; TotalCol() is expected
    // to report true.
    ASSERT_TRUE(open(QStringLiteral("SELECT 客户, 应收款 FROM 应收 WHERE 1=0"), false));
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("客户"));
    EXPECT_TRUE(grid.TotalCol());
}

TEST_F(ReportGridFillTest, ComputedColumnStartingWithNullTakesTheTypeOfItsValues)
{
    // The first row yields NULL, so the kind cannot come from the first value. The later amounts
    // make the column currency, the null cell stays empty and -20.125 shows as -20.13.
    ASSERT_TRUE(open(QStringLiteral("SELECT CASE WHEN 客户='甲' THEN NULL ELSE 应收款 END AS 应收款 FROM 应收 ORDER BY 序"),
                     false));
    EXPECT_EQ(grid.Columns(0).DataType(), cdCurrency);
    EXPECT_EQ(grid.Cells(0, 1), QString());
    EXPECT_EQ(grid.Cells(0, 3), QStringLiteral("-20.13"));
}

TEST_F(ReportGridFillTest, PictureColumnsHoldTheirImages)
{
    // Encodes a 5 by 2 blue PNG in memory to store as a BLOB.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(5, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(&buffer, "PNG");
    db.exec(QStringLiteral("CREATE TABLE 物料 (编号 TEXT, 图片 BLOB)"));
    db.exec(QStringLiteral("INSERT INTO 物料 VALUES('M1', ?)"), {png});
    db.exec(QStringLiteral("INSERT INTO 物料 VALUES('M2', NULL)"));
    ASSERT_TRUE(open(QStringLiteral("SELECT 编号, 图片 FROM 物料 ORDER BY 编号"), false));
    // A BLOB column becomes an image column. The PNG decodes back to its 5x2 size, and the NULL
    // row gives a null image.
    EXPECT_EQ(grid.Columns(1).DataType(), cdImage);
    EXPECT_EQ(grid.Images(1, 1).size(), QSize(5, 2));
    EXPECT_TRUE(grid.Images(1, 2).isNull());
}

TEST_F(ReportGridFillTest, NonNumericValueInANumericColumnKeepsItsText)
{
    if (TestDatabase::onPostgres())
        GTEST_SKIP() << "only SQLite keeps text in a numeric column";
    // SQLite stores the text 待定 in a REAL column. The column still becomes currency from its other
    // values, and that cell keeps the raw text.
    db.exec(QStringLiteral("INSERT INTO 应收(序, 客户, 应收款) VALUES(4, '丁', '待定')"));
    ASSERT_TRUE(open(QStringLiteral("SELECT 应收款 FROM 应收 ORDER BY 序"), false));
    ASSERT_EQ(grid.Columns(0).DataType(), cdCurrency);
    EXPECT_EQ(grid.Cells(0, 4), QStringLiteral("待定"));
}

TEST_F(ReportGridFillTest, FailingStatementShowsTheMessageAndKeepsTheGrid)
{
    ASSERT_TRUE(open(QStringLiteral("SELECT 客户 FROM 应收"), false));
    // An unknown column makes the open fail. One info message starting with the fixed prefix is
    // shown, and the grid keeps the four rows of the earlier fill.
    EXPECT_FALSE(open(QStringLiteral("SELECT 没有这列 FROM 应收"), false));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("打开表失败,提示:")));
    EXPECT_EQ(grid.RowCount(), 4);
    // Checks that the first pooled connection, if the pool has any, ends with tag 0 after the
    // failed statement.
    EXPECT_EQ(db.pool().size() > 0 ? db.pool().at(0)->tag : 0, 0);
}

TEST_F(ReportGridFillTest, ClearReportGridLeavesHeaderAndOneEmptyLine)
{
    ASSERT_TRUE(open(QStringLiteral("SELECT 客户 FROM 应收"), false));
    // With 1, the data rows are replaced by a single empty line under the unchanged header.
    ClearReportGrid(grid, 1);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("客户"));
    EXPECT_TRUE(grid.Cells(0, 1).isEmpty());
}

}  // namespace

TEST(ReportGridWidths, ColumnsNobodySizedAreWidenedToTheirTextWithinALimit)
{
    TestDatabase db;
    FakeDialogService dialogs;
    TCDGrid grid;
    // The grid is sized and shown before filling. Column 0 should widen to its 12-character code,
    // column 1 keep the default for a one-character text, and column 2, holding 200 W characters,
    // stop at 320.
    grid.resize(1200, 400);
    grid.show();
    db.exec(QStringLiteral("CREATE TABLE 票 (序 INTEGER, 票据号码 TEXT, 况 TEXT, 说明 TEXT, 宽 TEXT)"));
    db.exec(QStringLiteral("INSERT INTO 票 VALUES(1, 'PJ2608000123', '收', ?, 'x')"), {QString(200, QLatin1Char('W'))});
    const QString sql = QStringLiteral("SELECT 票据号码, 况, 说明, 宽 FROM 票 ORDER BY 序");
    // The columns exist before the fill so that column 3 can be given a width in advance.
    grid.SetColCount(4);
    grid.Columns(3).SetWidth(150);  // sized by a layout before the first fill
    ASSERT_TRUE(OpenIntoReportGrid(db.pool(), sql, {}, grid, false, nullptr));

    const QFontMetrics metrics(grid.font());
    EXPECT_GE(grid.Columns(0).Width(), metrics.horizontalAdvance(QStringLiteral("PJ2608000123")));
    EXPECT_EQ(grid.Columns(1).Width(), TCDGrid::kDefaultColWidth);  // short text: the default stays
    EXPECT_EQ(grid.Columns(2).Width(), 320);                         // a very long text: the limit
    EXPECT_EQ(grid.Columns(3).Width(), 150);

    // A width the operator dragged survives the next refresh.
    grid.Columns(0).SetWidth(90);
    // The same statement is filled a second time; column 0, now set by hand to 90, is not widened
    // again.
    ASSERT_TRUE(OpenIntoReportGrid(db.pool(), sql, {}, grid, false, nullptr));
    EXPECT_EQ(grid.Columns(0).Width(), 90);
}
