// A grid report with more columns than a page holds: the page turns landscape when its template
// allows, the columns shrink with their type down to a readable size, then split over pages
// across with the naming columns repeated; titles "A|B" print on two rows; every text prints
// whole, whatever width the screen gave its column.
#include "reportbuilders.h"

#include "printedwhole.h"
#include "report.h"
#include "reportpreparer.h"
#include "textmeasure.h"

#include <gtest/gtest.h>

namespace {

QVector<const PreparedItem *> findAll(const PreparedPage &page, const QString &text)
{
    QVector<const PreparedItem *> out;
    for (const PreparedItem &item : page.items)
        if (item.kind == PreparedItem::Text && item.text == text)
            out << &item;
    return out;
}

const PreparedItem *findText(const PreparedPage &page, const QString &text)
{
    const QVector<const PreparedItem *> all = findAll(page, text);
    return all.isEmpty() ? nullptr : all.first();
}

// The grid template with cells on one line, as the delivered one has them.
ReportTemplate WideTemplate()
{
    ReportTemplate t = GridTemplate(8);
    for (ReportBand &band : t.bands)
        if (band.kind == ReportBand::MasterData)
            band.objects[0].style.wordWrap = false;
    return t;
}

class WideGrid : public ::testing::Test {
protected:
    // Two naming columns, then `amounts` numeric columns `width` mm wide on the screen.
    void columns(int amounts, double width)
    {
        env.headers = {QStringLiteral("区域"), QStringLiteral("客户")};
        env.numeric = {false, false};
        env.widths = {20, 40};
        for (int c = 0; c < amounts; ++c) {
            env.headers << QStringLiteral("金额%1").arg(c + 1);
            env.numeric << true;
            env.widths << width;
        }
    }
    void lines(int count)
    {
        env.lines.clear();
        for (int r = 0; r < count; ++r) {
            QStringList line{QStringLiteral("华东"), QStringLiteral("客户%1").arg(r + 1)};
            for (int c = 2; c < env.headers.size(); ++c)
                line << QStringLiteral("%1.%2").arg(1000 * (r + 1) + c).arg(c % 10);
            env.lines << line;
        }
    }
    const PreparedReport &prepare(const ReportTemplate &design = WideTemplate())
    {
        env.setup();
        env.columns.repeatedColumns = repeated;
        env.columns.twoLevelTitles = twoLevel;
        report.setDesign(design);
        report.setEnvironment(&env);
        report.addDataset(&env.rows);
        report.addDataset(&env.columns);
        EXPECT_TRUE(report.prepare());
        return report.prepared();
    }
    // How often each text of the lines prints over the whole report.
    int printed(const QString &text) const
    {
        int n = 0;
        for (const PreparedPage &page : report.prepared().pages)
            n += int(findAll(page, text).size());
        return n;
    }

    GridEnvironment env;
    Report report;
    int repeated = 2;
    bool twoLevel = false;
};

TEST_F(WideGrid, ColumnsAFewMillimetresTooWideShrinkWithTheirTypeOnOnePage)
{
    columns(5, 30);  // 60 + 150 = 210 mm on 190
    lines(3);
    const PreparedReport &r = prepare();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_LT(r.pages[0].size.width(), r.pages[0].size.height());
    const PreparedItem *last = findText(r.pages[0], QStringLiteral("3006.6"));
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->rect.right(), 200.0, 1e-6);
    EXPECT_NEAR(last->style.fontSize, 10.0 * 190 / 210, 0.01);
    ExpectPrintedWhole(r);
}

TEST_F(WideGrid, ColumnsBeyondTheSmallestTypeSplitAcrossPagesRepeatingTheNamingColumns)
{
    columns(10, 30);  // 60 + 300 = 360 mm on 190: two pages across
    lines(40);        // and two pages down
    const PreparedReport &r = prepare();
    ASSERT_EQ(r.pageCount(), 4);
    for (int p = 0; p < r.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const PreparedPage &page = r.pages[p];
        // The naming columns stand at the left of every page, in full; nothing passes the margin.
        const PreparedItem *name = findText(page, QStringLiteral("客户"));
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->rect.left(), 10.0 + findText(page, QStringLiteral("区域"))->rect.width(), 1e-6);
        for (const PreparedItem &item : page.items) {
            EXPECT_LE(item.rect.right(), 200.0 + 1e-6) << item.text.toStdString();
            if (item.kind == PreparedItem::Text && item.style.frame) {
                EXPECT_GE(item.style.fontSize, 10.0 * ReportPreparer::MinimumColumnScale - 1e-9);
            }
        }
        EXPECT_TRUE(findText(page, QStringLiteral("第%1页 共4页").arg(p + 1)));
    }
    // Down, then across: pages 1-2 hold the first amounts of every line, pages 3-4 the rest.
    EXPECT_TRUE(findText(r.pages[0], QStringLiteral("金额1")));
    EXPECT_FALSE(findText(r.pages[0], QStringLiteral("金额10")));
    EXPECT_TRUE(findText(r.pages[3], QStringLiteral("金额10")));
    EXPECT_FALSE(findText(r.pages[3], QStringLiteral("金额1")));
    EXPECT_TRUE(findText(r.pages[1], QStringLiteral("客户40")));
    EXPECT_TRUE(findText(r.pages[3], QStringLiteral("客户40")));
    // Every figure prints exactly once, every name once per page across.
    for (const QStringList &line : std::as_const(env.lines)) {
        EXPECT_EQ(printed(line[1]), 2) << line[1].toStdString();
        for (int c = 2; c < line.size(); ++c)
            EXPECT_EQ(printed(line[c]), 1) << line[c].toStdString();
    }
    ExpectPrintedWhole(r);
}

TEST_F(WideGrid, NamingColumnsThatWouldFillThePageAreNotRepeated)
{
    columns(10, 30);
    env.widths[1] = 150;  // a long description among the naming columns
    lines(2);
    const PreparedReport &r = prepare();
    ASSERT_GT(r.pageCount(), 1);
    EXPECT_EQ(printed(QStringLiteral("客户1")), 1);
    EXPECT_EQ(printed(QStringLiteral("区域")), r.pageCount());  // the short one still repeats
    ExpectPrintedWhole(r);
}

TEST_F(WideGrid, APageThatMayTurnDoesSoAndTakesItsFullWidthObjectsAlong)
{
    ReportTemplate design = WideTemplate();
    design.page.autoLandscape = true;
    env.values.insert(QStringLiteral("title"), QStringLiteral("应收款总表"));
    design.bands[0].objects << TextObject(QStringLiteral("打印日期"), 150, 0, 40, 8);
    const struct {
        int amounts;
        bool landscape;
        int pages;
    } cases[] = {{4, false, 1}, {6, true, 1}, {20, true, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amounts);
        columns(c.amounts, 30);
        lines(2);
        const PreparedReport &r = prepare(design);
        ASSERT_EQ(r.pageCount(), c.pages);
        const PreparedPage &page = r.pages[0];
        EXPECT_EQ(page.size.width() > page.size.height(), c.landscape);
        const double right = page.size.width() - 10;
        // The title ran from margin to margin and still does; the date kept to the right margin.
        EXPECT_NEAR(findText(page, QStringLiteral("应收款总表"))->rect.right(), right, 1e-6);
        EXPECT_NEAR(findText(page, QStringLiteral("打印日期"))->rect.right(), right, 1e-6);
        ExpectPrintedWhole(r);
    }
    // The template's own setting is what is saved, not the page one print chose.
    EXPECT_FALSE(report.design().page.landscape);
}

TEST_F(WideGrid, NarrowScreenColumnsWidenUntilTheirFiguresFit)
{
    columns(3, 5);  // 5 mm on the screen: the grid shows "###"
    lines(2);
    env.lines[1][4] = QStringLiteral("-12,345,678.90");
    const PreparedReport &r = prepare();
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedItem *wide = findText(r.pages[0], QStringLiteral("-12,345,678.90"));
    ASSERT_TRUE(wide);
    EXPECT_GT(wide->rect.width(), TextMeasure::lineWidth(wide->text, wide->style) + 2 * TextMeasure::Padding);
    // The whole column takes that width, header and all.
    EXPECT_DOUBLE_EQ(findText(r.pages[0], QStringLiteral("金额3"))->rect.width(), wide->rect.width());
    ExpectPrintedWhole(r);
}

TEST_F(WideGrid, TitlesOfTwoLevelsPrintTheSharedPartOnceAboveTheirColumns)
{
    env.headers = {QStringLiteral("区域"), QStringLiteral("客户"), QStringLiteral("一月|币种金额"), QStringLiteral("一月|本币金额"),
                   QStringLiteral("二月|币种金额"), QStringLiteral("二月|本币金额"), QStringLiteral("备注|说明")};
    env.numeric = {false, false, true, true, true, true, false};
    env.widths = {20, 30, 25, 25, 25, 25, 25};
    env.lines = {{QStringLiteral("华东"), QStringLiteral("甲"), QStringLiteral("100"), QStringLiteral("700"), QString(), QString(),
                  QStringLiteral("注")}};
    twoLevel = true;
    const PreparedReport &r = prepare();
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage &page = r.pages[0];
    const PreparedItem *january = findText(page, QStringLiteral("一月"));
    const PreparedItem *february = findText(page, QStringLiteral("二月"));
    const QVector<const PreparedItem *> currency = findAll(page, QStringLiteral("币种金额"));
    const QVector<const PreparedItem *> local = findAll(page, QStringLiteral("本币金额"));
    const PreparedItem *region = findText(page, QStringLiteral("区域"));
    ASSERT_TRUE(january && february && region);
    ASSERT_EQ(currency.size(), 2);
    ASSERT_EQ(local.size(), 2);
    EXPECT_EQ(findAll(page, QStringLiteral("一月")).size(), 1);
    // The upper cell spans its two columns; the lower cells stand below it, side by side.
    EXPECT_DOUBLE_EQ(january->rect.left(), currency[0]->rect.left());
    EXPECT_DOUBLE_EQ(january->rect.right(), local[0]->rect.right());
    EXPECT_DOUBLE_EQ(currency[0]->rect.top(), january->rect.bottom());
    EXPECT_DOUBLE_EQ(february->rect.left(), local[0]->rect.right());
    // A column alone under its title spans both rows with its lower part; so do plain titles.
    const PreparedItem *note = findText(page, QStringLiteral("说明"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(findText(page, QStringLiteral("备注")));
    EXPECT_DOUBLE_EQ(note->rect.top(), january->rect.top());
    EXPECT_DOUBLE_EQ(note->rect.bottom(), currency[0]->rect.bottom());
    EXPECT_DOUBLE_EQ(region->rect.height(), 16.0);
    EXPECT_FALSE(findText(page, QStringLiteral("一月|币种金额")));
    // The lines start below both rows.
    EXPECT_DOUBLE_EQ(findText(page, QStringLiteral("700"))->rect.top(), region->rect.bottom());
    ExpectPrintedWhole(r);
}

TEST_F(WideGrid, SplittingKeepsTheColumnsOfOneUpperTitleTogether)
{
    env.headers = {QStringLiteral("区域"), QStringLiteral("客户")};
    env.numeric = {false, false};
    env.widths = {20, 40};
    const QStringList months = {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"),
                                QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月")};
    for (const QString &month : months)
        for (const char *part : {"|币种金额", "|本币金额"}) {
            env.headers << month + QString::fromUtf8(part);
            env.numeric << true;
            env.widths << 22;
        }
    lines(1);
    twoLevel = true;
    const PreparedReport &r = prepare();
    ASSERT_GT(r.pageCount(), 1);
    for (const QString &month : months) {
        int pages = 0;
        for (const PreparedPage &page : r.pages)
            if (findText(page, month)) {
                ++pages;
                EXPECT_EQ(findAll(page, QStringLiteral("币种金额")).size(), findAll(page, QStringLiteral("本币金额")).size());
            }
        EXPECT_EQ(pages, 1) << month.toStdString();
    }
    ExpectPrintedWhole(r);
}

} // namespace
