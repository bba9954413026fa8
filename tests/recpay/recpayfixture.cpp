/*
 * Test fixture for the receipt and payment bills. SetUp seeds the bill-numbering rows, two
 * currencies, a cash and a bank account, partners and one bank balance. The helpers then open
 * either bill form by its class name and insert open deliveries, sales returns and receivings.
 * They also type the partner, cash amount and account into a form, read the grid back as
 * "number=amount" strings, and check each delivery's settled amount against the stored receipt
 * lines. Both open helpers flush the event queue before they return the form.
 */
#include "recpayfixture.h"

#include "billformopening.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "rowbuilders.h"

#include <QApplication>
#include <QSqlQuery>

void RecPayTest::SetUp()
{
    // The base SetUp runs first so that db and registry are ready before the registrations and
    // inserts below.
    BillFormTest::SetUp();
    registry.RegisterFormClass<recpay::TfdXSKD>();
    registry.RegisterFormClass<recpay::TfdCFKD>();
    // One numbering-rule row for each bill kind, keyed by the bill's name, gives receipts the SK
    // prefix and payments the FK prefix.
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('收款单','SK','0','0','0','3',NULL)"));
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('付款单','FK','0','0','0','3',NULL)"));
    // RMB is the home currency at rate 1; USD is a foreign currency at rate 7.
    db.exec(QStringLiteral("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1),('美元','USD',7,0)"));
    db.exec(QStringLiteral("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金'),('工行','银存')"));
    // Prepayments of 0 here, NULL for 丙公司 and 20 for 丁公司 cover the zero, missing and non-zero
    // cases; the quotes in 乙'商行 and 己'厂 exercise quoting in SQL.
    PartnerBuilder(db).customer("甲公司").code("C01").currency("RMB").prepaid(0).insert();
    PartnerBuilder(db).customer("乙'商行").code("C02").currency("RMB").prepaid(0).insert();
    PartnerBuilder(db).customer("丙公司").code("C03").currency("RMB").prepaid(QVariant()).insert();
    PartnerBuilder(db).customer("丁公司").code("C04").currency("RMB").prepaid(20).insert();
    PartnerBuilder(db).supplier("戊工厂").code("S01").currency("RMB").prepaid(0).insert();
    PartnerBuilder(db).supplier("己'厂").code("S02").currency("RMB").prepaid(30).insert();
    // Only 工行 in RMB starts with a balance (1000); 现金柜 has no ZHJEB row at all.
    db.exec(QStringLiteral("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('工行','RMB',1000)"));
}

recpay::TfdXSKD *RecPayTest::openReceipt(const QString &number)
{
    auto *form = qobject_cast<recpay::TfdXSKD *>(OpenBillFormByName(QStringLiteral("TfdXSKD"), number));
    // Events are processed so that queued work started by opening the form has run before the
    // caller looks at it.
    QApplication::processEvents();
    return form;
}

recpay::TfdCFKD *RecPayTest::openPayment(const QString &number)
{
    auto *form = qobject_cast<recpay::TfdCFKD *>(OpenBillFormByName(QStringLiteral("TfdCFKD"), number));
    QApplication::processEvents();
    return form;
}

void RecPayTest::addDocument(const QString &table, const QString &key, const QString &dateField,
                             const QString &partnerField, const QString &settledField, const QString &number,
                             const QString &date, const QString &partner, const QString &amount,
                             const QString &settled, const QString &currency, const QString &rate)
{
    // Table and column names can't be bound, so they are spliced in with arg; the values are
    // bound, so quoted partner names pass intact. The date gets a midnight time, and the
    // settlement kind is always 单张立帐.
    db.exec(QStringLiteral("INSERT INTO %1(%2,%3,%4,原币金额,%5,币别,汇率,立帐方式) VALUES(?,?,?,?,?,?,?,'单张立帐')")
                .arg(table, key, dateField, partnerField, settledField),
            {number, date + QStringLiteral(" 00:00:00"), partner, amount, settled, currency, rate});
}

void RecPayTest::addDelivery(const QString &number, const QString &date, const QString &customer,
                             const QString &amount, const QString &settled)
{
    // A delivery is a row in XSPTB, keyed by 出货单号 and settled through 已收款.
    addDocument(QStringLiteral("XSPTB"), QStringLiteral("出货单号"), QStringLiteral("出货时间"), QStringLiteral("客户"),
                QStringLiteral("已收款"), number, date, customer, amount, settled);
}

void RecPayTest::addSalesReturn(const QString &number, const QString &date, const QString &customer,
                                const QString &amount, const QString &refunded)
{
    addDocument(QStringLiteral("XSTHB"), QStringLiteral("退货单号"), QStringLiteral("退货时间"), QStringLiteral("客户"),
                QStringLiteral("已退款"), number, date, customer, amount, refunded);
}

void RecPayTest::addReceiving(const QString &number, const QString &date, const QString &supplier,
                              const QString &amount, const QString &settled)
{
    addDocument(QStringLiteral("CGKDB"), QStringLiteral("入库单号"), QStringLiteral("入库时间"), QStringLiteral("供应商"),
                QStringLiteral("已付款"), number, date, supplier, amount, settled);
}

void RecPayTest::fillCash(recpay::TfdRecPayBill *form, const QString &partner, const QString &cash,
                          const QString &account)
{
    typeInto(form->cKH, partner);
    typeInto(form->edtXJ, cash);
    // An empty account leaves the account box as the form set it.
    if (!account.isEmpty())
        typeInto(form->cbxXJZH, account);
}

QStringList RecPayTest::lines(recpay::TfdRecPayBill *form)
{
    QStringList out;
    // Row 0 is skipped and the loop stops before EntryRow, so the entry row is never reported.
    for (int r = 1; r < form->Grid1->EntryRow(); ++r)
        out << form->Grid1->GetCells(form->colDoc, r) + QLatin1Char('=')
                   + Money::parse(form->Grid1->GetCells(form->colThis, r)).toString();
    return out;
}

void RecPayTest::expectDeliveriesMatchReceipts()
{
    QSqlQuery q(db.db());
    // The subquery sums 本次冲销 over the receipt lines whose 立帐单据 is this delivery and whose 标 is 出货.
    // COALESCE turns "no lines" into 0, so an untouched delivery with 已收款 0 passes.
    q.exec(QStringLiteral("SELECT 出货单号, 已收款, (SELECT COALESCE(SUM(本次冲销),0) FROM XSSKB_ITEM i WHERE"
                          " i.立帐单据=d.出货单号 AND i.标='出货') FROM XSPTB d"));
    while (q.next())
        EXPECT_EQ(Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2))) << q.value(0).toString().toStdString();
}
