// The outsourcing module against bare SQL on the same data in the same run. Each product
// benchmark reports "ratio" = its time per iteration divided by the baseline's, measured just
// before.
#include "benchsupport.h"
#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "explodebom.h"
#include "weiwaidindan2.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Set by the bare recursive query and read by the ExplodeBom benchmark for its ratio. Benchmarks
// run in the order they are registered, so the baseline is measured first. If a filter leaves the
// baseline out, this value stays 0.
double g_explodeBaselineNs = 0;
double g_saveBaselineNs = 0;

// Number of top-level products. OrderItems makes one order line for each of them, and bomDb gives
// each of them one BOM of ten lines.
constexpr int kProducts = 200;

// Three levels of BOMs, 10 000 component rows: 200 products of 10 sub-assemblies each (from 400),
// 400 sub-assemblies of 10 parts each (from 1 600), 400 of those parts of 10 raw materials each
// (from 1 000); the other parts have no BOM and stay as they are.
BenchDatabase &bomDb()
{
    // Built on the first call only. The pointer is a function-local static that is never deleted,
    // so the database lives until the process ends. All 10 000 component rows are inserted inside
    // one transaction.
    static BenchDatabase *b = [] {
        auto *d = new BenchDatabase(QStringLiteral("bench-bom"));
        QSqlQuery q(d->db);
        d->db.transaction();
        QSqlQuery head(d->db), line(d->db);
        head.prepare(QStringLiteral("INSERT INTO BOMDB(编号,产品编号,默认使用) VALUES(?,?,1)"));
        line.prepare(QStringLiteral("INSERT INTO BOMDB_ITEM(编号,子件编号,用量,基数) VALUES(?,?,?,?)"));
        int rows = 0;
        auto bom = [&](const QString &product, const QString &prefix, int pick, int range) {
            const QString number = QStringLiteral("B-") + product;
            head.addBindValue(number);
            head.addBindValue(product);
            head.exec();
            for (int i = 0; i < 10; ++i) {
                line.addBindValue(number);
                line.addBindValue(prefix + QString::number((pick * 7 + i * 13) % range));
                line.addBindValue(0.5 + (i % 4) * 0.25);
                line.addBindValue(i % 3 == 0 ? 4.0 : 1.0);
                line.exec();
                ++rows;
            }
        };
        for (int p = 0; p < kProducts; ++p)
            bom(QStringLiteral("P%1").arg(p), QStringLiteral("S"), p, 400);
        for (int s = 0; s < 400; ++s)
            bom(QStringLiteral("S%1").arg(s), QStringLiteral("T"), s, 1600);
        for (int t = 0; t < 400; ++t)
            bom(QStringLiteral("T%1").arg(t), QStringLiteral("R"), t, 1000);
        d->db.commit();
        // 200 + 400 + 400 BOMs of ten lines each must give exactly 10 000 rows. Any other count
        // stops the process.
        if (rows != 10000)
            qFatal("BOM rows: %d", rows);
        return d;
    }();
    return *b;
}

// Each product is ordered in whole units from 10 to 16, scaled by Money::Scale. For example, P9
// gets 10 + 9 % 7 = 12 units.
QList<outsrc::BomItem> OrderItems()
{
    QList<outsrc::BomItem> items;
    for (int p = 0; p < kProducts; ++p) {
        outsrc::BomItem item;
        item.code = QStringLiteral("P%1").arg(p);
        item.quantity = Money::fromUnits(qint64(10 + p % 7) * Money::Scale);
        items.append(item);
    }
    return items;
}

// One recursive statement: the three levels expanded, leaves summed per material.
void BM_Explode200x3_BareRecursiveSql(benchmark::State &state)
{
    BenchDatabase &b = bomDb();
    QStringList values;
    for (const outsrc::BomItem &i : OrderItems())
        values << QStringLiteral("('%1',%2)").arg(i.code, i.quantity.toString());
    // O seeds level 0 with the order lines. Each recursive step joins a code to its BOM and
    // multiplies the quantity by 用量 over 基数, using 1 when 基数 is null. For example, 12 units
    // through a line with usage 1.0 and base 4 give 3. The condition lvl<3 stops after three
    // expansions. The outer filter keeps level-3 rows and lower-level codes that have no BOM, then
    // sums them per code.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE O(c,q) AS (VALUES %1), L(code,qty,lvl) AS (SELECT c,q,0 FROM O "
        "UNION ALL SELECT I.子件编号, L.qty*I.用量/COALESCE(I.基数,1), L.lvl+1 FROM L JOIN BOMDB B ON B.产品编号=L.code "
        "JOIN BOMDB_ITEM I ON I.编号=B.编号 WHERE L.lvl<3) "
        "SELECT code, SUM(qty) FROM L WHERE lvl=3 OR (lvl<3 AND NOT EXISTS (SELECT 1 FROM BOMDB B WHERE B.产品编号=L.code)) "
        "GROUP BY code").arg(values.join(QLatin1Char(',')));
    int materials = 0;
    // The clock starts before the loop, so each iteration's time covers executing the query and
    // stepping through every result row.
    const auto start = BenchClock::now();
    for (auto _ : state) {
        QSqlQuery q(b.db);
        // A failed statement marks the benchmark as skipped, but the loop still steps through
        // whatever rows the query holds.
        if (!q.exec(sql))
            state.SkipWithError(qPrintable(q.lastError().text()));
        // Reset on every pass, so the counter reports the number of grouped materials from the
        // last iteration only.
        materials = 0;
        while (q.next())
            ++materials;
    }
    g_explodeBaselineNs = NsPerIteration(start, state);
    state.counters["materials"] = materials;
}

void BM_Explode200x3_ExplodeBom(benchmark::State &state)
{
    BenchDatabase &b = bomDb();
    const QList<outsrc::BomItem> items = OrderItems();
    int materials = 0;
    const auto start = BenchClock::now();
    for (auto _ : state) {
        // A depth of 3 matches the lvl<3 limit of the bare query, so both expand the same three
        // levels.
        const outsrc::BomExplosion r = outsrc::ExplodeBom(*b.pool, items, 3);
        materials = int(r.items.size());
    }
    const double ns = NsPerIteration(start, state);
    state.counters["materials"] = materials;
    // The ratio divides this benchmark's time per iteration by the baseline measured just before
    // it.
    ReportRatio(state, ns, g_explodeBaselineNs);
}

constexpr int kProductLines = 200;
constexpr int kMaterialLines = 400;

BenchDatabase &orderDb()
{
    // Built once, like bomDb. It holds one supplier row, whose name the form benchmark types in,
    // plus the session parameters the form reads.
    static BenchDatabase *b = [] {
        auto *d = new BenchDatabase(QStringLiteral("bench-order"));
        QSqlQuery q(d->db);
        q.exec(QStringLiteral("INSERT INTO CGGYSB(供应商名,供应商代码) VALUES('宏发电镀厂','G01')"));
        d->params.setValue(QStringLiteral("username"), QStringLiteral("李强"));
        // The permission parameter is a 600-character string of one repeated character.
        d->params.setValue(QStringLiteral("quanxian"), QString(600, QChar(63)));
        return d;
    }();
    return *b;
}

void BM_SaveOrder200x400_BareSql(benchmark::State &state)
{
    BenchDatabase &b = orderDb();
    // Only the span between start and stop is counted, so formatting the order number stays
    // outside the measured time.
    Stopwatch saving;
    int serial = 0;
    for (auto _ : state) {
        // The serial gives each iteration a distinct order number, so rows from different
        // iterations never share a key value.
        const QString number = QStringLiteral("BARE%1").arg(++serial);
        saving.start();
        b.db.transaction();
        QSqlQuery q(b.db);
        q.prepare(QStringLiteral("INSERT INTO WWDDB(订单号,下单时间,加工厂商,制单) VALUES(?,?,?,?)"));
        q.addBindValue(number);
        q.addBindValue(QStringLiteral("2026-12-01 00:00:00"));
        q.addBindValue(QStringLiteral("宏发电镀厂"));
        q.addBindValue(QStringLiteral("李强"));
        q.exec();
        // 已交数 is a literal 0. One prepared statement serves all 200 rows. addBindValue appends
        // values in placeholder order, so the initializer list must follow the column list.
        q.prepare(QStringLiteral("INSERT INTO WWDDB_ITEM(订单号,物料编号,品名规格,单位,数量,单价,交货时间,BOM,已交数) "
                                 "VALUES(?,?,?,?,?,?,?,?,0)"));
        for (int i = 1; i <= kProductLines; ++i) {
            for (const QVariant &v : {QVariant(number), QVariant(QStringLiteral("P%1").arg(i)), QVariant(QStringLiteral("产品")),
                                      QVariant(QStringLiteral("个")), QVariant(10), QVariant(1.5),
                                      QVariant(QStringLiteral("2026-12-10")), QVariant(QStringLiteral("B-P%1").arg(i))})
                q.addBindValue(v);
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO WWDDB_YLB(订单号,物料编号,品名规格,单位,数量,已发数) VALUES(?,?,?,?,?,0)"));
        for (int i = 1; i <= kMaterialLines; ++i) {
            for (const QVariant &v : {QVariant(number), QVariant(QStringLiteral("M%1").arg(i)), QVariant(QStringLiteral("材料")),
                                      QVariant(QStringLiteral("个")), QVariant(2.5)})
                q.addBindValue(v);
            q.exec();
        }
        // One commit per order, so each iteration pays for exactly one transaction.
        b.db.commit();
        saving.stop();
    }
    g_saveBaselineNs = saving.nsPerIteration(state);
}

void BM_SaveOrder200x400_Form(benchmark::State &state)
{
    BenchDatabase &b = orderDb();
    outsrc::TfdWWDD2 form;
    form.UseSession(*b.pool, b.params);
    form.FormCreate();
    form.cGYS->setText(QStringLiteral("宏发电镀厂"));
    // Rows 1 to 200 are filled, and the count leaves three more rows beyond them.
    form.Grid1->SetRowCount(kProductLines + 3);
    for (int i = 1; i <= kProductLines; ++i) {
        form.Grid1->SetNewCells(0, i, QStringLiteral("P%1").arg(i));
        form.Grid1->SetCells(1, i, QStringLiteral("产品"));
        form.Grid1->SetCells(2, i, QStringLiteral("个"));
        form.Grid1->SetCells(form.colQty, i, QStringLiteral("10"));
        form.Grid1->SetCells(form.colPrice, i, QStringLiteral("1.5"));
    }
    form.Grid2->SetRowCount(kMaterialLines + 3);
    for (int i = 1; i <= kMaterialLines; ++i) {
        form.Grid2->SetNewCells(0, i, QStringLiteral("M%1").arg(i));
        form.Grid2->SetCells(1, i, QStringLiteral("材料"));
        form.Grid2->SetCells(2, i, QStringLiteral("个"));
        form.Grid2->SetCells(form.col2Qty, i, QStringLiteral("2.5"));
    }
    int serial = 0;
    // TimeBillSaves runs the lambda before each save, which gives the form a fresh order number
    // and marks it modified.
    const double ns = TimeBillSaves(state, form, [&] {
        form.DanJiHao->setText(QStringLiteral("FORM%1").arg(++serial));
        form.SetModified();
    });
    // Both order benchmarks share orderDb, so WWDDB_YLB also holds the bare benchmark's rows. The
    // check is therefore only a lower bound: after 20 form saves there must be at least 8 000
    // rows.
    if (CountRows(b.db, QStringLiteral("WWDDB_YLB")) < kMaterialLines * serial)
        state.SkipWithError("material lines not saved");
    ReportRatio(state, ns, g_saveBaselineNs);
}

} // namespace

BENCHMARK(BM_Explode200x3_BareRecursiveSql)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Explode200x3_ExplodeBom)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveOrder200x400_BareSql)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveOrder200x400_Form)->Unit(benchmark::kMillisecond)->Iterations(20);
