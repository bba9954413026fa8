#include "outsrclistsfixture.h"

#include "baobiaobaseclass.h"
#include "cdgrid.h"
#include "outsrcmainform.h"
#include "reportfixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

void OutsrcListsTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    m_oldHome = qgetenv("PAXMOR_HOME");
    qputenv("PAXMOR_HOME", m_home.path().toUtf8());
    BillFormTest::SetUp();
    db.params().setValue(QStringLiteral("systemdate"), QStringLiteral("2026-03-15"));
    db.exec(QStringLiteral("INSERT INTO CGGYSB(供应商名,供应商代码,币种,预付款) VALUES('甲加工厂','S01','RMB',0),"
                           "('乙''厂','S02','RMB',0)"));
    db.exec(QStringLiteral("INSERT INTO SPMCB(物料编号,品名规格,类型,计量单位) VALUES"
                           "('P1','铰链','成品','只'),('M1','钢带','原材料','kg'),('M2','铆钉','原材料','只'),"
                           "('X1','包装袋','原材料','只'),('T1','冲压模具','工具','套'),('T2','检具','工具','件')"));
    // P1 by default: 2 kg of strip and a quarter rivet per piece; by B2: 3 kg.
    db.exec(QStringLiteral("INSERT INTO BOMDB(编号,产品编号,默认使用) VALUES('B1','P1',1),('B2','P1',0)"));
    db.exec(QStringLiteral("INSERT INTO BOMDB_ITEM(编号,子件编号,用量,基数) VALUES('B1','M1',2,1),('B1','M2',1,4),"
                           "('B2','M1',3,1)"));

    // WD01: 10 pieces by B1, 4 received so far (open).
    db.exec(QStringLiteral("INSERT INTO WWDDB(订单号,下单时间,加工厂商) VALUES('WD01','2026-03-02 00:00:00','甲加工厂'),"
                           "('WD02','2026-03-03 00:00:00','乙''厂')"));
    db.exec(QStringLiteral("INSERT INTO WWDDB_ITEM(订单号,物料编号,品名规格,单位,数量,单价,BOM,已交数) VALUES"
                           "('WD01','P1','铰链','只',10,1.5,'B1',4),('WD02','P1','铰链','只',5,2,'B2',5)"));
    db.exec(QStringLiteral("INSERT INTO WWDDB_YLB(订单号,物料编号,品名规格,单位,数量,已发数) VALUES"
                           "('WD01','M1','钢带','kg',20,18.5),('WD01','M2','铆钉','只',2.5,3),"
                           "('WD02','M1','钢带','kg',15,16)"));
    // Two equal lines of one issue are two movements.
    addIssue("WL01", "2026-03-03 09:00:00", "甲加工厂", "WD01",
             {{"M1", "钢带", "kg", "5"}, {"M1", "钢带", "kg", "5"}, {"M2", "铆钉", "只", "3"},
              {"X1", "包装袋", "只", "5"}, {"T1", "冲压模具", "套", "2"}});
    addIssue("WL02", "2026-03-04 09:00:00", "甲加工厂", "WD01", {{"M1", "钢带", "kg", "10.5"}});
    addIssue("WL03", "2026-03-04 10:00:00", "乙'厂", "WD02", {{"M1", "钢带", "kg", "16"}, {"T2", "检具", "件", "1"}});
    addIssue("WL00", "2026-02-20 10:00:00", "甲加工厂", "", {{"T1", "冲压模具", "套", "1"}});
    addReturn("WT01", "2026-03-10 15:00:00", "甲加工厂", "WD01", {{"M1", "钢带", "kg", "1.5"}, {"T1", "冲压模具", "套", "1"}});
    addReturn("WT02", "2026-04-02 15:00:00", "乙'厂", "WD02", {{"T2", "检具", "件", "1"}});
    addReceipt("WR01", "2026-03-10 16:00:00", "甲加工厂", "WD01", {{"P1", "铰链", "只", "4"}});
    addReceipt("WR02", "2026-03-12 16:00:00", "乙'厂", "WD02", {{"P1", "铰链", "只", "5"}});
    db.exec(QStringLiteral("INSERT INTO WWJNB(检验单号,检验时间,厂商,外发订单号,检验员) VALUES"
                           "('WJ01','2026-03-10 16:00:00','甲加工厂','WD01','杨帆')"));
    db.exec(QStringLiteral("INSERT INTO WWJNB_ITEM(检验单号,物料编号,品名规格,单位,总数量,抽检数量,品质问题,退回数量) VALUES"
                           "('WJ01','P1','铰链','只',4,2,'合格',0)"));

    mainForm = new outsrc::TfdMainForm;
}

void OutsrcListsTest::TearDown()
{
    BillFormTest::TearDown();
    delete mainForm;
    mainForm = nullptr;
    if (m_oldHome.isEmpty())
        qunsetenv("PAXMOR_HOME");
    else
        qputenv("PAXMOR_HOME", m_oldHome);
}

namespace {

void AddBill(TestDatabase &db, const QString &head, const QString &lines, const QString &key, const QString &time,
             const QString &number, const QString &when, const QString &firm, const QString &order,
             const QList<QStringList> &items)
{
    db.exec(QStringLiteral("INSERT INTO %1(%2,%3,厂商,外发订单号) VALUES(?,?,?,?)").arg(head, key, time),
            {number, when, firm, order});
    for (const QStringList &l : items)
        db.exec(QStringLiteral("INSERT INTO %1(%2,物料编号,品名规格,单位,数量) VALUES(?,?,?,?,?)").arg(lines, key),
                {number, l[0], l[1], l[2], l[3]});
}

} // namespace

void OutsrcListsTest::addIssue(const QString &number, const QString &time, const QString &firm, const QString &order,
                               const QList<QStringList> &lines)
{
    AddBill(db, "WWLLB", "WWLLB_ITEM", "领料单号", "领料时间", number, time, firm, order, lines);
}

void OutsrcListsTest::addReturn(const QString &number, const QString &time, const QString &firm, const QString &order,
                                const QList<QStringList> &lines)
{
    AddBill(db, "WWTLB", "WWTLB_ITEM", "退料单号", "退料时间", number, time, firm, order, lines);
}

void OutsrcListsTest::addReceipt(const QString &number, const QString &time, const QString &firm,
                                 const QString &order, const QList<QStringList> &lines)
{
    AddBill(db, "WWRKB", "WWRKB_ITEM", "入库单号", "入库时间", number, time, firm, order, lines);
}

QWidget *OutsrcListsTest::triggerAction(const QString &action)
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

void OutsrcListsTest::setConditions(TfbiaoBaseClass *form, const std::function<void()> &step)
{
    WhenModal([form, step](QWidget *) {
        step();
        Click(form->BitBtn1);
    });
    form->aAdvance->trigger();
    QApplication::processEvents();
}

void OutsrcListsTest::clickCell(TCDGrid *grid, int col, int row, bool twice)
{
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void OutsrcListsTest::clickHeader(TCDGrid *grid, const QString &title)
{
    QHeaderView *header = grid->horizontalHeader();
    const int col = ColumnOf(grid, title);
    // Sorting answers a click near the left edge of the title.
    const QPoint at(header->sectionViewportPosition(col) + 12, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

int ColumnOf(const TCDGrid *grid, const QString &title)
{
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Cells(c, 0) == title)
            return c;
    return -1;
}

QStringList Column(const TCDGrid *grid, const QString &title)
{
    const int c = ColumnOf(grid, title);
    if (c < 0)
        return {QStringLiteral("<no column %1>").arg(title)};
    QStringList out;
    for (int r = 1; r < grid->RowCount(); ++r)
        out << grid->Cells(c, r);
    return out;
}

QStringList DataColumn(const TCDGrid *grid, const QString &title)
{
    const int c = ColumnOf(grid, title);
    if (c < 0)
        return {QStringLiteral("<no column %1>").arg(title)};
    QStringList out;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (!grid->IsTotalRow(r))
            out << grid->Cells(c, r);
    return out;
}

QString LastTotal(const TCDGrid *grid, const QString &title)
{
    const int c = ColumnOf(grid, title);
    const int last = grid->RowCount() - 1;
    if (c < 0 || last < 1 || !grid->IsTotalRow(last))
        return QStringLiteral("<no total row>");
    return grid->Cells(c, last);
}
