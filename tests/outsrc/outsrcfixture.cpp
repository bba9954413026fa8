#include "outsrcfixture.h"

#include "billformopening.h"
#include "cdbmultigrid.h"
#include "permissions.h"

#include <QApplication>
#include <QTest>

void OutsrcBillTest::SetUp()
{
    BillFormTest::SetUp();
    db.params().setValue(QStringLiteral("username"), QStringLiteral("李强"));
    db.params().setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
    registry.RegisterFormClass<outsrc::TfdWWDD2>();
    registry.RegisterFormClass<outsrc::TfdWWRKD>();
    registry.RegisterFormClass<outsrc::TfdWWLLD>();
    registry.RegisterFormClass<outsrc::TfdWWTLD>();
    for (const auto &[bill, prefix] : {std::pair{"外发订单", "WD"}, {"外发领料单", "WL"}, {"外发退料单", "WT"}, {"外发入库单", "WR"}})
        db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES(?,?,'0','0','0','4','')"),
                {QString::fromUtf8(bill), QString::fromUtf8(prefix)});
    db.exec(QStringLiteral("INSERT INTO CGGYSB(供应商名,供应商代码,联系人,电话,币种) VALUES('宏发电镀厂','G01','周生','0769-1','RMB')"));
    db.exec(QStringLiteral("INSERT INTO CKMCB(仓库名称,仓管) VALUES('原材料仓','张伟')"));
    db.exec(QStringLiteral("INSERT INTO CKMCB(仓库名称,仓管) VALUES('成品仓','陈静')"));
    const char *materials[][3] = {{"M1", "不锈钢带", "原材料"}, {"M2", "螺丝", "原材料"}, {"P1", "铰链", "成品"},
                                  {"S1", "冲压片", "半成品"}, {"XN", "钢珠组件", "虚拟件"}, {"R1", "钢珠", "原材料"}};
    for (const auto &m : materials)
        db.exec(QStringLiteral("INSERT INTO SPMCB(物料编号,品名规格,类型,计量单位,成本价) VALUES(?,?,?,'个',2.5)"),
                {QString::fromUtf8(m[0]), QString::fromUtf8(m[1]), QString::fromUtf8(m[2])});
    db.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES('原材料仓','M1',100)"));
    db.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES('原材料仓','M2',8)"));
}

void OutsrcBillTest::storeOrder()
{
    db.exec(QStringLiteral("INSERT INTO WWDDB(订单号,下单时间,加工厂商,修改版次) VALUES('WD1',?,'宏发电镀厂',0)"),
            {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    db.exec(QStringLiteral("INSERT INTO WWDDB_YLB(订单号,物料编号,品名规格,单位,数量,已发数) VALUES('WD1','M1','不锈钢带','个',10,6)"));
    db.exec(QStringLiteral("INSERT INTO WWDDB_YLB(订单号,物料编号,品名规格,单位,数量,已发数) VALUES('WD1','M2','螺丝','个',50,0)"));
    db.exec(QStringLiteral("INSERT INTO WWDDB_ITEM(订单号,物料编号,品名规格,单位,数量,已交数) VALUES('WD1','P1','铰链','个',100,60)"));
}

void OutsrcBillTest::typeGridCell(TfdCustomBaseClass *form, TCDBCustomGrid *grid, int column, int row, const QString &text)
{
    bringToFront(form);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    TypeText(grid, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

void OutsrcBillTest::choose(QWidget *combo, const QString &text)
{
    typeInto(combo, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}
