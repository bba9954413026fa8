// The reconciliation statements and the receipt, payment, balance and open-document lists, opened
// from the module's actions and driven as an operator drives them.
#include "statementsfixture.h"

#include "accountbalancelist.h"
#include "caigouduizhangbiao.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "formopening.h"
#include "money.h"
#include "opendocumentlists.h"
#include "receiptpaymentlists.h"
#include "reportfixture.h"
#include "standinbills.h"
#include "xiaoshouduizhangbiao.h"
#include "xiaoshoukuandan.h"
#include "caifukuandan.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace recpay;

namespace {

// Normalises grid texts through Money so they compare with AmountsOf regardless of how the cells
// format numbers.
QStringList Amounts(const QStringList &cells)
{
    QStringList out;
    for (const QString &cell : cells)
        out << Money::parse(cell).toString();
    return out;
}

// Applies the same normalisation to literal amounts, so both sides of a comparison share one
// format.
QStringList AmountsOf(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << Money::parse(QString::fromUtf8(t)).toString();
    return out;
}

// Returns a sorted copy for checks where the grid's row order is not part of the expectation.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Sends Return to the focused widget without processing events; the caller's dialog handling does
// that.
void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

} // namespace

// With all customers the period is calendar March, so CH04 (10 Feb) and CH01 (21 Feb) drop out.
// CH02 appears twice because it has two lines. The 金额 total is 100+30−100+15+60+40 = 145, and the
// 数量 total is 20+3−5+1.5+6+4 = 29.5.
TEST_F(StatementsTest, CustomerStatementCoversTheCustomersClosingPeriodWithReturnsNegativeAndTotals)
{
    auto *form = openFromAction<TfbXSDZBiao>(QStringLiteral("bXSDZBiao"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售往来对帐表"));
    EXPECT_EQ(form->cYear->text(), QStringLiteral("2026"));
    EXPECT_EQ(form->cMonth->text(), QStringLiteral("3"));
    // All customers: the calendar month of March.
    EXPECT_EQ(form->dteFrom->dateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(form->dteTo->date(), QDate(2026, 3, 31));
    EXPECT_EQ(dataColumn(form, QStringLiteral("出货单号")),
              (QStringList{"CH02", "CH02", "XT01", "CH05", "CH06", "CH03"}));
    EXPECT_EQ(Money::parse(totalCell(form, QStringLiteral("金额"))), Money::parse("145"));
    EXPECT_EQ(Money::parse(totalCell(form, QStringLiteral("数量"))), Money::parse("29.5"));
    EXPECT_EQ(titles(form), (QStringList{"客户", "出货时间", "出货单号", "订单号", "验收单号", "产品编号", "品名规格",
                                         "单位", "数量", "单价", "金额"}));

    // 甲公司 closes on the 20th: 21 February to 20 March; Enter in the box refreshes.
    WhenModal([this, form](QWidget *) {
        typeInto(form->cKH, QStringLiteral("甲公司"));
        PressEnter();
    });
    form->aAdvance->trigger();
    QApplication::processEvents();
    // 甲公司's closing day 20 gives 21 Feb to 20 Mar. That admits CH01 and leaves out CH06 and CH03,
    // which belong to other customers. The total is 50+100+30−100+15 = 95.
    EXPECT_EQ(form->dteFrom->dateTime(), QDateTime(QDate(2026, 2, 21), QTime(0, 0)));
    EXPECT_EQ(form->dteTo->date(), QDate(2026, 3, 20));
    EXPECT_EQ(dataColumn(form, QStringLiteral("出货单号")), (QStringList{"CH01", "CH02", "CH02", "XT01", "CH05"}));
    // Row 3 is the return XT01, whose quantity and amount are shown negative.
    const QStringList returned = {dataColumn(form, "数量").value(3), dataColumn(form, "金额").value(3)};
    EXPECT_EQ(Amounts(returned), AmountsOf({"-5", "-100"}));
    EXPECT_EQ(Money::parse(totalCell(form, QStringLiteral("金额"))), Money::parse("95"));
    EXPECT_TRUE(form->Grid1->IsTotalRow(form->Grid1->RowCount() - 1)) << "the totals row comes last";

    // A customer without a closing day (and with a quote in the name): the calendar month.
    setConditions(form, [&] { typeInto(form->cKH, QStringLiteral("乙'商行")); });
    EXPECT_EQ(form->dteFrom->dateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(dataColumn(form, QStringLiteral("出货单号")), QStringList{"CH03"});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// Each bad year or month must give exactly its own info message and leave the grid as it was.
TEST_F(StatementsTest, StatementRefusesAYearOrMonthThatIsNoIntegerAndKeepsItsLines)
{
    auto *form = openFromAction<TfbXSDZBiao>(QStringLiteral("bXSDZBiao"));
    ASSERT_NE(form, nullptr);
    const QStringList before = column(form, QStringLiteral("出货单号"));
    ASSERT_FALSE(before.isEmpty());
    const struct {
        const char *year;
        const char *month;
        const char *message;
    } cases[] = {{"20x6", "3", "年份必须是整数:20x6"}, {"2026", "3.5", "月份必须是整数:3.5"},
                 {"2026", "13", "月份必须是1到12的整数:13"}, {"2026", "", "月份必须是1到12的整数:"},
                 {"0", "3", "年份必须是1到9999的整数:0"}};
    for (const auto &c : cases) {
        // The infos are cleared for each case, so a message left over from an earlier case can't
        // satisfy the check.
        dialogs.infos.clear();
        setConditions(form, [&] {
            typeInto(form->cYear, QString::fromUtf8(c.year));
            typeInto(form->cMonth, QString::fromUtf8(c.month));
        });
        EXPECT_EQ(dialogs.infos, QStringList{QString::fromUtf8(c.message)}) << c.year << "/" << c.month;
        EXPECT_EQ(column(form, QStringLiteral("出货单号")), before) << c.year << "/" << c.month;
    }
    // The closing-day box is shown but not read: the period stays the calendar month.
    dialogs.infos.clear();
    // All customers for February: CH04 (10 Feb) and CH01 (21 Feb) are listed even though closing
    // day 10 was typed.
    setConditions(form, [&] {
        typeInto(form->cYear, QStringLiteral("2026"));
        typeInto(form->cMonth, QStringLiteral("2"));
        typeInto(form->cYJD, QStringLiteral("10"));
    });
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join('|').toStdString();
    EXPECT_EQ(form->dteFrom->date(), QDate(2026, 2, 1));
    EXPECT_EQ(dataColumn(form, QStringLiteral("出货单号")), (QStringList{"CH04", "CH01"}));
}

// The company closing day kjday is 25, so the period is 26 Feb 00:00 to 25 Mar. RK02 on 26 Mar is
// out. The return CT01 counts negative, and it carries no order number.
TEST_F(StatementsTest, SupplierStatementUsesTheCompanyClosingDayAndBindsTheSupplier)
{
    auto *form = openFromAction<TfbCGDZBiao>(QStringLiteral("bCGDZBiao"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("采购往来对帐表"));
    // kjday 25: 26 February 00:00 to 25 March; RK01 on the first moment is in, RK02 on the 26th out.
    EXPECT_EQ(form->dteFrom->dateTime(), QDateTime(QDate(2026, 2, 26), QTime(0, 0)));
    EXPECT_EQ(form->dteTo->date(), QDate(2026, 3, 25));
    EXPECT_EQ(column(form, QStringLiteral("入库单号")), (QStringList{"RK01", "RK03", "CT01", "RK04"}));
    EXPECT_EQ(Amounts(column(form, QStringLiteral("金额"))), AmountsOf({"250", "100", "-25", "80"}));
    EXPECT_EQ(Amounts(column(form, QStringLiteral("数量"))), AmountsOf({"100", "50", "-10", "32"}));
    EXPECT_EQ(column(form, QStringLiteral("订单号")), (QStringList{"PO-RK01", "PO-RK03", "", "PO-RK04"}));

    // The quoted supplier name 己'厂 must filter correctly, just like the plain name.
    for (const auto &[supplier, expected] : {std::pair{QStringLiteral("戊工厂"), QStringList{"RK01", "CT01", "RK04"}},
                                             std::pair{QStringLiteral("己'厂"), QStringList{"RK03"}}}) {
        setConditions(form, [&] { typeInto(form->cGYS, supplier); });
        EXPECT_EQ(column(form, QStringLiteral("入库单号")), expected) << supplier.toStdString();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(StatementsTest, BalanceListFiltersByTypeAndItsCleanUpDeletesTheEmptyRowsAndSaysHowMany)
{
    // All six ZHJEB rows seeded by the fixture are listed before any filter is applied.
    auto *form = openFromAction<TfbZHJEBiao>(QStringLiteral("bZHYEBiao"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("结算帐户余额"));
    EXPECT_EQ(column(form, QStringLiteral("帐户名")).size(), 6);

    // The 银存 accounts 工行 and 中行 each hold two balance rows: 工行 in RMB and USD, 中行 with an empty
    // currency and with HKD.
    setConditions(form, [&] { typeInto(form->cType, QStringLiteral("银存")); });
    EXPECT_EQ(Sorted(column(form, QStringLiteral("帐户名"))), Sorted({"工行", "工行", "中行", "中行"}));

    // The clean-up is the toolbar button attached to aSetColumn.
    QToolButton *button = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(form->aSetColumn));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("清空空值"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("清空无效库存"));
    // The clean-up says what it deletes and waits for the answer: No keeps everything.
    dialogs.infos.clear();
    dialogs.answers << DialogService::No;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    // The four rows counted are 工行/USD with 0, 中行 with an empty currency, a row with an empty
    // account, and 中行/HKD with a NULL amount. Answering No deletes none of them.
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("将删除金额为零或帐户、币别为空的 4 条余额记录,确定吗?")});
    EXPECT_TRUE(dialogs.infos.isEmpty());
    EXPECT_EQ(count(QStringLiteral("ZHJEB")), 6);
    dialogs.answers << DialogService::Yes;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("已清除4条空值记录")});
    // Only 现金柜 500 and 工行 1000.55 survive, and the 银存 filter still shows just 工行.
    EXPECT_EQ(count(QStringLiteral("ZHJEB")), 2);
    EXPECT_EQ(column(form, QStringLiteral("帐户名")), QStringList{"工行"});
    EXPECT_EQ(Amounts(column(form, QStringLiteral("金额"))), AmountsOf({"1000.55"}));

    // The type is cleared and Delete is pressed, so the list falls back to all types.
    setConditions(form, [&] {
        typeInto(form->cType, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    });
    EXPECT_EQ(Sorted(column(form, QStringLiteral("帐户名"))), Sorted({"工行", "现金柜"}));
    // Nothing left to clear.
    dialogs.infos.clear();
    dialogs.answers << DialogService::Yes;
    // Called directly, the clean-up finds nothing, returns 0, and still reports the count.
    EXPECT_EQ(form->ClearEmptyBalances(), 0);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("已清除0条空值记录")});
}

TEST_F(StatementsTest, ReceiptsAndPaymentsListsShowDefaultColumnsAndOpenTheirBillsOnADoubleClick)
{
    auto *receipts = openFromAction<TfbSKB>(QStringLiteral("bXSKBiao"));
    ASSERT_NE(receipts, nullptr);
    EXPECT_EQ(titles(receipts), TfbSKB::DefaultColumns().split(','));
    // Only SK01 is listed; SK02, dated 1 February, is not.
    EXPECT_EQ(dataColumn(receipts, QStringLiteral("收款单号")), QStringList{"SK01"});
    EXPECT_EQ(dataColumn(receipts, QStringLiteral("立帐单据")), QStringList{"CH02"});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    // A double click on row 0 opens the receipt bill form on that row's number.
    clickCell(receipts->Grid1, 0, 1, true);
    auto *receipt = qobject_cast<TfdXSKD *>(FindOpenForm(QStringLiteral("TfdXSKD")));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->BillNumber(), QStringLiteral("SK01"));
    CloseForm(receipt);
    QApplication::processEvents();

    auto *payments = openFromAction<TfbFKB>(QStringLiteral("bCFKBiao"));
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(titles(payments), TfbFKB::DefaultColumns().split(','));
    EXPECT_EQ(Sorted(dataColumn(payments, QStringLiteral("付款单号"))), (QStringList{"FK01", "FK02"}));
    // The totals come from FK01 and FK02 only: cash 200+30 = 230, bank 50.25 from FK01, and the
    // 1.5 discount from FK02. FK03, dated April, is not counted.
    EXPECT_EQ(Money::parse(totalCell(payments, QStringLiteral("现金"))), Money::parse("230"));
    EXPECT_EQ(Money::parse(totalCell(payments, QStringLiteral("银行存款"))), Money::parse("50.25"));
    EXPECT_EQ(Money::parse(totalCell(payments, QStringLiteral("折让"))), Money::parse("1.5"));

    setConditions(payments, [&] { typeInto(payments->cGYS, QStringLiteral("己'厂")); });
    EXPECT_EQ(dataColumn(payments, QStringLiteral("付款单号")), QStringList{"FK02"});
    clickCell(payments->Grid1, 0, 1, true);
    auto *payment = qobject_cast<TfdCFKD *>(FindOpenForm(QStringLiteral("TfdCFKD")));
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->BillNumber(), QStringLiteral("FK02"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(StatementsTest, OpenSalesDocumentsListSingleDocumentDeliveriesAndOnlyEditOpensThem)
{
    // The outstanding amounts are CH02 130−30 = 100, CH06 60−60 = 0 and CH03 40. CH05 (月结立帐) and
    // the February deliveries are not listed.
    auto *form = openFromAction<TfbYSK>(QStringLiteral("bXWJDJ"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(column(form, QStringLiteral("出货单号")), (QStringList{"CH02", "CH06", "CH03"}));
    EXPECT_EQ(Amounts(column(form, QStringLiteral("未收款"))), AmountsOf({"100", "0", "40"}));

    setConditions(form, [&] { typeInto(form->cKH, QStringLiteral("乙'商行")); });
    EXPECT_EQ(column(form, QStringLiteral("出货单号")), QStringList{"CH03"});

    // A double click opens nothing; 修改 asks for the delivery bill, which no module registered.
    clickCell(form->Grid1, 1, 1, true);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    form->aEdit->trigger();
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("没找到此功能模块")});

    // Once TfdXSHD is registered, 修改 opens it, and the info count stays at 1.
    registry.RegisterFormClass<TfdXSHD>();
    form->aEdit->trigger();
    EXPECT_NE(FindOpenForm(QStringLiteral("TfdXSHD")), nullptr);
    EXPECT_EQ(dialogs.infos.size(), 1);
}

TEST_F(StatementsTest, OpenPurchaseDocumentsListOnlyOpenOnesForASupplierAndDoubleClickOpensTheBill)
{
    auto *form = openFromAction<TfbYFK>(QStringLiteral("bCWJDJ"));
    ASSERT_NE(form, nullptr);
    // The unpaid amounts are RK03 100, RK04 80−80 = 0 and RK02 10.
    EXPECT_EQ(column(form, QStringLiteral("入库单号")), (QStringList{"RK03", "RK04", "RK02"}));
    EXPECT_EQ(Amounts(column(form, QStringLiteral("未付款"))), AmountsOf({"100", "0", "10"}));

    setConditions(form, [&] { typeInto(form->cGYS, QStringLiteral("戊工厂")); });
    EXPECT_EQ(column(form, QStringLiteral("入库单号")), QStringList{"RK02"}) << "the fully paid RK04 is left out";

    // Here a double click does look up TfdCSHD; while it is unregistered, the only effect is the
    // info.
    clickCell(form->Grid1, 0, 1, true);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("没找到此功能模块")});
    EXPECT_EQ(FindOpenForm(QStringLiteral("TfdCSHD")), nullptr);

    registry.RegisterFormClass<TfdCSHD>();
    clickCell(form->Grid1, 0, 1, true);
    EXPECT_NE(FindOpenForm(QStringLiteral("TfdCSHD")), nullptr);
    EXPECT_EQ(dialogs.infos.size(), 1);
}
