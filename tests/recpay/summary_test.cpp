// The receivables and payables summaries as an operator drives them: opened from the module's
// actions, a range typed into the boxes, 刷新, the grid read back; and the grid compared with the
// statement-per-partner-and-month computation on the demo account set.
#include "reportfixture.h"
#include "rowbuilders.h"
#include "summaryoracle.h"

#include "cdgrid.h"
#include "demodata.h"
#include "recpaymainform.h"
#include "preparedreport.h"
#include "prtpreview.h"
#include "reportpreviewview.h"
#include "yingfuzongbiao.h"
#include "yingshouzongbiao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

using namespace recpay;

namespace {

// Row 0 holds the column titles, so data lines start at row 1. Each line keeps one text per
// column, empty cells included, so a whole grid compares with one EXPECT_EQ.
QList<QStringList> GridLines(const TCDGrid *grid)
{
    QList<QStringList> lines;
    for (int r = 1; r < grid->RowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < grid->ColCount(); ++c)
            line << grid->Cells(c, r);
        lines << line;
    }
    return lines;
}

// Reads row 0. On a multi-title grid each text joins the upper and lower title with '|', as in
// "一零月|币种金额".
QStringList Headers(const TCDGrid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->ColCount(); ++c)
        out << grid->Cells(c, 0);
    return out;
}

class SummaryTest : public ReportFixture {
protected:
    // Adds RMB as the local currency at rate 1 and USD at rate 7. The rate drives every 本币 column:
    // an open 100 USD shows 700.
    void SetUp() override
    {
        ReportFixture::SetUp();
        // A failed base setup leaves nothing to build on, so no rows are inserted.
        if (HasFatalFailure())
            return;
        db.exec(QStringLiteral("INSERT INTO STBZB (币种名称, 货币符号, 汇率, 本币) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("人民币"), QStringLiteral("RMB"), 1, 1});
        db.exec(QStringLiteral("INSERT INTO STBZB (币种名称, 货币符号, 汇率, 本币) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("美元"), QStringLiteral("USD"), 7, 0});
        // Sets the currency of every customer row present at this point to RMB.
        db.exec(QStringLiteral("UPDATE XSKHB SET 币种='RMB'"));
        // The main form is made after the currency rows exist. The forms it opens read them from
        // the database.
        mainForm = std::make_unique<TfdMainForm>();
    }
    void TearDown() override
    {
        // Open forms are closed first, then the main form whose actions opened them, then the base
        // fixture's teardown runs.
        closeAll();
        mainForm.reset();
        ReportFixture::TearDown();
    }

    void customer(const QString &name, const QString &region, const QString &currency)
    {
        // The code is "K" followed by the name, so 甲 gets K甲.
        PartnerBuilder(db).customer(name).code(QStringLiteral("K") + name).region(region).currency(currency).insert();
    }
    void statement(const QString &table, const QString &settledColumn, const QString &number, const QString &total,
                   const QString &settled = QStringLiteral("0"))
    {
        // A statement is found only by its number, "name year-month" (for example "甲 2006-3").
        // Number, total and the settled column are all the summary reads from a row.
        db.exec(QStringLiteral("INSERT INTO %1 (对帐单号, 总金额, %2) VALUES (?, ?, ?)").arg(table, settledColumn),
                {number, total, settled});
    }
    void receivable(const QString &number, const QString &total, const QString &received = QStringLiteral("0"))
    {
        statement(QStringLiteral("XSYJB"), QStringLiteral("已收款"), number, total, received);
    }

    // Presses the module's action and returns the form it brought up.
    template <class Form>
    Form *openFromAction(const char *action)
    {
        // A missing action or a form of another type yields nullptr, which the tests stop on with
        // ASSERT_NE.
        auto *a = mainForm->findChild<QAction *>(QString::fromLatin1(action));
        if (!a)
            return nullptr;
        a->trigger();
        // Lets the triggered action create the subwindow and make it active before it is looked
        // up.
        QApplication::processEvents();
        QMdiSubWindow *sub = area.activeSubWindow();
        if (!sub)
            return nullptr;
        // Gives every test the same window size, so the header positions that clicks aim at do not
        // depend on a default size.
        sub->resize(1000, 600);
        return qobject_cast<Form *>(sub->widget());
    }
    // Types a range into the boxes as an operator does, then presses 刷新.
    void refresh(TfbPartnerSummary *form, const QString &year, const QString &from, const QString &to,
                 const QString &name = {})
    {
        // Each box is clicked, its whole text selected and deleted, then the new text typed. An
        // empty text leaves the box empty, which the refusal test relies on.
        for (auto [box, text] : {std::pair{form->eYear, year}, std::pair{form->For1, from}, std::pair{form->To1, to}}) {
            Click(box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        // The name box is always cleared, so a name typed by an earlier refresh does not narrow
        // the next one. The default empty name means all partners.
        Click(form->cName);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        if (!name.isEmpty())
            ClickAndType(form->cName, name);
        // ToolButton1 is the 刷新 button; the refresh runs only when it is pressed.
        Click(form->ToolButton1());
    }

    std::unique_ptr<TfdMainForm> mainForm;
};

TEST_F(SummaryTest, OpensEmptyWithTheSessionMonthAndARangeOverTheTurnOfTheYearGivesSixMonthPairs)
{
    customer(QStringLiteral("甲"), QStringLiteral("华北"), QStringLiteral("RMB"));
    // These numbers fall outside the range and must not reach the grid. Any 999 in the result
    // would show one leaked in.
    receivable(QStringLiteral("甲 2005-9"), QStringLiteral("999"));   // before the range
    // Open amount is 150 − 50 = 100.
    receivable(QStringLiteral("甲 2005-10"), QStringLiteral("150"), QStringLiteral("50"));
    receivable(QStringLiteral("甲 2006-3"), QStringLiteral("80.5"));
    receivable(QStringLiteral("甲 2006-4"), QStringLiteral("999"));   // after the range
    receivable(QStringLiteral("甲 2007-3"), QStringLiteral("999"));   // another year

    auto *form = openFromAction<TfbYSZK>("bYSZKBiao");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("应收款总表"));
    EXPECT_EQ(form->eYear->text(), QStringLiteral("2026"));
    EXPECT_EQ(form->To1->text(), QStringLiteral("3"));
    EXPECT_EQ(form->For1->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->Grid1->MultiTitle());
    EXPECT_EQ(form->Grid1->horizontalHeader()->height(), 40);
    // Row 1 is still empty because opening the form does not run the query.
    EXPECT_EQ(form->Grid1->Cells(0, 1), QString());  // nothing ran on opening

    // Year 2006 with months 10 to 3 means October 2005 through March 2006. When the last month is
    // below the first, the range starts in the year before.
    refresh(form, QStringLiteral("2006"), QStringLiteral("10"), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const TCDGrid *grid = form->Grid1;
    // There are six months, two columns each, plus the region and partner columns and the two
    // total columns: 2 + 12 + 2 = 16.
    ASSERT_EQ(grid->ColCount(), 16);
    EXPECT_EQ(Headers(grid), (QStringList{"区域", "客户", "一零月|币种金额", "一零月|本币金额", "一一月|币种金额",
                                          "一一月|本币金额", "一二月|币种金额", "一二月|本币金额", "一月|币种金额",
                                          "一月|本币金额", "二月|币种金额", "二月|本币金额", "三月|币种金额",
                                          "三月|本币金额", "合计|币种金额", "合计|本币金额"}));
    // The total line leaves the currency columns empty and sums only local amounts: 100 in
    // October, 80.5 in March, and 180.5 overall.
    EXPECT_EQ(GridLines(grid),
              (QList<QStringList>{
                  {"华北", "甲(RMB)", "100", "100", "", "", "", "", "", "", "", "", "80.5", "80.5", "180.5", "180.5"},
                  {"合计", "", "", "100", "", "", "", "", "", "", "", "", "", "80.5", "", "180.5"}}));
    EXPECT_EQ(form->Grid1->Columns(2).DataType(), cdNumeric);
    EXPECT_TRUE(form->Bar1->isHidden());
    EXPECT_EQ(form->Bar1->maximum(), 4);  // one step per customer

    // One month: one pair and the two totals.
    refresh(form, QStringLiteral("2006"), QStringLiteral("3"), QStringLiteral("3"));
    // One month gives 2 + 2 + 2 = 6 columns.
    ASSERT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(GridLines(grid), (QList<QStringList>{{"华北", "甲(RMB)", "80.5", "80.5", "80.5", "80.5"},
                                                   {"合计", "", "", "80.5", "", "80.5"}}));
}

TEST_F(SummaryTest, ForeignCurrencyThresholdAverageAndANamedPartnerWithoutOpenMonths)
{
    customer(QStringLiteral("美商"), QStringLiteral("海外"), QStringLiteral("USD"));
    customer(QStringLiteral("零头"), QStringLiteral("华北"), QStringLiteral("RMB"));
    customer(QStringLiteral("两张"), QStringLiteral("华北"), QStringLiteral("RMB"));
    customer(QStringLiteral("未知币"), QStringLiteral("华北"), QStringLiteral("XYZ"));
    receivable(QStringLiteral("美商 2026-3"), QStringLiteral("100"));
    // Open amount is 100.0099 − 100 = 0.0099. That is not above the 0.0099 threshold, so the month
    // counts as settled, like the next statement.
    receivable(QStringLiteral("零头 2026-2"), QStringLiteral("100.0099"), QStringLiteral("100"));  // settled
    receivable(QStringLiteral("零头 2026-3"), QStringLiteral("0.0099"));                            // settled
    // Two statements share one number. The month shows their average open amount, (100 + 300) / 2
    // = 200, not the sum 400.
    receivable(QStringLiteral("两张 2026-2"), QStringLiteral("100"));
    receivable(QStringLiteral("两张 2026-2"), QStringLiteral("300"));
    // Open amount is 10 − 20 = −10. A negative month is not open, so only February shows for 两张.
    receivable(QStringLiteral("两张 2026-1"), QStringLiteral("10"), QStringLiteral("20"));         // overpaid
    // XYZ has no row in STBZB. Its currency column shows 5 while its local column stays empty.
    receivable(QStringLiteral("未知币 2026-1"), QStringLiteral("5"));
    // Two statements of a month count by their average: 0.01 is open, 0.0099 is settled.
    customer(QStringLiteral("边界"), QStringLiteral("华北"), QStringLiteral("RMB"));
    // January averages (0.0098 + 0.0102) / 2 = 0.01, which is open. February averages (0.0098 +
    // 0.01) / 2 = 0.0099, which is settled.
    receivable(QStringLiteral("边界 2026-1"), QStringLiteral("0.0098"));
    receivable(QStringLiteral("边界 2026-1"), QStringLiteral("0.0102"));
    receivable(QStringLiteral("边界 2026-2"), QStringLiteral("0.0098"));
    receivable(QStringLiteral("边界 2026-2"), QStringLiteral("0.01"));

    auto *form = openFromAction<TfbYSZK>("bYSZKBiao");
    ASSERT_NE(form, nullptr);
    refresh(form, QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("3"));
    // The local totals are 0.01 (January, from 边界 alone), 200 and 700, which make 900.01. 零头 has
    // no open month and gets no line.
    EXPECT_EQ(GridLines(form->Grid1),
              (QList<QStringList>{{"华北", "两张(RMB)", "", "", "200", "200", "", "", "200", "200"},
                                  {"华北", "未知币(XYZ)", "5", "", "", "", "", "", "5", ""},
                                  {"华北", "边界(RMB)", "0.01", "0.01", "", "", "", "", "0.01", "0.01"},
                                  {"海外", "美商(USD)", "", "", "", "", "100", "700", "100", "700"},
                                  {"合计", "", "", "0.01", "", "200", "", "700", "", "900.01"}}));
    // The product's grid must match the slow per-partner computation text for text.
    EXPECT_EQ(OraclePartnerSummary(db.pool(), PartnerSummaryKind::receivables(), {2026, 1, 3}, {}),
              GridLines(form->Grid1));
    // The partner column is wide enough for the longest name.
    EXPECT_GE(form->Grid1->Columns(1).Width(), form->Grid1->fontMetrics().horizontalAdvance(QStringLiteral("未知币(XYZ)")));

    // A named customer without an open month: only the total line, empty.
    refresh(form, QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("零头"));
    // There are three months, so 10 columns. The total line stays empty because a sum of zero is
    // not above the threshold.
    EXPECT_EQ(GridLines(form->Grid1), (QList<QStringList>{{"合计", "", "", "", "", "", "", "", "", ""}}));
    // A named customer with one: its line alone.
    refresh(form, QStringLiteral("2026"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("美商"));
    EXPECT_EQ(GridLines(form->Grid1), (QList<QStringList>{{"海外", "美商(USD)", "100", "700", "100", "700"},
                                                          {"合计", "", "", "700", "", "700"}}));
}

TEST_F(SummaryTest, SortingByAMonthKeepsTheTotalLineLast)
{
    // Three customers in one region with March amounts 30, 5 and 12.5, so only the sort can change
    // their order.
    for (const auto &[name, amount] : {std::pair{"甲", "30"}, std::pair{"乙", "5"}, std::pair{"丙", "12.5"}}) {
        customer(QString::fromUtf8(name), QStringLiteral("华北"), QStringLiteral("RMB"));
        receivable(QString::fromUtf8(name) + QStringLiteral(" 2026-3"), QString::fromUtf8(amount));
    }
    auto *form = openFromAction<TfbYSZK>("bYSZKBiao");
    ASSERT_NE(form, nullptr);
    refresh(form, QStringLiteral("2026"), QStringLiteral("3"), QStringLiteral("3"));
    TCDGrid *grid = form->Grid1;
    // The five rows are the header, three customers and the total line.
    ASSERT_EQ(grid->RowCount(), 5);
    // A click on the header of the March currency column sorts the customers as numbers.
    // (the sort mark sits at the left of the lower title)
    const int x = grid->horizontalHeader()->sectionViewportPosition(2) + 12;
    // The click goes to the lower half of the header, where the 币种金额 title of column 2 sits below
    // the shared month title.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(x, grid->horizontalHeader()->height() * 3 / 4));
    QStringList column;
    for (int r = 1; r < grid->RowCount(); ++r)
        column << grid->Cells(2, r);
    // Either direction is accepted. The total line's currency cell is empty and must end last in
    // both.
    const QStringList ascending{"5", "12.5", "30", ""}, descending{"30", "12.5", "5", ""};
    EXPECT_TRUE(column == ascending || column == descending) << column.join(',').toStdString();
    EXPECT_EQ(grid->Cells(0, 4), QStringLiteral("合计"));
    // The local total 30 + 5 + 12.5 = 47.5 stays on row 4 after sorting.
    EXPECT_EQ(grid->Cells(3, 4), QStringLiteral("47.5"));
}

TEST_F(SummaryTest, ABoxWithoutAnIntegerIsRefusedAndTheGridKeepsItsContent)
{
    customer(QStringLiteral("甲"), QStringLiteral("华北"), QStringLiteral("RMB"));
    receivable(QStringLiteral("甲 2026-3"), QStringLiteral("30"));
    auto *form = openFromAction<TfbYSZK>("bYSZKBiao");
    ASSERT_NE(form, nullptr);
    refresh(form, QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("3"));
    const QList<QStringList> before = GridLines(form->Grid1);
    // The two lines are one for 甲 and the total line. Each refused refresh below must leave them
    // as they are.
    ASSERT_EQ(before.size(), 2);

    // Covers a letter in the year, an empty start month, a month past 12 and a fractional month.
    // Each must give exactly one message.
    const struct {
        const char *year, *from, *to, *message;
    } cases[] = {{"20x6", "1", "3", "年份必须是1990到2090之间的整数"},
                 {"2026", "", "3", "起始月必须是1到12之间的整数"},
                 {"2026", "1", "13", "终止月必须是1到12之间的整数"},
                 {"2026", "1.5", "3", "起始月必须是1到12之间的整数"}};
    for (const auto &c : cases) {
        dialogs.messages.clear();
        refresh(form, QString::fromUtf8(c.year), QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(c.message)}) << c.year << c.from << c.to;
        EXPECT_EQ(GridLines(form->Grid1), before);
    }
    // Enter in a box refreshes as well.
    dialogs.messages.clear();
    refresh(form, QStringLiteral("2026"), QStringLiteral("2"), QStringLiteral("2"));
    // February alone gives 6 columns, so the change to 8 below shows the Return key ran a refresh.
    ASSERT_EQ(form->Grid1->ColCount(), 6);
    // An empty text only puts the focus into the box. Ctrl+A then selects the old month, so typing
    // 3 replaces it.
    ClickAndType(form->To1, QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(form->Grid1->ColCount(), 8);
    // Column 4 is March's currency column in the February–March grid, where 甲 has 30 open.
    EXPECT_EQ(form->Grid1->Cells(4, 1), QStringLiteral("30"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SummaryTest, AFailingStatementShowsItsMessage)
{
    auto *form = openFromAction<TfbYSZK>("bYSZKBiao");
    ASSERT_NE(form, nullptr);
    // Without the statement table the summary query fails. The message must carry the database's
    // text after the fixed prefix.
    db.exec(QStringLiteral("DROP TABLE XSYJB"));
    refresh(form, QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("读数据失败,提示:"))) << dialogs.messages[0].toStdString();
    // The progress bar is hidden again even though the run stopped on an error.
    EXPECT_TRUE(form->Bar1->isHidden());
}

TEST_F(SummaryTest, PreviewAndPrintPrintTheGrid)
{
    customer(QStringLiteral("美商"), QStringLiteral("海外"), QStringLiteral("USD"));
    // At rate 7 this shows 123.45 × 7 = 864.15 in the local column.
    receivable(QStringLiteral("美商 2026-3"), QStringLiteral("123.45"));
    auto *form = openFromAction<TfbYSZK>("bYSZKBiao");
    ASSERT_NE(form, nullptr);
    refresh(form, QStringLiteral("2026"), QStringLiteral("3"), QStringLiteral("3"));
    bool seen = false;
    // The handler runs once the preview opens modally. Pressing its ExitButton lets the Click on
    // the preview button return.
    WhenModal([&seen](QWidget *window) {
        auto *preview = qobject_cast<TprtPreview *>(window);
        ASSERT_NE(preview, nullptr);
        seen = true;
        EXPECT_GT(preview->frPreview1->pageCount(), 0);
        Click(preview->ExitButton);
    });
    auto *previewButton = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(form->aPreview));
    ASSERT_NE(previewButton, nullptr);
    Click(previewButton);
    EXPECT_TRUE(seen);
    QStringList printed;
    // Collects the text items of every prepared page, so the check is on what was laid out for
    // printing, not on the grid.
    for (const PreparedPage &page : form->frReport.prepared().pages)
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Text)
                printed << item.text;
    for (const char *text : {"美商(USD)", "123.45", "864.15", "合计"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << printed.join('|').toStdString();

    // Printing goes to a PDF in the test's home folder, so the file's existence shows the print
    // ran.
    printer.outputFile = home(QStringLiteral("summary.pdf"));
    form->aPrint->trigger();
    EXPECT_EQ(printer.prints, 1);
    EXPECT_TRUE(QFile::exists(printer.outputFile));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(SummaryTest, PayablesSummaryReadsSuppliersAndTheirStatements)
{
    // A USD supplier, so each open amount shows ×7 in the local column.
    PartnerBuilder(db).supplier(QStringLiteral("钢厂")).code(QStringLiteral("G1")).region(QStringLiteral("华东")).currency(QStringLiteral("USD")).insert();
    statement(QStringLiteral("CGYJB"), QStringLiteral("已付款"), QStringLiteral("钢厂 2025-12"), QStringLiteral("10"));
    statement(QStringLiteral("CGYJB"), QStringLiteral("已付款"), QStringLiteral("钢厂 2026-1"), QStringLiteral("50"),
              QStringLiteral("20"));
    auto *form = openFromAction<TfbYFZK>("bYFZKBiao");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("应付款总表"));
    // The payables form names its partner box cGYS but exposes it as cName, so the shared refresh
    // works on both summaries.
    EXPECT_EQ(form->cName->objectName(), QStringLiteral("cGYS"));
    // Year 2026 with 12 to 1 means December 2025 and January 2026.
    refresh(form, QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(Headers(form->Grid1), (QStringList{"区域", "供应商", "一二月|币种金额", "一二月|本币金额", "一月|币种金额",
                                                 "一月|本币金额", "合计|币种金额", "合计|本币金额"}));
    // December has 10 open (70 local). January has 50 − 20 = 30 open (210 local). The totals are
    // 40 and 280.
    EXPECT_EQ(GridLines(form->Grid1), (QList<QStringList>{{"华东", "钢厂(USD)", "10", "70", "30", "210", "40", "280"},
                                                          {"合计", "", "", "70", "", "210", "", "280"}}));
}

// ---- the demo account set: the one-statement summary against the per-partner computation

class SummaryOnDemoData : public ::testing::Test {
protected:
    // The demo rows are written in one transaction, dated from the given day. The scale multiplies
    // how many partners and documents are made.
    void fill(int scale)
    {
        QSqlDatabase d = db.db();
        ASSERT_TRUE(d.transaction());
        FillDemoData(d, scale, QDate(2026, 12, 12));
        ASSERT_TRUE(d.commit());
    }
    TestDatabase db;
};

TEST_F(SummaryOnDemoData, TheGroupedSummaryGivesWhatThePerPartnerComputationGives)
{
    fill(1);
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM XSYJB")).toInt(), 0);
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CGYJB")).toInt(), 0);
    // The lowest customer name on any statement. It is used to check the name filter against data
    // that surely has statements.
    const QString someCustomer = db.scalar(QStringLiteral("SELECT MIN(客户) FROM XSYJB"));
    // The ranges are a whole year, October 2025–March 2026 across the turn of the year, a single
    // month, and November 2026–February 2027.
    const SummaryRange ranges[] = {{2026, 1, 12}, {2026, 10, 3}, {2026, 6, 6}, {2027, 11, 2}};
    for (const PartnerSummaryKind *kind : {&PartnerSummaryKind::receivables(), &PartnerSummaryKind::payables()})
        for (const SummaryRange &range : ranges) {
            const QList<QStringList> oracle = OraclePartnerSummary(db.pool(), *kind, range, {});
            // Both summary kinds and every range must give the same lines. On failure the partner
            // table and the range are printed.
            EXPECT_EQ(ComputePartnerSummary(db.pool(), *kind, range, {}), oracle)
                << kind->partnerTable.toStdString() << ' ' << range.first << '-' << range.last;
        }
    // The whole year holds open months: the comparison is not between two empty grids.
    EXPECT_GT(ComputePartnerSummary(db.pool(), PartnerSummaryKind::receivables(), {2026, 1, 12}, {}).size(), 2);
    const SummaryRange year{2026, 1, 12};
    EXPECT_EQ(ComputePartnerSummary(db.pool(), PartnerSummaryKind::receivables(), year, someCustomer),
              OraclePartnerSummary(db.pool(), PartnerSummaryKind::receivables(), year, someCustomer));
}

TEST_F(SummaryOnDemoData, AgreesOnAnAccountSetWithThousandsOfPartners)
{
    // Scale 10 gives more than a hundred customers, so both computations are compared over many
    // partners.
    fill(10);
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM XSKHB")).toInt(), 100);
    const SummaryRange year{2026, 1, 12};
    for (const PartnerSummaryKind *kind : {&PartnerSummaryKind::receivables(), &PartnerSummaryKind::payables()})
        EXPECT_EQ(ComputePartnerSummary(db.pool(), *kind, year, {}), OraclePartnerSummary(db.pool(), *kind, year, {}));
}

} // namespace
