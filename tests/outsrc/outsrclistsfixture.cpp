/*
 * Seeds the data the outsourcing list tests read: two processing firms, one with a quote in its
 * name, six materials including two tools, two BOMs for P1, two orders, and issue, return, receipt
 * and inspection bills spread from February to April. The module's main form is built last, so
 * forms opened from its actions find every row. The three add helpers all go through AddBill and
 * differ only in the bill kind they pass.
 */
#include "outsrclistsfixture.h"

#include "outsrcmainform.h"
#include "rowbuilders.h"

void OutsrcListsTest::SetUp()
{
    // The base setup runs first so the database exists before any row is added.
    ModuleListsTest::SetUp();
    PartnerBuilder(db).supplier("甲加工厂").code("S01").currency("RMB").prepaid(0).insert();
    // The quote in this firm's name tests how the lists quote filter values.
    PartnerBuilder(db).supplier("乙'厂").code("S02").currency("RMB").prepaid(0).insert();
    struct Material { const char *code, *name, *type, *unit; };
    const Material materials[] = {{"P1", "铰链", "成品", "只"},     {"M1", "钢带", "原材料", "kg"},
                                  {"M2", "铆钉", "原材料", "只"},   {"X1", "包装袋", "原材料", "只"},
                                  {"T1", "冲压模具", "工具", "套"}, {"T2", "检具", "工具", "件"}};
    for (const Material &m : materials)
        MaterialBuilder(db, m.code).name(m.name).type(m.type).unit(m.unit).insert();
    // P1 by default: 2 kg of strip and a quarter rivet per piece; by B2: 3 kg.
    BomBuilder(db, "P1").number("B1").preferred().line("M1", 2, 1).line("M2", 1, 4).insert();
    // B2 is not preferred, so only an order that names it, as WD02 does, uses 3 kg a piece.
    BomBuilder(db, "P1").number("B2").line("M1", 3, 1).insert();

    // WD01: 10 pieces by B1, 4 received so far (open).
    BillBuilder(db, BillKind::OutsrcOrder).number("WD01").time("2026-03-02 00:00:00").partner("甲加工厂")
        .line(BillLine("P1").name("铰链").unit("只").qty(10).price(1.5).set("BOM", "B1").set("已交数", 4))
        .materialLine(BillLine("M1").name("钢带").unit("kg").qty(20).set("已发数", 18.5))
        .materialLine(BillLine("M2").name("铆钉").unit("只").qty(2.5).set("已发数", 3))
        .insert();
    // WD02 has 5 pieces by B2, all received, with 16 kg issued against 15 required.
    BillBuilder(db, BillKind::OutsrcOrder).number("WD02").time("2026-03-03 00:00:00").partner("乙'厂")
        .line(BillLine("P1").name("铰链").unit("只").qty(5).price(2).set("BOM", "B2").set("已交数", 5))
        .materialLine(BillLine("M1").name("钢带").unit("kg").qty(15).set("已发数", 16))
        .insert();
    // Two equal lines of one issue are two movements.
    addIssue("WL01", "2026-03-03 09:00:00", "甲加工厂", "WD01",
             {{"M1", "钢带", "kg", "5"}, {"M1", "钢带", "kg", "5"}, {"M2", "铆钉", "只", "3"},
              {"X1", "包装袋", "只", "5"}, {"T1", "冲压模具", "套", "2"}});
    addIssue("WL02", "2026-03-04 09:00:00", "甲加工厂", "WD01", {{"M1", "钢带", "kg", "10.5"}});
    addIssue("WL03", "2026-03-04 10:00:00", "乙'厂", "WD02", {{"M1", "钢带", "kg", "16"}, {"T2", "检具", "件", "1"}});
    // WL00 falls in February and has no order, so it sits outside the March range and belongs to
    // no order.
    addIssue("WL00", "2026-02-20 10:00:00", "甲加工厂", "", {{"T1", "冲压模具", "套", "1"}});
    addReturn("WT01", "2026-03-10 15:00:00", "甲加工厂", "WD01", {{"M1", "钢带", "kg", "1.5"}, {"T1", "冲压模具", "套", "1"}});
    // WT02 falls in April, outside the default month.
    addReturn("WT02", "2026-04-02 15:00:00", "乙'厂", "WD02", {{"T2", "检具", "件", "1"}});
    addReceipt("WR01", "2026-03-10 16:00:00", "甲加工厂", "WD01", {{"P1", "铰链", "只", "4"}});
    addReceipt("WR02", "2026-03-12 16:00:00", "乙'厂", "WD02", {{"P1", "铰链", "只", "5"}});
    // The inspection of WD01's receipt: 4 pieces in total, 2 sampled, passed, none returned.
    BillBuilder(db, BillKind::OutsrcInspection).number("WJ01").time("2026-03-10 16:00:00").partner("甲加工厂").order("WD01")
        .set("检验员", "杨帆")
        .line(BillLine("P1").name("铰链").unit("只").set("总数量", 4).set("抽检数量", 2).set("品质问题", "合格").set("退回数量", 0))
        .insert();

    // Built after all rows, so forms opened from the module's actions see them.
    buildModule<outsrc::TfdMainForm>();
}

namespace {

void AddBill(TestDatabase &db, BillKind kind, const QString &number, const QString &when, const QString &firm,
             const QString &order, const QList<QStringList> &items)
{
    // Each item is read by index as code, name, unit and quantity text, so each needs at least
    // four entries.
    BillBuilder bill(db, kind);
    bill.number(number).time(when).partner(firm).order(order);
    for (const QStringList &l : items)
        bill.line(BillLine(l[0]).name(l[1]).unit(l[2]).qty(l[3]));
    bill.insert();
}

} // namespace

void OutsrcListsTest::addIssue(const QString &number, const QString &time, const QString &firm, const QString &order,
                               const QList<QStringList> &lines)
{
    AddBill(db, BillKind::OutsrcIssue, number, time, firm, order, lines);
}

void OutsrcListsTest::addReturn(const QString &number, const QString &time, const QString &firm, const QString &order,
                                const QList<QStringList> &lines)
{
    AddBill(db, BillKind::OutsrcReturn, number, time, firm, order, lines);
}

void OutsrcListsTest::addReceipt(const QString &number, const QString &time, const QString &firm,
                                 const QString &order, const QList<QStringList> &lines)
{
    AddBill(db, BillKind::OutsrcReceipt, number, time, firm, order, lines);
}
