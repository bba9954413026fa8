/*
 * Tests the report preparer end to end. Each test builds a ReportTemplate from bands and text
 * objects and plugs in an environment that answers variable and function lookups. It registers the
 * row datasets, calls prepare() and inspects the PreparedReport pages item by item. The GridReport
 * fixture runs the shared grid template over a GridEnvironment: the MasterData band repeats once
 * per RowDataSet record and the ColumnData band lays its cell out once per ColDataSet record. The
 * expression tests call ExpressionExpander directly against the same environment, whose calls list
 * records every function call.
 */
#include "reportbuilders.h"

#include "expressionexpander.h"
#include "fakedialogservice.h"
#include "report.h"

#include <gtest/gtest.h>

namespace {

// Returns the first text item whose text matches exactly, or null; the pointer points into
// page.items, so it is only valid while that page object lives.
const PreparedItem *findText(const PreparedPage &page, const QString &text)
{
    for (const PreparedItem &item : page.items)
        if (item.kind == PreparedItem::Text && item.text == text)
            return &item;
    return nullptr;
}

class GridReport : public ::testing::Test {
protected:
    // Three columns with only the third numeric; the widths in millimetres add up to 105, well
    // inside the printable width.
    void SetUp() override
    {
        env.headers = {QStringLiteral("物料编号"), QStringLiteral("名称"), QStringLiteral("金额")};
        env.numeric = {false, false, true};
        env.widths = {25, 50, 30};
        env.values.insert(QStringLiteral("title"), QStringLiteral("应收帐款汇总表"));
    }

    // Lines are rebuilt before setup() because setup() sizes the row range from them. Row i gets
    // code M(i+1), a name and the amount 100+i with two decimals, so prepare(2) yields M1 and M2.
    // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    PreparedReport prepare(int lineCount, double rowHeight = 8)
    {
        env.lines.clear();
        for (int i = 0; i < lineCount; ++i)
            env.lines << QStringList{QStringLiteral("M%1").arg(i + 1), QStringLiteral("物料%1").arg(i + 1), QStringLiteral("%1.00").arg(100 + i)};
        env.setup();
        report.setDesign(GridTemplate(rowHeight));
        report.setEnvironment(&env);
        // Both datasets are registered so that each band can find its dataset by name: MasterData
        // finds RowDataSet and ColumnData finds ColDataSet.
        report.addDataset(&env.rows);
        report.addDataset(&env.columns);
        EXPECT_TRUE(report.prepare());
        return report.prepared();
    }

    GridEnvironment env;
    Report report;
};

TEST_F(GridReport, ColumnBandLaysCellsSideBySideWithTheGridsWidths)
{
    const PreparedReport r = prepare(2);
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage &page = r.pages[0];
    const PreparedItem *code = findText(page, QStringLiteral("物料编号"));
    const PreparedItem *name = findText(page, QStringLiteral("名称"));
    const PreparedItem *amount = findText(page, QStringLiteral("金额"));
    ASSERT_TRUE(code && name && amount);
    // Cells follow each other from the margin: code at 10, name at 10+25 = 35 and amount at 35+50
    // = 85. Each cell is as wide as its entry in env.widths, not the template's 30.
    EXPECT_DOUBLE_EQ(code->rect.left(), 10.0);  // left margin
    EXPECT_DOUBLE_EQ(code->rect.width(), 25.0);
    EXPECT_DOUBLE_EQ(name->rect.left(), 35.0);
    EXPECT_DOUBLE_EQ(name->rect.width(), 50.0);
    EXPECT_DOUBLE_EQ(amount->rect.left(), 85.0);

    const PreparedItem *firstCell = findText(page, QStringLiteral("M1"));
    const PreparedItem *secondCell = findText(page, QStringLiteral("M2"));
    ASSERT_TRUE(firstCell && secondCell);
    // Each data row starts where the row above ends, and the first one starts right under the
    // header row.
    EXPECT_DOUBLE_EQ(firstCell->rect.top(), code->rect.bottom());
    EXPECT_DOUBLE_EQ(secondCell->rect.top(), firstCell->rect.bottom());
    EXPECT_TRUE(findText(page, QStringLiteral("应收帐款汇总表")));
}

TEST_F(GridReport, NumericCellsAlignRightAndTextCellsLeft)
{
    const PreparedPage page = prepare(1).pages[0];
    const PreparedItem *amount = findText(page, QStringLiteral("100.00"));
    const PreparedItem *name = findText(page, QStringLiteral("物料1"));
    ASSERT_TRUE(amount && name);
    // Alignment comes from env.numeric: column 2 is numeric, so the 100.00 cell is right aligned
    // while the name cell stays left aligned.
    EXPECT_EQ(amount->style.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(name->style.alignment, Qt::AlignLeft | Qt::AlignVCenter);
    // The header cells keep the template's alignment.
    EXPECT_EQ(findText(page, QStringLiteral("金额"))->style.alignment, Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(GridReport, LongGridBreaksIntoPagesRepeatingHeadersAndNumberingPages)
{
    // By these figures, 277 less the 10 mm footer leaves 267. Page 1 spends 15 on the title and 8
    // on the header, leaving 244 for 30 rows. Later pages spend 8 on the header and fit 32 rows.
    // Since 30+32+32 = 94, the last 6 rows make page 4.
    const PreparedReport r = prepare(100);
    // A4 with 10 mm margins: 277 mm; footer 10; title 15 on page 1; 8 mm rows.
    ASSERT_EQ(r.pageCount(), 4);
    int lines = 0;
    for (int p = 0; p < r.pageCount(); ++p) {
        const PreparedPage &page = r.pages[p];
        EXPECT_TRUE(findText(page, QStringLiteral("物料编号"))) << "header repeated on page " << p + 1;
        // TOTALPAGES# resolves to the final page count, so page 1 already reads 共4页.
        EXPECT_TRUE(findText(page, QStringLiteral("第%1页 共4页").arg(p + 1))) << "page footer of page " << p + 1;
        for (const PreparedItem &item : page.items) {
            // 287 is the A4 height of 297 less the 10 mm bottom margin, and no item may run past
            // it.
            EXPECT_LE(item.rect.bottom(), 287.0 + 1e-6);
            // Only the code cells start with M, so this counts the printed rows; a total of 100
            // shows that no row is lost or doubled at a page break.
            if (item.text.startsWith(QLatin1Char('M')))
                ++lines;
        }
    }
    EXPECT_EQ(lines, 100);
    // The report title band prints on the first page only.
    EXPECT_EQ(findText(r.pages[1], QStringLiteral("应收帐款汇总表")), nullptr);
}

TEST_F(GridReport, ColumnsALittleWiderThanThePageAreScaledToFit)
{
    // 230 mm of columns against a printable width of 190 mm. The columns are scaled by 190/230, so
    // the last cell ends at the right margin, 10 + 190 = 200.
    env.widths = {80, 80, 70};
    const PreparedPage page = prepare(1).pages[0];
    const PreparedItem *amount = findText(page, QStringLiteral("100.00"));
    ASSERT_TRUE(amount);
    EXPECT_NEAR(amount->rect.right(), 200.0, 1e-6);
}

TEST_F(GridReport, RowSourceStandsAtItsEndAfterTheDataBand)
{
    // After preparation both datasets are left at their end, so anyone reading them afterwards
    // sees eof rather than the first record.
    prepare(3);
    EXPECT_TRUE(env.rows.eof());
    EXPECT_TRUE(env.columns.eof());
}

TEST(ReportPreparer, PaddingRowsPrintEmptyCellsUpToTheGivenCount)
{
    // A bill of 10 lines printed in blocks of 5 rows hands the report 15 records.
    GridEnvironment env;
    env.headers = {QStringLiteral("名称")};
    for (int i = 0; i < 10; ++i)
        env.lines << QStringList{QStringLiteral("L%1").arg(i + 1)};
    env.setup();
    // A range end past the 10 lines makes RowDataSet yield 15 records. getValue returns empty text
    // for rows 10 to 14, so those rows print as framed empty cells.
    env.rows.setRangeEndCount(15);
    Report report;
    report.setDesign(GridTemplate());
    report.setEnvironment(&env);
    report.addDataset(&env.rows);
    report.addDataset(&env.columns);
    ASSERT_TRUE(report.prepare());
    int filled = 0;
    int empty = 0;
    // Counts framed text items other than the header caption; with a single column, each row
    // yields exactly one such cell.
    for (const PreparedItem &item : report.prepared().pages[0].items)
        if (item.kind == PreparedItem::Text && item.style.frame == ReportStyle::FrameAll && item.text != QStringLiteral("名称"))
            (item.text.isEmpty() ? empty : filled)++;
    EXPECT_EQ(filled, 10);
    EXPECT_EQ(empty, 5);
}

class Expressions : public ::testing::Test {
protected:
    // A fresh expander for each call over the fixture's environment, outside any preparation.
    QString expand(const QString &text) { return ExpressionExpander(&env).expand(text); }
    GridEnvironment env;
};

TEST_F(Expressions, ResolvesVariablesFunctionsAndLiterals)
{
    env.values.insert(QStringLiteral("客户"), QStringLiteral("张'三"));
    env.values.insert(QStringLiteral("合计"), QStringLiteral("12.50"));
    // Each case shows one rule. An unknown variable or function expands to nothing, and spaces
    // inside the brackets are trimmed. Parameters keep their quotes, so UPPER returns 'ABC' with
    // the quotes. A nested bracket is expanded before the call, so 12.50 stays 12.50. An unclosed
    // bracket stays literal, and PAGE# is 1 outside a preparation.
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"客户:[客户]", "客户:张'三"},
        {"[不存在]|", "|"},
        {"[ 客户 ]", "张'三"},
        {"[UPPER('abc')]", "'ABC'"},
        {"[UPPER([合计])]", "12.50"},
        {"[NOSUCH(1,2)]x", "x"},
        {"[未闭合", "[未闭合"},
        {"a[PAGE#]b", "a1b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(expand(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST_F(Expressions, FunctionsReceiveRawParametersWithQuotesKept)
{
    // Parameters are split at top-level commas only, so the comma inside the quoted SQL stays in
    // the second parameter. GridEnvironment records the parameters joined with '|', which is why
    // the expected text shows a bar.
    expand(QStringLiteral("[SUMG('金额')][SELECTSQLTEXT('名称', 'SELECT a,b FROM t')]"));
    ASSERT_EQ(env.calls.size(), 2);
    EXPECT_EQ(env.calls[0], QStringLiteral("SUMG('金额')"));
    EXPECT_EQ(env.calls[1], QStringLiteral("SELECTSQLTEXT('名称'|'SELECT a,b FROM t')"));
    // unquote trims the outer spaces, strips the quotes and trims again, so the padded name comes
    // out bare.
    EXPECT_EQ(ExpressionExpander::unquote(QStringLiteral(" ' 金额 ' ")), QStringLiteral("金额"));
}

TEST(ExpressionHook, AFunctionMayTakeItsParametersUnexpanded)
{
    // An owner that binds the placeholders of a statement itself asks for the raw text.
    class RawEnvironment : public GridEnvironment {
    public:
        // Returning false for RAW makes the expander pass RAW its parameter as written, brackets
        // included, while every other function still gets expanded parameters.
        bool expandsParameters(const QString &name) const override { return name != QLatin1String("RAW"); }
    } env;
    env.values.insert(QStringLiteral("客户"), QStringLiteral("O'Brien"));
    ExpressionExpander expander(&env);
    expander.expand(QStringLiteral("[RAW('a=[客户]')][UPPER([客户])]"));
    ASSERT_EQ(env.calls.size(), 2);
    EXPECT_EQ(env.calls[0], QStringLiteral("RAW('a=[客户]')"));
    // The record shows that UPPER received the variable's value with its quote unescaped; it holds
    // the parameter, not the uppercased result.
    EXPECT_EQ(env.calls[1], QStringLiteral("UPPER(O'Brien)"));
}

TEST(ReportPreparer, StretchingMemoMakesItsBandTaller)
{
    ReportTemplate t;
    // Only the memo stretches; its band is designed 6 mm high and the object next to it has a
    // fixed size.
    ReportObject memo = TextObject(QStringLiteral("[备注]"), 0, 0, 40, 6, ReportStyle::FrameAll);
    memo.stretch = true;
    t.bands << Band(ReportBand::MasterData, 6, {memo, TextObject(QStringLiteral("next"), 50, 0, 20, 6)});
    t.bands << Band(ReportBand::ReportSummary, 6, {TextObject(QStringLiteral("合计"), 0, 0, 20, 6)});
    GridEnvironment env;
    env.values.insert(QStringLiteral("备注"), QStringLiteral("很长的备注文字需要换成好几行才能放得下,这里写得更长一些以便换行"));
    Report report;
    report.setDesign(t);
    report.setEnvironment(&env);
    ASSERT_TRUE(report.prepare());
    const PreparedPage &page = report.prepared().pages[0];
    // The memo is the first item emitted on the page.
    const PreparedItem *stretched = &page.items[0];
    // A height of more than twice the designed 6 mm means the long text wrapped onto several lines
    // and the object grew.
    EXPECT_GT(stretched->rect.height(), 12.0);
    // The summary starts at the stretched memo's bottom, so the data band grew with its tallest
    // object instead of keeping 6 mm.
    EXPECT_DOUBLE_EQ(findText(page, QStringLiteral("合计"))->rect.top(), stretched->rect.bottom());
}

TEST(ReportPreparer, SecondDataBandPrintsItsOwnRowSourceAfterTheFirst)
{
    // Each variable reads the record number of its own dataset, so the printed text shows which
    // dataset advanced.
    struct Env : ReportEnvironment {
        UserDataset lines{QStringLiteral("lines"), 2};
        UserDataset notes{QStringLiteral("notes"), 3};
        bool getValue(const QString &name, QString &value) override
        {
            if (name == QLatin1String("line"))
                value = QStringLiteral("L%1").arg(lines.recNo() + 1);
            else if (name == QLatin1String("note"))
                value = QStringLiteral("N%1").arg(notes.recNo() + 1);
            else
                return false;
            return true;
        }
    } env;
    ReportTemplate t;
    t.bands << Band(ReportBand::MasterData, 5, {TextObject(QStringLiteral("[line]"), 0, 0, 20, 5)}, QStringLiteral("lines"));
    t.bands << Band(ReportBand::Header, 5, {TextObject(QStringLiteral("附注"), 0, 0, 20, 5)});
    // The Header band sits between the two data bands and prints once, before the DetailData
    // band's records.
    t.bands << Band(ReportBand::DetailData, 5, {TextObject(QStringLiteral("[note]"), 0, 0, 20, 5)}, QStringLiteral("notes"));
    Report report;
    report.setDesign(t);
    report.setEnvironment(&env);
    report.addDataset(&env.lines);
    report.addDataset(&env.notes);
    ASSERT_TRUE(report.prepare());
    // Both records of lines print first, then the header once, then all three notes.
    EXPECT_EQ(report.prepared().pages[0].texts(),
              (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("附注"), QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}));
}

TEST(ReportPreparer, GroupHeadersAndFootersFollowTheConditionsValue)
{
    GridEnvironment env;
    env.headers = {QStringLiteral("客户"), QStringLiteral("单号")};
    env.lines = {{QStringLiteral("甲"), QStringLiteral("1")}, {QStringLiteral("甲"), QStringLiteral("2")}, {QStringLiteral("乙"), QStringLiteral("3")}};
    env.setup();
    ReportTemplate t;
    ReportBand header = Band(ReportBand::GroupHeader, 5, {TextObject(QStringLiteral("客户:[客户]"), 0, 0, 40, 5)});
    // A new group starts whenever the expanded condition changes from one row to the next.
    header.condition = QStringLiteral("[客户]");
    t.bands << header;
    t.bands << Band(ReportBand::MasterData, 5, {TextObject(QStringLiteral("[单号]"), 0, 0, 20, 5)}, QStringLiteral("RowDataSet"));
    t.bands << Band(ReportBand::GroupFooter, 5, {TextObject(QStringLiteral("小计 [客户]"), 0, 0, 40, 5)});
    Report report;
    report.setDesign(t);
    report.setEnvironment(&env);
    report.addDataset(&env.rows);
    ASSERT_TRUE(report.prepare());
    // Rows 1 and 2 share the first value and row 3 has another. Each group gets its header before
    // its rows and its footer after them, and the footer shows the value of the group it closes,
    // not that of the next row.
    EXPECT_EQ(report.prepared().pages[0].texts(),
              (QStringList{QStringLiteral("客户:甲"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("小计 甲"),
                           QStringLiteral("客户:乙"), QStringLiteral("3"), QStringLiteral("小计 乙")}));
}

TEST(ReportPreparer, BeforePrintGivesPicturesTheirImage)
{
    struct Env : ReportEnvironment {
        void beforePrint(ReportObject &object) override
        {
            // Only pictures whose trimmed text starts with GetCheck( get an 8x4 image; the leading
            // space in the signature's text exercises the trim.
            if (object.kind == ReportObject::Picture && object.text.trimmed().startsWith(QStringLiteral("GetCheck("))) {
                object.picture = QImage(8, 4, QImage::Format_RGB32);
                object.picture.fill(Qt::blue);
            }
        }
    } env;
    ReportObject signature;
    signature.kind = ReportObject::Picture;
    signature.text = QStringLiteral(" GetCheck(王丽)");
    signature.rect = QRectF(0, 0, 20, 10);
    ReportObject unknown = signature;
    unknown.text = QStringLiteral("别的");
    // The copy is moved right to 30 so the two pictures do not overlap.
    unknown.rect.moveLeft(30);
    ReportTemplate t;
    t.bands << Band(ReportBand::ReportSummary, 10, {signature, unknown});
    Report report;
    report.setDesign(t);
    report.setEnvironment(&env);
    ASSERT_TRUE(report.prepare());
    const QVector<PreparedItem> &items = report.prepared().pages[0].items;
    ASSERT_EQ(items.size(), 1);  // a picture without an image and without a frame prints nothing
    EXPECT_EQ(items[0].kind, PreparedItem::Image);
    // The prepared item carries the 8x4 image set in beforePrint.
    EXPECT_EQ(items[0].image.size(), QSize(8, 4));
}

TEST(ReportPreparer, FailingCallbackEndsPreparationWithAMessage)
{
    struct Env : ReportEnvironment {
        // Every lookup throws, so the first variable in the title band fails.
        bool getValue(const QString &, QString &) override { throw std::runtime_error("no such table: XSKHB"); }
    } env;
    FakeDialogService dialogs;
    ReportTemplate t;
    t.bands << Band(ReportBand::ReportTitle, 5, {TextObject(QStringLiteral("[x]"), 0, 0, 20, 5)});
    Report report;
    report.setDesign(t);
    report.setEnvironment(&env);
    // The exception ends preparation: prepare() returns false, no pages are left and the message
    // is shown once as an info.
    EXPECT_FALSE(report.prepare());
    EXPECT_TRUE(report.prepared().isEmpty());
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("no such table")));
}

TEST(ReportPreparer, BandTallerThanThePageIsPrintedOnceWithoutLooping)
{
    ReportTemplate t;
    // 400 mm is more than the 277 mm printable height. Each of the two records starts a new page
    // and is printed once instead of breaking again, which gives two pages.
    t.bands << Band(ReportBand::MasterData, 400, {TextObject(QStringLiteral("大"), 0, 0, 20, 5)}, QStringLiteral("rows"));
    // No environment is set, because the only text is a literal.
    UserDataset rows(QStringLiteral("rows"), 2);
    Report report;
    report.setDesign(t);
    report.addDataset(&rows);
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(report.prepared().pageCount(), 2);
}

} // namespace
