// The outsourcing lists, the order tracking, the material held at the firms and the tools record,
// opened from the module's actions and driven as an operator drives them.
#include "outsrclistsfixture.h"
#include "rowbuilders.h"

#include "baobiaobaseclass2.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "custombaseclass.h"
#include "formopening.h"
#include "heldoracle.h"
#include "outsrcmainform.h"
#include "reportfixture.h"
#include "weiwaigenzong.h"
#include "weiwaigongju.h"
#include "weiwaizaichang.h"
#include "weiwaizongbiao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

namespace {

// Parses through the grid's own StrToFloat2 so expected and shown figures compare as numbers, not
// as text.
long double Num(const QString &text) { return TCDGrid::StrToFloat2(text); }

QList<long double> Nums(const QStringList &texts)
{
    QList<long double> out;
    for (const QString &t : texts)
        out << Num(t);
    return out;
}

// "code: required/issued/returned/consumed/held" for every material line of a held grid.
QStringList HeldFigures(const TCDGrid *grid)
{
    // The code column sets the number of lines; each figure is taken by the same index from its
    // titled column.
    const QStringList codes = DataColumn(grid, QStringLiteral("物料编号"));
    QStringList out;
    for (int i = 0; i < codes.size(); ++i) {
        QStringList figures;
        for (const char *title : {"需发数量", "已发数量", "退回数量", "耗用数量", "在厂数量"})
            figures << DataColumn(grid, QString::fromUtf8(title)).value(i);
        // For example, code M1 with figures 20, 20.5, 1.5, 8 and 11 becomes "M1:
        // 20/20.5/1.5/8/11".
        out << codes[i] + QStringLiteral(": ") + figures.join(QLatin1Char('/'));
    }
    return out;
}

} // namespace

TEST_F(OutsrcListsTest, EachBillListOpensFromItsActionWithItsTitleViewKeyAndMonth)
{
    // One case per list action: its title, key column, the sorted keys in the month, and the
    // column whose total is checked with that total.
    struct Case {
        const char *action;
        const char *title;
        const char *key;
        QStringList numbers;  // the lines' keys in the current month (March 2026)
        const char *summed;
        const char *total;
    };
    const QList<Case> cases = {
        {"bWWDDBiao", "外发订单明细表", "订单号", {"WD01", "WD02"}, "数量", "15"},
        {"bWWLLBiao", "外发领料单汇总表", "领料单号", {"WL01", "WL01", "WL01", "WL01", "WL01", "WL02", "WL03", "WL03"},
         "数量", "47.5"},
        {"bWWTLBiao", "发外退料单汇总表", "退料单号", {"WT01", "WT01"}, "数量", "2.5"},
        {"bWWRKBiao", "外发入库单汇总表", "入库单号", {"WR01", "WR02"}, "数量", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        auto *form = openFromAction<TfbillbiaoBaseClass>(QString::fromLatin1(c.action));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.title));
        QStringList numbers = DataColumn(form->Grid1, QString::fromUtf8(c.key));
        // Keys are sorted because the check does not depend on the grid's row order.
        numbers.sort();
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(Num(LastTotal(form->Grid1, QString::fromUtf8(c.summed))), Num(QString::fromLatin1(c.total)));
        // No message box may appear while a list loads.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
        // Each list is closed before the next case opens its own.
        form->aExit->trigger();
        QApplication::processEvents();
    }
}

TEST_F(OutsrcListsTest, IssueListNarrowsByOrderAndFirmAndADoubleClickOpensTheIssue)
{
    auto *form = openFromAction<outsrc::TfbWWLLBiao>(QStringLiteral("bWWLLBiao"));
    ASSERT_NE(form, nullptr);

    // The firm name holds a quote, so the filter must still match it; 乙'厂 has only WL03, with two
    // lines.
    setConditions(form, [&] { ClickAndType(form->cCS, QStringLiteral("乙'厂")); });
    EXPECT_EQ(DataColumn(form->Grid1, QStringLiteral("领料单号")), (QStringList{"WL03", "WL03"}));
    setConditions(form, [&] {
        // The firm box is emptied before the order is typed, so only the order narrows the list.
        ClickAndType(form->cCS, QString());
        form->cCS->clear();
        ClickAndType(form->cDD, QStringLiteral("WD01"));
    });
    QStringList numbers = DataColumn(form->Grid1, QStringLiteral("领料单号"));
    // WL01 has five lines, so duplicates are dropped; WL03 belongs to WD02 and does not appear.
    numbers.removeDuplicates();
    EXPECT_EQ(numbers, (QStringList{"WL01", "WL02"}));

    // A double click on the total row opens nothing; on a line it opens the issue.
    const int last = form->Grid1->RowCount() - 1;
    // The last row is the total row, and a double click there must open no bill.
    ASSERT_TRUE(form->Grid1->IsTotalRow(last));
    clickCell(form->Grid1, 0, last, true);
    EXPECT_EQ(FindOpenForm(QStringLiteral("TfdWWLLD")), nullptr);
    // Row 1 is a data line; its key cell is the number both GetCurrentKey and the opened bill must
    // report.
    clickCell(form->Grid1, 0, 1, true);
    const QString number = form->Grid1->Cells(ColumnOf(form->Grid1, QStringLiteral("领料单号")), 1);
    EXPECT_EQ(form->GetCurrentKey(), number);
    auto *bill = dynamic_cast<TfdCustomBaseClass *>(FindOpenForm(QStringLiteral("TfdWWLLD")));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->BillNumber(), number);
}

TEST_F(OutsrcListsTest, TrackingShowsTheOrderTypedIntoItsBoxWithReturnsNegativeAndTotalsLast)
{
    auto *form = openFromAction<outsrc::TfbWWZBiao>(QStringLiteral("bWWZBiao"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("外发入库单跟踪情况表"));
    form->cDD->setFocus();
    QApplication::processEvents();
    // Focus is checked so the typed text and the Return key reach the order box.
    ASSERT_EQ(QApplication::focusWidget(), form->cDD);
    TypeText(form->cDD, QStringLiteral("WD01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

    // WD01 has one product line, P1 with quantity 10.
    EXPECT_EQ(DataColumn(form->Grid1, QStringLiteral("物料编号")), (QStringList{"P1"}));
    EXPECT_EQ(Num(LastTotal(form->Grid1, QStringLiteral("数量"))), 10);

    // Issues and returns in one grid: the two equal lines of WL01 both count, returns negative.
    TCDGrid *ll = form->GridLL;
    QStringList numbers = DataColumn(ll, QStringLiteral("领料单号"));
    numbers.sort();
    // WL00 has no order and stays out; the two WT01 return lines appear under the issue-number
    // column.
    EXPECT_EQ(numbers, (QStringList{"WL01", "WL01", "WL01", "WL01", "WL01", "WL02", "WT01", "WT01"}));
    QList<long double> quantities = Nums(DataColumn(ll, QStringLiteral("数量")));
    std::sort(quantities.begin(), quantities.end());
    QStringList sorted;
    for (long double q : quantities)
        sorted << QString::number(double(q));
    // The returns of WT01 show as −1.5 and −1; the total is 30.5 issued minus 2.5 returned, which
    // is 28.
    EXPECT_EQ(sorted, (QStringList{"-1.5", "-1", "2", "3", "5", "5", "5", "10.5"}));
    EXPECT_EQ(Num(LastTotal(ll, QStringLiteral("数量"))), 28);
    EXPECT_EQ(Column(ll, QStringLiteral("领料单号")).last(), QStringLiteral("合计"));

    // Sorting by a header click keeps the total line last.
    form->PageControl1->setCurrentWidget(ll);
    QApplication::processEvents();
    clickHeader(ll, QStringLiteral("数量"));
    QList<long double> shown = Nums(DataColumn(ll, QStringLiteral("数量")));
    QList<long double> ascending = shown;
    std::sort(ascending.begin(), ascending.end());
    QList<long double> descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // The header click may sort either way, so the shown column must match ascending or descending
    // order.
    EXPECT_TRUE(shown == ascending || shown == descending);
    // After sorting, the total row is still last and its sum is unchanged.
    EXPECT_TRUE(ll->IsTotalRow(ll->RowCount() - 1));
    EXPECT_EQ(Num(LastTotal(ll, QStringLiteral("数量"))), 28);

    EXPECT_EQ(DataColumn(form->GridRK, QStringLiteral("入库单号")), (QStringList{"WR01"}));
    // Only WR01 belongs to WD01, 4 pieces, and WJ01 passes the same 4 as 合格.
    EXPECT_EQ(Num(LastTotal(form->GridRK, QStringLiteral("数量"))), 4);
    EXPECT_EQ(DataColumn(form->GridJN, QStringLiteral("品质问题")), (QStringList{"合格"}));
    EXPECT_EQ(Num(LastTotal(form->GridJN, QStringLiteral("总数量"))), 4);

    // Held at the firm: 4 pieces received used 8 kg of strip and one rivet; the bags and the
    // tool serve no product and stay held in full.
    QStringList held = HeldFigures(form->GridZC);
    held.sort();
    // M1 is required 20, issued 5+5+10.5 = 20.5, returned 1.5, consumed 4 pieces × 2 kg = 8, held
    // 20.5 − 1.5 − 8 = 11; M2 consumes a quarter per piece, 1, leaving 3 − 1 = 2; T1 is issued 2
    // and returned 1.
    EXPECT_EQ(held, (QStringList{"M1: 20/20.5/1.5/8/11", "M2: 2.5/3/0/1/2", "T1: 0/2/1/0/1", "X1: 0/5/0/0/5"}));

    // Export takes the grid that last had the focus.
    ll->setFocus();
    QApplication::processEvents();
    const QString csv = QDir(qEnvironmentVariable("PAXMOR_HOME")).filePath(QStringLiteral("ll.csv"));
    // The file name is queued before export, so the file dialog answers with ll.csv.
    dialogs.fileNames.enqueue(csv);
    form->aExportSys->trigger();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("WT01")));
    EXPECT_TRUE(text.contains(QStringLiteral("合计")));
    // 铰链 appears only on the order's lines, so its absence shows the file holds the issue grid.
    EXPECT_FALSE(text.contains(QStringLiteral("铰链")));  // not the order lines

    // Closing keeps each grid's layout in its own file.
    form->aExit->trigger();
    QApplication::processEvents();
    // Each of the four layout files must exist under TEMP in PAXMOR_HOME after the form closes.
    for (const char *name : {"wwdd09.grd", "wwll09.grd", "wwjn09.grd", "wwrk09.grd"})
        EXPECT_TRUE(QFile::exists(QDir(qEnvironmentVariable("PAXMOR_HOME")).filePath(QStringLiteral("TEMP/") + QString::fromLatin1(name))))
            << name;
}

TEST_F(OutsrcListsTest, TrackingBindsTheOrderNumberAQuoteIncluded)
{
    // An order number holding a quote must still be matched exactly when typed into the tracking
    // box.
    BillBuilder(db, BillKind::OutsrcOrder).number("WD'9").time("2026-03-05 00:00:00").partner("甲加工厂")
        .line(BillLine("P1").name("铰链").unit("只").qty(7).set("已交数", 0))
        .insert();
    addIssue("WL09", "2026-03-06 09:00:00", "甲加工厂", "WD'9", {{"M1", "钢带", "kg", "3"}});
    auto *form = openFromAction<outsrc::TfbWWZBiao>(QStringLiteral("bWWZBiao"));
    ASSERT_NE(form, nullptr);
    form->cDD->setFocus();
    TypeText(form->cDD, QStringLiteral("WD'9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Num(LastTotal(form->Grid1, QStringLiteral("数量"))), 7);
    EXPECT_EQ(DataColumn(form->GridLL, QStringLiteral("领料单号")), (QStringList{"WL09"}));
    // WD'9 has no material line for M1, so nothing is required; 3 were issued and nothing was
    // received, so all 3 are held.
    EXPECT_EQ(HeldFigures(form->GridZC), (QStringList{"M1: 0/3/0/0/3"}));
}

TEST_F(OutsrcListsTest, HeldListShowsOpenOrdersOrAllAndNarrowsByFirm)
{
    auto *form = openFromAction<outsrc::TfbWWZCBiao>(QStringLiteral("bWWZCBiao"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("外发物料在厂表"));
    QStringList orders = DataColumn(form->Grid1, QStringLiteral("订单号"));
    orders.removeDuplicates();
    // By default only open orders show: WD01 has 4 of 10 received, while WD02 is received in full.
    EXPECT_EQ(orders, (QStringList{"WD01"}));

    // With the orders received in full: WD02 made by its own BOM (3 kg a piece) left 1 kg; its
    // gauge came back.
    setConditions(form, [&] {
        form->chkAll->setFocus();
        // Space ticks chkAll so fully received orders show too; the firm box then keeps only 乙'厂.
        QTest::keyClick(form->chkAll, Qt::Key_Space);
        ClickAndType(form->cCS, QStringLiteral("乙'厂"));
    });
    // M1 is required 15 and issued 16; consumed is 5 pieces × 3 kg by B2 = 15, so 1 is held; T2
    // was issued 1 and returned 1.
    EXPECT_EQ(HeldFigures(form->Grid1), (QStringList{"M1: 15/16/0/15/1", "T2: 0/1/1/0/0"}));
    EXPECT_EQ(DataColumn(form->Grid1, QStringLiteral("加工厂商")), (QStringList{"乙'厂", "乙'厂"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OutsrcListsTest, HeldFiguresCountASemiFinishedPartSentOutAsItselfNotAsItsParts)
{
    // The plated hinge P2 is made from the stamped blank S1, itself made from strip: the firm gets
    // the blanks, and each plated hinge uses one blank, not the blank's strip.
    MaterialBuilder(db, "P2").name("铰链(镀镍)").type("半成品").unit("只").insert();
    MaterialBuilder(db, "S1").name("铰链毛坯").type("半成品").unit("只").insert();
    // Each P2 takes one S1 and each S1 half a kg of M1.
    BomBuilder(db, "P2").number("BP2").preferred().line("S1", 1, 1).insert();
    BomBuilder(db, "S1").number("BS1").preferred().line("M1", 0.5, 1).insert();
    BillBuilder(db, BillKind::OutsrcOrder).number("WD03").time("2026-03-06 00:00:00").partner("乙'厂")
        .line(BillLine("P2").name("铰链(镀镍)").unit("只").qty(10).set("BOM", "").set("已交数", 4))
        .materialLine(BillLine("S1").name("铰链毛坯").unit("只").qty(10).set("已发数", 10))
        .insert();
    addIssue("WL05", "2026-03-07 09:00:00", "乙'厂", "WD03", {{"S1", "铰链毛坯", "只", "10"}});
    addReceipt("WR05", "2026-03-09 16:00:00", "乙'厂", "WD03", {{"P2", "铰链(镀镍)", "只", "4"}});

    auto *form = openFromAction<outsrc::TfbWWZCBiao>(QStringLiteral("bWWZCBiao"));
    ASSERT_NE(form, nullptr);
    QStringList lines;
    const QStringList orders = DataColumn(form->Grid1, QStringLiteral("订单号"));
    const QStringList figures = HeldFigures(form->Grid1);
    for (int i = 0; i < orders.size(); ++i)
        if (orders[i] == QStringLiteral("WD03"))
            lines << figures.value(i);
    // S1 is required 10 and issued 10; 4 received × 1 blank = 4 consumed, so 6 are held, and no M1
    // line appears for WD03.
    EXPECT_EQ(lines, (QStringList{"S1: 10/10/0/4/6"}));
    // The independent HeldOracle must agree on the S1 consumption for WD03.
    const QMap<QString, OracleHeld> oracle = HeldOracle(db.db(), true);
    ASSERT_TRUE(oracle.contains(QStringLiteral("WD03|S1")));
    EXPECT_EQ(oracle.value(QStringLiteral("WD03|S1")).consumed, 40000);
}

TEST_F(OutsrcListsTest, ToolsRecordCountsIssuedReturnedAndStillOutPerFirmAndTool)
{
    auto *form = openFromAction<outsrc::TfbWWGJBiao>(QStringLiteral("bWWGJBiao"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("外发工具记录"));
    // Builds sorted "firm code issued/returned/outstanding" lines from the grid's data rows.
    auto rows = [&] {
        QStringList out;
        const QStringList firms = DataColumn(form->Grid1, QStringLiteral("厂商"));
        const QStringList codes = DataColumn(form->Grid1, QStringLiteral("物料编号"));
        for (int i = 0; i < firms.size(); ++i)
            out << firms[i] + QLatin1Char(' ') + codes[i] + QLatin1Char(' ') +
                       DataColumn(form->Grid1, QStringLiteral("领料数量")).value(i) + QLatin1Char('/') +
                       DataColumn(form->Grid1, QStringLiteral("退回数量")).value(i) + QLatin1Char('/') +
                       DataColumn(form->Grid1, QStringLiteral("未还数量")).value(i);
        out.sort();
        return out;
    };
    // March: T1 issued twice (once in February, before the range), T2 returned only in April.
    EXPECT_EQ(rows(), (QStringList{"乙'厂 T2 1/0/1", "甲加工厂 T1 2/1/2"}));
    setConditions(form, [&] { ClickAndType(form->cDD, QStringLiteral("WD01")); });
    // With order WD01, February's unordered issue drops out, so T1 stands at 2 − 1 = 1.
    EXPECT_EQ(rows(), (QStringList{"甲加工厂 T1 2/1/1"}));
    setConditions(form, [&] {
        form->cDD->clear();
        ClickAndType(form->cCS, QStringLiteral("乙'厂"));
        // Moving the end date to April 30 brings in WT02's return, so T2 ends at 1/1/0; the order
        // box is cleared first so WD01 no longer narrows.
        form->To1->setDate(QDate(2026, 4, 30));
    });
    EXPECT_EQ(rows(), (QStringList{"乙'厂 T2 1/1/0"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}
