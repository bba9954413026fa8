/*
 * Builds the shared data for the outsourcing bill tests. SetUp runs BillFormTest's setup, then
 * adds an operator holding the administrator right string, the four bill form classes, a numbering
 * rule per bill kind, one supplier, two warehouses, six materials and stock for two of them.
 * storeOrder adds an order on top of that data. The two input helpers drive widgets the way
 * keyboard entry does and pump events so the form reacts before the test checks it.
 */
#include "outsrcfixture.h"

#include "billformopening.h"
#include "cdbmultigrid.h"
#include "permissions.h"

#include <QApplication>
#include <QTest>

void OutsrcBillTest::SetUp()
{
    // Base setup runs first so the database and registry exist before any row is added.
    BillFormTest::SetUp();
    db.params().setValue(QStringLiteral("username"), QStringLiteral("李强"));
    db.params().setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
    registry.RegisterFormClass<outsrc::TfdWWDD2>();
    registry.RegisterFormClass<outsrc::TfdWWRKD>();
    registry.RegisterFormClass<outsrc::TfdWWLLD>();
    registry.RegisterFormClass<outsrc::TfdWWTLD>();
    // Each pair is a bill name and its number prefix; the other DJBHRULE columns are the same
    // literals for every kind.
    for (const auto &[bill, prefix] : {std::pair{"外发订单", "WD"}, {"外发领料单", "WL"}, {"外发退料单", "WT"}, {"外发入库单", "WR"}})
        db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES(?,?,'0','0','0','4','')"),
                {QString::fromUtf8(bill), QString::fromUtf8(prefix)});
    PartnerBuilder(db).supplier("宏发电镀厂").code("G01").contact("周生").phone("0769-1").currency("RMB").insert();
    db.exec(QStringLiteral("INSERT INTO CKMCB(仓库名称,仓管) VALUES('原材料仓','张伟')"));
    db.exec(QStringLiteral("INSERT INTO CKMCB(仓库名称,仓管) VALUES('成品仓','陈静')"));
    const char *materials[][3] = {{"M1", "不锈钢带", "原材料"}, {"M2", "螺丝", "原材料"}, {"P1", "铰链", "成品"},
                                  {"S1", "冲压片", "半成品"}, {"XN", "钢珠组件", "虚拟件"}, {"R1", "钢珠", "原材料"}};
    for (const auto &m : materials)
        MaterialBuilder(db, QString::fromUtf8(m[0])).name(QString::fromUtf8(m[1])).type(QString::fromUtf8(m[2])).unit("个").cost(2.5).insert();
    // Only M1 and M2 get stock, 100 and 8 in 原材料仓; the other materials have no KCB row.
    db.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES('原材料仓','M1',100)"));
    db.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES('原材料仓','M2',8)"));
}

void OutsrcBillTest::storeOrder()
{
    // M1 has 4 still to issue (10 − 6), M2 all 50, and P1 40 still to deliver (100 − 60).
    BillBuilder(db, BillKind::OutsrcOrder).number("WD1").day(QDate::currentDate()).partner("宏发电镀厂").set("修改版次", 0)
        .materialLine(BillLine("M1").name("不锈钢带").unit("个").qty(10).set("已发数", 6))
        .materialLine(BillLine("M2").name("螺丝").unit("个").qty(50).set("已发数", 0))
        .line(BillLine("P1").name("铰链").unit("个").qty(100).set("已交数", 60))
        .insert();
}

void OutsrcBillTest::typeGridCell(TfdCustomBaseClass *form, TCDBCustomGrid *grid, int column, int row, const QString &text)
{
    bringToFront(form);
    // Callers give a one-based row and TypeIntoCell takes it zero-based, so row 1 becomes index 0.
    TypeIntoCell(grid, row - 1, column, text);
}

void OutsrcBillTest::choose(QWidget *combo, const QString &text)
{
    typeInto(combo, text);
    // Return goes to whatever holds focus after typing, which may be an editor the combo opened
    // rather than the combo itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}
