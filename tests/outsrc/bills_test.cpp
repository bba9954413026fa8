// The outsourcing bills driven as the warehouse clerk drives them.
#include "outsrcfixture.h"

#include "billprintpart.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "demoprintformats.h"
#include "demowriter.h"
#include "preparedreport.h"
#include "printdialogseam.h"

#include <QCheckBox>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace outsrc;

// Adds to the bill fixture a helper that fills the header boxes an issue or a return needs before
// any lines are typed.
class OutsrcBills : public OutsrcBillTest {
protected:
    // Opens a new issue or return against the order, in the raw-material warehouse.
    template <class Bill>
    Bill *newMaterialBill()
    {
        // open, choose and typeInto come from OutsrcBillTest. The warehouse, order WD1 and the
        // clerk 张伟 are filled in this order; choosing the order also fills the processing firm.
        auto *bill = open<Bill>();
        choose(bill->cCK, QStringLiteral("原材料仓"));
        choose(bill->cDD, QStringLiteral("WD1"));
        typeInto(bill->cCG, QStringLiteral("张伟"));
        return bill;
    }
};

TEST_F(OutsrcBills, IssueBeyondTheOrderIsRefusedAtEntryAndASavedIssueCanBeReenteredAndDeleted)
{
    // From the expectations, storeOrder leaves material M1 of order WD1 with 10 planned and 6
    // issued, and 100 in the raw-material warehouse.
    storeOrder();
    auto *issue = newMaterialBill<TfdWWLLD>();
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->cBM->text(), QStringLiteral("宏发电镀厂"));  // the firm follows the order
    EXPECT_EQ(issue->cCG->text(), QStringLiteral("张伟"));
    typeCell(issue, 0, 1, QStringLiteral("M1"));
    EXPECT_EQ(issue->Grid1->GetCells(1, 1), QStringLiteral("不锈钢带"));
    EXPECT_EQ(issue->Grid1->GetCells(issue->colCost, 1), QStringLiteral("2.5"));
    // Typing 5 exceeds the 4 left (10 planned minus 6 issued), so one info message appears and the
    // cell resets to 0. Typing 4 then passes without a new message.
    typeCell(issue, issue->colQty, 1, QStringLiteral("5"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("数量不允许超领,原外发单原材料有余:4,本单总计:5"));
    EXPECT_EQ(issue->Grid1->GetCells(issue->colQty, 1), QStringLiteral("0"));
    typeCell(issue, issue->colQty, 1, QStringLiteral("4"));
    EXPECT_EQ(dialogs.infos.size(), 1);
    const QString number = issue->BillNumber();
    // Saving adds the 4 to 已发数, taking it from 6 to 10, and takes 4 from stock, which goes from
    // 100 to 96.
    save(issue);
    EXPECT_EQ(value(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")), 10);
    EXPECT_EQ(stock(QStringLiteral("原材料仓"), QStringLiteral("M1")), 96);

    // Re-opened, the same 4 is within the limit (0 left + the 4 of this bill).
    issue->OpenBillNumber(number);
    // On reentry, the bill's own saved 4 counts back into the remainder. The same quantity
    // therefore passes, and a resave leaves the totals at 10 and 96 rather than adding another 4.
    typeCell(issue, issue->colQty, 1, QStringLiteral("4"));
    EXPECT_EQ(dialogs.infos.size(), 1);
    save(issue);
    EXPECT_EQ(value(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")), 10);
    EXPECT_EQ(stock(QStringLiteral("原材料仓"), QStringLiteral("M1")), 96);

    // The queued Yes answers the delete confirmation. Deleting removes the issue row and restores
    // 已发数 to 6 and stock to 100.
    dialogs.answers.enqueue(DialogService::Yes);
    press(issue, issue->aDel);
    EXPECT_EQ(count(QStringLiteral("WWLLB")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")), 6);
    EXPECT_EQ(stock(QStringLiteral("原材料仓"), QStringLiteral("M1")), 100);
}

TEST_F(OutsrcBills, WithTheIssueLimitOffTheFivePassesAndStockControlStillHolds)
{
    storeOrder();
    // WWLLCL set to 0 turns the issue limit off and CKKZ set to 1 keeps stock control on. Five of
    // M1 then pass, while 10 of M2, with only 8 in stock, bring the stock message.
    db.params().setValue(QStringLiteral("WWLLCL"), QStringLiteral("0"));
    db.params().setValue(QStringLiteral("CKKZ"), QStringLiteral("1"));
    auto *issue = newMaterialBill<TfdWWLLD>();
    typeCell(issue, 0, 1, QStringLiteral("M1"));
    typeCell(issue, issue->colQty, 1, QStringLiteral("5"));
    EXPECT_TRUE(dialogs.infos.isEmpty());
    EXPECT_EQ(issue->Grid1->GetCells(issue->colQty, 1), QStringLiteral("5"));
    typeCell(issue, 0, 2, QStringLiteral("M2"));
    typeCell(issue, issue->colQty, 2, QStringLiteral("10"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("仓库存量只有:8,出库数不能超过库存数"));
    EXPECT_EQ(issue->Grid1->GetCells(issue->colQty, 2), QStringLiteral("0"));
}

TEST_F(OutsrcBills, ReturnBeyondWhatWasIssuedIsRefusedAndASavedReturnPutsStockBack)
{
    storeOrder();
    auto *ret = newMaterialBill<TfdWWTLD>();
    ASSERT_TRUE(ret);
    typeCell(ret, 0, 1, QStringLiteral("M1"));
    // Returning 7 exceeds the 6 issued and is refused. 2.5 is accepted, and saving lowers 已发数 from
    // 6 to 3.5 and raises stock from 100 to 102.5.
    typeCell(ret, ret->colQty, 1, QStringLiteral("7"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("数量不允许超退,原订单物料只领了:6,本单总计:7"));
    EXPECT_EQ(ret->Grid1->GetCells(ret->colQty, 1), QStringLiteral("0"));
    typeCell(ret, ret->colQty, 1, QStringLiteral("2.5"));
    save(ret);
    EXPECT_EQ(count(QStringLiteral("WWTLB")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")), 3.5);
    EXPECT_EQ(stock(QStringLiteral("原材料仓"), QStringLiteral("M1")), 102.5);
}

TEST_F(OutsrcBills, BillsRefuseMissingHeaderBoxesAndALineWithoutQuantityNamingTheLine)
{
    storeOrder();
    auto *issue = open<TfdWWLLD>();
    choose(issue->cCK, QStringLiteral("原材料仓"));
    choose(issue->cDD, QStringLiteral("WD1"));
    issue->cCG->clear();
    typeCell(issue, 0, 1, QStringLiteral("M2"));
    save(issue);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("数据不完整,请录入发料人"));
    typeInto(issue->cCG, QStringLiteral("张伟"));
    save(issue);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("第1行 M2 的数量没有录入或不是大于0的数字,请录入数量"));
    EXPECT_EQ(count(QStringLiteral("WWLLB")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M2'")), 0);
}

TEST_F(OutsrcBills, ReceiptSumsTheLinesOfOneProductAgainstTheRemainderAndDeleteUndoesIt)
{
    storeOrder();
    auto *receipt = open<TfdWWRKD>();
    ASSERT_TRUE(receipt);
    // Choosing the order fills the supplier box with the firm's name and eGYSName with its code
    // G01.
    choose(receipt->cDD, QStringLiteral("WD1"));
    EXPECT_EQ(receipt->cGYS->text(), QStringLiteral("宏发电镀厂"));
    EXPECT_EQ(receipt->eGYSName->text(), QStringLiteral("G01"));
    choose(receipt->cCK, QStringLiteral("成品仓"));
    typeCell(receipt, 0, 1, QStringLiteral("P1"));
    EXPECT_EQ(receipt->Grid1->GetCells(1, 1), QStringLiteral("铰链"));
    // P1 has 40 left, since 已交数 goes from 60 to 100 when 40 is saved. So 50 is refused and 40 is
    // accepted.
    typeCell(receipt, receipt->colQty, 1, QStringLiteral("50"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("入库数量超出,原订单有余:40,本单总计:50"));
    EXPECT_EQ(receipt->Grid1->GetCells(receipt->colQty, 1), QStringLiteral("0"));
    typeCell(receipt, receipt->colQty, 1, QStringLiteral("40"));
    EXPECT_EQ(dialogs.infos.size(), 1);
    save(receipt);
    EXPECT_EQ(value(QStringLiteral("SELECT 已交数 FROM WWDDB_ITEM WHERE 订单号='WD1' AND 物料编号='P1'")), 100);
    EXPECT_EQ(stock(QStringLiteral("成品仓"), QStringLiteral("P1")), 40);

    dialogs.answers.enqueue(DialogService::Yes);
    press(receipt, receipt->aDel);
    EXPECT_EQ(value(QStringLiteral("SELECT 已交数 FROM WWDDB_ITEM WHERE 订单号='WD1' AND 物料编号='P1'")), 60);
    EXPECT_EQ(stock(QStringLiteral("成品仓"), QStringLiteral("P1")), 0);

    // Two batches of the product: their sum counts against the 40 left.
    choose(receipt->cDD, QStringLiteral("WD1"));
    choose(receipt->cCK, QStringLiteral("成品仓"));
    typeCell(receipt, 0, 1, QStringLiteral("P1"));
    typeCell(receipt, receipt->colQty, 1, QStringLiteral("20"));
    // Lines of the same product are summed: 20 + 25 = 45 exceeds the 40 left, so the second line
    // resets to 0. Then 20 + 20 fits exactly.
    typeCell(receipt, 0, 2, QStringLiteral("P1"));
    typeCell(receipt, receipt->colQty, 2, QStringLiteral("25"));
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("入库数量超出,原订单有余:40,本单总计:45"));
    EXPECT_EQ(receipt->Grid1->GetCells(receipt->colQty, 2), QStringLiteral("0"));
    typeCell(receipt, receipt->colQty, 2, QStringLiteral("20"));
    save(receipt);
    EXPECT_EQ(value(QStringLiteral("SELECT 已交数 FROM WWDDB_ITEM WHERE 订单号='WD1' AND 物料编号='P1'")), 100);
    EXPECT_EQ(stock(QStringLiteral("成品仓"), QStringLiteral("P1")), 40);
}

TEST_F(OutsrcBills, OrderKeepsReceivedAndIssuedLinesAndCarriesTheirCountsOverAResave)
{
    storeOrder();
    // Every order line is set to 10 ordered with 5 received. Cutting P1 to 4 falls below the 5
    // received, so the save is refused with a plain message and 数量 stays at 10.
    db.exec(QStringLiteral("UPDATE WWDDB_ITEM SET 已交数=5, 数量=10"));
    auto *order = open<TfdWWDD2>(QStringLiteral("WD1"));
    ASSERT_TRUE(order);
    ASSERT_EQ(order->Grid2->GetCells(0, 1), QStringLiteral("M1"));
    typeCell(order, order->colQty, 1, QStringLiteral("4"));
    save(order);
    EXPECT_EQ(dialogs.plain.last(), QStringLiteral("P1 的已交货数量,大於修改後的订购数量!."));
    EXPECT_EQ(value(QStringLiteral("SELECT 数量 FROM WWDDB_ITEM WHERE 订单号='WD1'")), 10);
    typeCell(order, order->colQty, 1, QStringLiteral("6"));
    // The issued material line cannot be cut below its 6 either.
    order->PageControl1->setCurrentIndex(1);
    // M1 on the material grid has 6 issued, so 5 is refused and 12 is accepted. After the save,
    // the 5 received and the 6 issued carry over unchanged.
    typeGridCell(order, order->Grid2, order->col2Qty, 1, QStringLiteral("5"));
    save(order);
    EXPECT_EQ(dialogs.plain.last(), QStringLiteral("M1 的已发料数量,大於修改後的外发数量!."));
    typeGridCell(order, order->Grid2, order->col2Qty, 1, QStringLiteral("12"));
    save(order);
    EXPECT_EQ(value(QStringLiteral("SELECT 数量 FROM WWDDB_ITEM WHERE 订单号='WD1'")), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT 已交数 FROM WWDDB_ITEM WHERE 订单号='WD1'")), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT 数量 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")), 12);
    EXPECT_EQ(value(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")), 6);
    // An order with issued material or received goods is not deleted.
    dialogs.answers.enqueue(DialogService::Yes);
    // Even with the delete confirmed, it is refused because the order has issued material or
    // received goods.
    press(order, order->aDel);
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("此订单已有发料或交货记录,不能删除"));
    EXPECT_EQ(count(QStringLiteral("WWDDB")), 1);
}

TEST_F(OutsrcBills, NewOrderWorksOutItsMaterialsFromTheBomsOnTheFirstVisitOfTheMaterialPage)
{
    // P1 ← 2 S1 + 1 XN (phantom) + 0.1 M2; S1 ← 0.25 M1 + 1 M2; a product without BOM stays itself.
    BomBuilder(db, "P1").number("B-P1").preferred().line("S1", 2).line("XN", 1).line("M2", 0.1).insert();
    BomBuilder(db, "S1").number("B-S1").preferred().line("M1", 0.25).line("M2", 1).insert();
    // Finished goods may be ordered from a processing firm.
    db.exec(QStringLiteral("INSERT INTO CONFIG(IDTYPE,IDVALUE) VALUES('CG_ALLOW_CP','1')"));
    auto *order = open<TfdWWDD2>();
    ASSERT_TRUE(order);
    QStringList asked;
    std::optional<QString> answer = QStringLiteral("R1");
    // Records every phantom asked about and returns the current answer. The test later sets the
    // answer to nullopt to act as a cancel.
    order->ChoosePhantom = [&](const QString &phantom) {
        asked << phantom;
        return answer;
    };
    // Choosing the firm sets the currency box to RMB.
    choose(order->cGYS, QStringLiteral("宏发电镀厂"));
    EXPECT_EQ(order->cBB->text(), QStringLiteral("RMB"));
    typeCell(order, 0, 1, QStringLiteral("P1"));
    EXPECT_EQ(order->Grid1->GetCells(order->colBom, 1), QStringLiteral("B-P1"));
    EXPECT_EQ(order->Grid1->GetCells(order->colDate, 1), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    typeCell(order, order->colQty, 1, QStringLiteral("3"));
    typeCell(order, 0, 2, QStringLiteral("M1"));
    EXPECT_EQ(order->Grid1->GetCells(order->colDate, 2), order->Grid1->GetCells(order->colDate, 1));
    typeCell(order, order->colQty, 2, QStringLiteral("1"));
    // The first visit to the material page expands the product lines through their BOMs.
    // processEvents lets that run before the grid is read.
    order->PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringList{QStringLiteral("XN")});
    QStringList lines;
    // Rows from 1 up to EntryRow, the empty entry row, are the material lines. Each row becomes
    // code=quantity/name.
    for (int r = 1; r < order->Grid2->EntryRow(); ++r)
        lines << order->Grid2->GetCells(0, r) + QLatin1Char('=') + order->Grid2->GetCells(order->col2Qty, r)
                     + QLatin1Char('/') + order->Grid2->GetCells(1, r);
    // M1: 1 of its own + 3×2×0.25; M2: 3×0.1 + 3×2×1.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("M1=2.5/不锈钢带"), QStringLiteral("R1=3/钢珠"), QStringLiteral("M2=6.3/螺丝")}));

    // A cancelled phantom choice leaves the list as it was.
    answer = std::nullopt;
    // With the phantom answer now nullopt, triggering N5 leaves R1 on row 2 and EntryRow at 4, so
    // the three material lines stay as they were.
    order->N5->trigger();
    EXPECT_EQ(order->Grid2->GetCells(0, 2), QStringLiteral("R1"));
    EXPECT_EQ(order->Grid2->EntryRow(), 4);

    save(order);
    const QString number = order->BillNumber();
    // The three material lines are stored in WWDDB_YLB under the new number, M2 with 6.3.
    EXPECT_EQ(count(QStringLiteral("WWDDB_YLB"), QStringLiteral("订单号=?"), {number}), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT 数量 FROM WWDDB_YLB WHERE 订单号=? AND 物料编号='M2'"), {number}), 6.3);
    // Showing the material page of a stored order never recalculates it.
    asked.clear();
    order->PageControl1->setCurrentIndex(0);
    // Reopening the stored order and showing its material page asks about no phantom and keeps the
    // stored lines.
    order->OpenBillNumber(number);
    order->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(order->Grid2->EntryRow(), 4);
}

namespace {

// The printer writes PDF files into a temporary folder; the preview's dialog is cancelled.
class PdfPrinter : public PrintDialogSeam {
public:
    QTemporaryDir folder;
    int printed = 0;
    bool exec(QPrinter &, QWidget *) override { return false; }
    // Instead of a dialog, each job goes to a numbered PDF in the temporary folder, so printed
    // counts the jobs.
    bool useDefault(QPrinter &printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("order%1.pdf").arg(++printed)));
        return true;
    }
};

} // namespace

TEST_F(OutsrcBills, TheDemoOrderFormatPrintsTheProductLinesAndThenTheMaterialLines)
{
    storeOrder();
    DemoWriter writer(db.db());
    // The demo formats, 外发订单 among them, are stored before the order is opened, so that
    // BillPrintPart can list the format.
    WriteDemoPrintFormats(writer);
    PdfPrinter printer;
    // The seam instance is set just before printing and cleared right after, so later code does
    // not print through this printer.
    PrintDialogSeam::setInstance(&printer);
    auto *order = open<TfdWWDD2>(QStringLiteral("WD1"));
    ASSERT_TRUE(order);
    auto *print = order->FindPart<BillPrintPart>();
    ASSERT_TRUE(print);
    ASSERT_TRUE(print->FormatNames().contains(QStringLiteral("外发订单")));
    print->PrintNamedFormat(QStringLiteral("外发订单"));
    PrintDialogSeam::setInstance(nullptr);
    EXPECT_EQ(printer.printed, 1);
    QStringList texts;
    // Collects the texts of every prepared page in order, so a position in the list reflects print
    // order.
    for (const PreparedPage &page : print->frReport1.prepared().pages)
        texts << page.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("订单号:WD1"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("加工厂商:宏发电镀厂")));
    // The product line, then the two material lines under their own headings.
    const int product = int(texts.indexOf(QStringLiteral("铰链")));
    const int strip = int(texts.indexOf(QStringLiteral("不锈钢带")));
    const int screw = int(texts.indexOf(QStringLiteral("螺丝")));
    EXPECT_GE(product, 0);
    EXPECT_GT(strip, product);
    EXPECT_GT(screw, strip);
    // The heading 物料编号 appears twice, and printing also raises the order's 打印次数 to 1.
    EXPECT_EQ(texts.count(QStringLiteral("物料编号")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT 打印次数 FROM WWDDB WHERE 订单号='WD1'")), 1);
}
