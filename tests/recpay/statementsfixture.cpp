#include "statementsfixture.h"

#include "baobiaobaseclass.h"
#include "cdgrid.h"
#include "recpaymainform.h"
#include "reportfixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

void StatementsTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    m_oldHome = qgetenv("PAXMOR_HOME");
    qputenv("PAXMOR_HOME", m_home.path().toUtf8());
    BillFormTest::SetUp();
    db.params().setValue(QStringLiteral("systemdate"), QStringLiteral("2026-03-15"));
    db.params().setValue(QStringLiteral("kjday"), QStringLiteral("25"));
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('收款单','SK','0','0','0','3',NULL)"));
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('付款单','FK','0','0','0','3',NULL)"));
    db.exec(QStringLiteral("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1),('美元','USD',7,0),"
                           "('港币','HKD',0.9,0)"));
    db.exec(QStringLiteral("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金'),('工行','银存'),('中行','银存')"));
    db.exec(QStringLiteral("INSERT INTO XSKHB(客户名,客户代码,区域,币种,月结日期,预收款) VALUES"
                           "('甲公司','C01','华东','RMB',20,0),('乙''商行','C02','华南','RMB',NULL,0),"
                           "('丙公司','C03','华东','RMB',0,0)"));
    db.exec(QStringLiteral("INSERT INTO CGGYSB(供应商名,供应商代码,币种,预付款) VALUES('戊工厂','S01','RMB',0),"
                           "('己''厂','S02','RMB',0)"));

    // Deliveries: CH04 before either period, CH01 on the first day of 甲公司's March period.
    addSalesDelivery("CH04", "2026-02-10 09:00:00", "甲公司", "25", "0", "单张立帐", {{"P1", "铰链", "5", "5", "25"}});
    addSalesDelivery("CH01", "2026-02-21 10:00:00", "甲公司", "50", "50", "单张立帐", {{"P1", "铰链", "10", "5", "50"}});
    addSalesDelivery("CH02", "2026-03-05 09:00:00", "甲公司", "130", "30", "单张立帐",
                     {{"P1", "铰链", "20", "5", "100"}, {"P2", "滑轨", "3", "10", "30"}});
    addSalesDelivery("CH05", "2026-03-12 11:00:00", "甲公司", "15", "0", "月结立帐", {{"P2", "滑轨", "1.5", "10", "15"}});
    addSalesDelivery("CH06", "2026-03-14 08:00:00", "丙公司", "60", "60", "单张立帐", {{"P3", "拉手", "6", "10", "60"}});
    addSalesDelivery("CH03", "2026-03-20 08:00:00", "乙'商行", "40", "0", "单张立帐", {{"P2", "滑轨", "4", "10", "40"}});
    db.exec(QStringLiteral("INSERT INTO XSTHB(退货单号,退货时间,客户,币别,原币金额,立帐方式) VALUES"
                           "('XT01','2026-03-06 15:00:00','甲公司','RMB',100,'单张立帐')"));
    db.exec(QStringLiteral("INSERT INTO XSTHB_ITEM(退货单号,出货单号,产品编号,品名规格,单位,数量,单价,金额) VALUES"
                           "('XT01','CH02','P1','铰链','只',5,20,100)"));

    // Receivings: RK01 on the first moment of the company's March period (26 Feb), RK02 after it.
    addPurchaseReceiving("RK01", "2026-02-26 00:00:00", "戊工厂", "250", "0", {{"M1", "钢带", "100", "2.5", "250"}});
    addPurchaseReceiving("RK03", "2026-03-10 10:00:00", "己'厂", "100", "0", {{"M2", "锌锭", "50", "2", "100"}});
    addPurchaseReceiving("RK04", "2026-03-15 10:00:00", "戊工厂", "80", "80", {{"M1", "钢带", "32", "2.5", "80"}});
    addPurchaseReceiving("RK02", "2026-03-26 10:00:00", "戊工厂", "10", "0", {{"M3", "螺丝", "10", "1", "10"}});
    db.exec(QStringLiteral("INSERT INTO CGTHB(退货单号,退货时间,供应商,币别,原币金额,立帐方式) VALUES"
                           "('CT01','2026-03-12 09:00:00','戊工厂','RMB',25,'单张立帐')"));
    db.exec(QStringLiteral("INSERT INTO CGTHB_ITEM(退货单号,入库单号,物料编号,品名规格,单位,数量,单价,金额) VALUES"
                           "('CT01','RK01','M1','钢带','kg',10,2.5,25)"));

    // Receipts and payments.
    db.exec(QStringLiteral("INSERT INTO XSSKB(收款单号,收款时间,客户,现金,现金帐户,银行存款,票据,预收,折让,币种,汇率) VALUES"
                           "('SK01','2026-03-08 10:00:00','甲公司',30,'现金柜',0,0,0,0,'RMB',1),"
                           "('SK02','2026-02-01 10:00:00','丙公司',60,'现金柜',0,0,0,0,'RMB',1)"));
    db.exec(QStringLiteral("INSERT INTO XSSKB_ITEM(收款单号,立帐单据,立帐日期,本次冲销,标) VALUES"
                           "('SK01','CH02','2026-03-05',30,'出货'),('SK02','CH06','2026-03-14',60,'出货')"));
    db.exec(QStringLiteral("INSERT INTO CGFKB(付款单号,付款时间,供应商,现金,现金帐户,银行存款,银行存款帐户,票据,预付,折让,币种,汇率) VALUES"
                           "('FK01','2026-03-09 10:00:00','戊工厂',200,'现金柜',50.25,'工行',0,0,0,'RMB',1),"
                           "('FK02','2026-03-11 10:00:00','己''厂',30,'现金柜',0,NULL,0,0,1.5,'RMB',1),"
                           "('FK03','2026-04-01 10:00:00','戊工厂',999,'现金柜',0,NULL,0,0,0,'RMB',1)"));

    // Balances: two that say something, four that say nothing.
    db.exec(QStringLiteral("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('现金柜','RMB',500),('工行','RMB',1000.55),"
                           "('工行','USD',0),('中行','',5),('','RMB',7),('中行','HKD',NULL)"));

    mainForm = new recpay::TfdMainForm;
}

void StatementsTest::TearDown()
{
    BillFormTest::TearDown();
    delete mainForm;
    mainForm = nullptr;
    if (m_oldHome.isEmpty())
        qunsetenv("PAXMOR_HOME");
    else
        qputenv("PAXMOR_HOME", m_oldHome);
}

void StatementsTest::addSalesDelivery(const QString &number, const QString &time, const QString &customer,
                                      const QString &amount, const QString &settled, const QString &kind,
                                      const QList<QStringList> &lines)
{
    db.exec(QStringLiteral("INSERT INTO XSPTB(出货单号,出货时间,客户,币别,汇率,原币金额,已收款,立帐方式) VALUES(?,?,?,'RMB',1,?,?,?)"),
            {number, time, customer, amount, settled, kind});
    int n = 0;
    for (const QStringList &l : lines)
        db.exec(QStringLiteral("INSERT INTO XSPTB_ITEM(出货单号,订单号,验收单号,产品编号,品名规格,单位,数量,单价,金额) "
                               "VALUES(?,?,?,?,?,'只',?,?,?)"),
                {number, QStringLiteral("SO-") + number, QStringLiteral("YS%1").arg(++n), l[0], l[1], l[2], l[3], l[4]});
}

void StatementsTest::addPurchaseReceiving(const QString &number, const QString &time, const QString &supplier,
                                          const QString &amount, const QString &settled,
                                          const QList<QStringList> &lines)
{
    db.exec(QStringLiteral("INSERT INTO CGKDB(入库单号,入库时间,供应商,币别,汇率,原币金额,已付款,立帐方式) VALUES(?,?,?,'RMB',1,?,?,'单张立帐')"),
            {number, time, supplier, amount, settled});
    for (const QStringList &l : lines)
        db.exec(QStringLiteral("INSERT INTO CGKDB_ITEM(入库单号,订单号,物料编号,品名规格,单位,数量,单价,金额) VALUES(?,?,?,?,'kg',?,?,?)"),
                {number, QStringLiteral("PO-") + number, l[0], l[1], l[2], l[3], l[4]});
}

QWidget *StatementsTest::triggerAction(const QString &action)
{
    auto *a = mainForm->findChild<QAction *>(action);
    if (!a) {
        ADD_FAILURE() << "no action " << action.toStdString();
        return nullptr;
    }
    a->trigger();
    QApplication::processEvents();
    QMdiSubWindow *sub = area.activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void StatementsTest::setConditions(TfbiaoBaseClass *form, const std::function<void()> &step)
{
    WhenModal([form, step](QWidget *) {
        step();
        Click(form->BitBtn1);
    });
    form->aAdvance->trigger();
    QApplication::processEvents();
}

void StatementsTest::clickCell(TCDGrid *grid, int col, int row, bool twice)
{
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
    // A double click is a click followed by the second press, as the mouse delivers it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

QStringList StatementsTest::titles(TfbiaoBaseClass *form) const
{
    QStringList out;
    for (int c = 0; c < form->Grid1->ColCount(); ++c)
        out << form->Grid1->Cells(c, 0);
    return out;
}

QStringList StatementsTest::column(TfbiaoBaseClass *form, const QString &title) const
{
    QStringList out;
    TCDGrid *grid = form->Grid1;
    const int c = int(titles(form).indexOf(title));
    if (c < 0)
        return {QStringLiteral("<no column %1>").arg(title)};
    for (int r = 1; r < grid->RowCount(); ++r)
        out << grid->Cells(c, r);
    return out;
}

QStringList StatementsTest::dataColumn(TfbiaoBaseClass *form, const QString &title) const
{
    QStringList out;
    TCDGrid *grid = form->Grid1;
    const int c = int(titles(form).indexOf(title));
    for (int r = 1; c >= 0 && r < grid->RowCount(); ++r)
        if (!grid->IsTotalRow(r))
            out << grid->Cells(c, r);
    return out;
}

QString StatementsTest::totalCell(TfbiaoBaseClass *form, const QString &title) const
{
    TCDGrid *grid = form->Grid1;
    const int c = int(titles(form).indexOf(title));
    for (int r = 1; c >= 0 && r < grid->RowCount(); ++r)
        if (grid->IsTotalRow(r))
            return grid->Cells(c, r);
    return QStringLiteral("<no total row>");
}
