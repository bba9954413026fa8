/*
 * Seeds the statements fixture. SetUp sets the company closing day kjday to 25 and adds numbering
 * rules, three currencies, three accounts, customers with closing days 20, none and 0, and two
 * suppliers. It then adds deliveries, a sales return, receivings, a purchase return, receipts,
 * payments and six balance rows, of which four are zero, NULL or missing a key. Finally it builds
 * the module's main form, through whose actions the tests open every statement and list. The
 * helpers turn each given string list into one bill line, and the accessors read Grid1 of a report
 * form.
 */
#include "statementsfixture.h"

#include "baobiaobaseclass.h"
#include "recpaymainform.h"
#include "rowbuilders.h"

void StatementsTest::SetUp()
{
    // The base SetUp runs first so that db, the parameters and the module machinery exist before
    // seeding.
    ModuleListsTest::SetUp();
    // kjday 25 makes the supplier statement run from 26 Feb to 25 Mar.
    db.params().setValue(QStringLiteral("kjday"), QStringLiteral("25"));
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('收款单','SK','0','0','0','3',NULL)"));
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('付款单','FK','0','0','0','3',NULL)"));
    db.exec(QStringLiteral("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1),('美元','USD',7,0),"
                           "('港币','HKD',0.9,0)"));
    db.exec(QStringLiteral("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金'),('工行','银存'),('中行','银存')"));
    // 甲公司 closes on the 20th, 乙'商行 has no closing day, and 丙公司 has closing day 0.
    PartnerBuilder(db).customer("甲公司").code("C01").region("华东").currency("RMB").closingDay(20).prepaid(0).insert();
    PartnerBuilder(db).customer("乙'商行").code("C02").region("华南").currency("RMB").prepaid(0).insert();
    PartnerBuilder(db).customer("丙公司").code("C03").region("华东").currency("RMB").closingDay(0).prepaid(0).insert();
    PartnerBuilder(db).supplier("戊工厂").code("S01").currency("RMB").prepaid(0).insert();
    PartnerBuilder(db).supplier("己'厂").code("S02").currency("RMB").prepaid(0).insert();

    // Deliveries: CH04 before either period, CH01 on the first day of 甲公司's March period.
    addSalesDelivery("CH04", "2026-02-10 09:00:00", "甲公司", "25", "0", "单张立帐", {{"P1", "铰链", "5", "5", "25"}});
    addSalesDelivery("CH01", "2026-02-21 10:00:00", "甲公司", "50", "50", "单张立帐", {{"P1", "铰链", "10", "5", "50"}});
    // CH02's two lines (100 + 30) make it appear twice in the statement; 30 of it is settled, so
    // 100 stays open.
    addSalesDelivery("CH02", "2026-03-05 09:00:00", "甲公司", "130", "30", "单张立帐",
                     {{"P1", "铰链", "20", "5", "100"}, {"P2", "滑轨", "3", "10", "30"}});
    // CH05 is settled monthly (月结立帐) instead of by the single-document rule.
    addSalesDelivery("CH05", "2026-03-12 11:00:00", "甲公司", "15", "0", "月结立帐", {{"P2", "滑轨", "1.5", "10", "15"}});
    addSalesDelivery("CH06", "2026-03-14 08:00:00", "丙公司", "60", "60", "单张立帐", {{"P3", "拉手", "6", "10", "60"}});
    addSalesDelivery("CH03", "2026-03-20 08:00:00", "乙'商行", "40", "0", "单张立帐", {{"P2", "滑轨", "4", "10", "40"}});
    // XT01 returns 5 of CH02's P1 at 20, which the customer statement shows as −5 and −100.
    BillBuilder(db, BillKind::SalesReturn).number("XT01").time("2026-03-06 15:00:00").partner("甲公司").currency("RMB")
        .amount(100).settlement("单张立帐")
        .line(BillLine("P1").set("出货单号", "CH02").name("铰链").unit("只").qty(5).price(20).amount(100))
        .insert();

    // Receivings: RK01 on the first moment of the company's March period (26 Feb), RK02 after it.
    addPurchaseReceiving("RK01", "2026-02-26 00:00:00", "戊工厂", "250", "0", {{"M1", "钢带", "100", "2.5", "250"}});
    addPurchaseReceiving("RK03", "2026-03-10 10:00:00", "己'厂", "100", "0", {{"M2", "锌锭", "50", "2", "100"}});
    addPurchaseReceiving("RK04", "2026-03-15 10:00:00", "戊工厂", "80", "80", {{"M1", "钢带", "32", "2.5", "80"}});
    addPurchaseReceiving("RK02", "2026-03-26 10:00:00", "戊工厂", "10", "0", {{"M3", "螺丝", "10", "1", "10"}});
    // CT01 returns 10 kg of RK01's M1 and sets no order number, so its 订单号 cell is empty.
    BillBuilder(db, BillKind::PurchaseReturn).number("CT01").time("2026-03-12 09:00:00").partner("戊工厂").currency("RMB")
        .amount(25).settlement("单张立帐")
        .line(BillLine("M1").set("入库单号", "RK01").name("钢带").unit("kg").qty(10).price(2.5).amount(25))
        .insert();

    // Receipts and payments.
    auto receipt = [this](const QString &number, const QString &time, const QString &customer, int cash,
                          const QString &delivery, const QString &day) {
        // Each receipt is paid wholly in cash to 现金柜 and settles its whole cash amount on one
        // delivery with tag 出货.
        BillBuilder(db, BillKind::Receipt).number(number).time(time).partner(customer).cash(cash, "现金柜").bank(0)
            .set("票据", 0).set("预收", 0).set("折让", 0).currency("RMB", 1)
            .settles(delivery, day, cash, "出货")
            .insert();
    };
    receipt("SK01", "2026-03-08 10:00:00", "甲公司", 30, "CH02", "2026-03-05");
    // SK02 is dated 1 Feb and settles CH06.
    receipt("SK02", "2026-02-01 10:00:00", "丙公司", 60, "CH06", "2026-03-14");
    auto payment = [this](const QString &number, const QString &time, const QString &supplier, int cash,
                          const QString &bank, const QString &account, const QString &discount) {
        // Payments settle no document; FK01 also pays 50.25 through 工行.
        BillBuilder(db, BillKind::Payment).number(number).time(time).partner(supplier).cash(cash, "现金柜")
            .bank(bank, account).set("票据", 0).set("预付", 0).set("折让", discount).currency("RMB", 1)
            .insert();
    };
    payment("FK01", "2026-03-09 10:00:00", "戊工厂", 200, "50.25", "工行", "0");
    payment("FK02", "2026-03-11 10:00:00", "己'厂", 30, "0", {}, "1.5");
    // FK03 falls in April, outside the March lists, so their cash total is 200 + 30 = 230.
    payment("FK03", "2026-04-01 10:00:00", "戊工厂", 999, "0", {}, "0");

    // Balances: two that say something, four that say nothing.
    db.exec(QStringLiteral("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('现金柜','RMB',500),('工行','RMB',1000.55),"
                           "('工行','USD',0),('中行','',5),('','RMB',7),('中行','HKD',NULL)"));

    // The module's main form is built last, after all the data above has been seeded.
    buildModule<recpay::TfdMainForm>();
}

void StatementsTest::addSalesDelivery(const QString &number, const QString &time, const QString &customer,
                                      const QString &amount, const QString &settled, const QString &kind,
                                      const QList<QStringList> &lines)
{
    BillBuilder bill(db, BillKind::SalesDelivery);
    bill.number(number).time(time).partner(customer).currency("RMB", 1).amount(amount).settled(settled).settlement(kind);
    // The counter numbers the acceptance notes YS1, YS2 and so on within each delivery.
    int n = 0;
    for (const QStringList &l : lines)
        bill.line(BillLine(l[0]).set("订单号", "SO-" + number).set("验收单号", QStringLiteral("YS%1").arg(++n)).name(l[1])
                      .unit("只").qty(l[2]).price(l[3]).amount(l[4]));
    bill.insert();
}

void StatementsTest::addPurchaseReceiving(const QString &number, const QString &time, const QString &supplier,
                                          const QString &amount, const QString &settled,
                                          const QList<QStringList> &lines)
{
    BillBuilder bill(db, BillKind::PurchaseReceiving);
    // Receivings are always 单张立帐, and every line gets the order number "PO-" plus the receiving
    // number, for example PO-RK01.
    bill.number(number).time(time).partner(supplier).currency("RMB", 1).amount(amount).settled(settled).settlement("单张立帐");
    for (const QStringList &l : lines)
        bill.line(BillLine(l[0]).set("订单号", "PO-" + number).name(l[1]).unit("kg").qty(l[2]).price(l[3]).amount(l[4]));
    bill.insert();
}

QStringList StatementsTest::titles(TfbiaoBaseClass *form) const { return Titles(form->Grid1); }

QStringList StatementsTest::column(TfbiaoBaseClass *form, const QString &title) const
{
    return Column(form->Grid1, title);
}

QStringList StatementsTest::dataColumn(TfbiaoBaseClass *form, const QString &title) const
{
    return DataColumn(form->Grid1, title);
}

QString StatementsTest::totalCell(TfbiaoBaseClass *form, const QString &title) const
{
    // Only the first total cell of the column is read.
    return FirstTotal(form->Grid1, title);
}
