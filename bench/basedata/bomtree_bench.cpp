// The structure of a BOM (the tree the BOM list shows) against the bare recursive query on the
// same data in the same run: a product of three levels, 20 sub-assemblies of 20 parts each made
// of 24 of 2 000 raw materials, 10 020 component rows in all. "ratio" = the tree's time per
// iteration divided by the bare query's, measured just before.
#include "benchsupport.h"
#include "bomstructure.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The tree's shape: 20 sub-assemblies under the product, 20 parts under each, 24 raw components
// per part, chosen from 2 000 raw codes.
constexpr int kSub = 20, kParts = 20, kRaw = 24, kRawMaterials = 2000;
// One row per BOMDB_ITEM row, counted level by level. Both benchmarks check their result size
// against it.
constexpr int kRows = kSub + kSub * kParts + kSub * kParts * kRaw;

// Inserts the materials, one BOMDB header per product or sub-assembly, and the component rows.
// Exec results are not checked.
void Fill(const QSqlDatabase &db)
{
    // A copy of the handle, because transaction() and commit() are not const. It uses the same
    // connection.
    QSqlDatabase conn = db;
    // All of the roughly 12 000 inserts share one transaction.
    conn.transaction();
    QSqlQuery material(conn), bom(conn), item(conn);
    material.prepare(QStringLiteral("INSERT INTO SPMCB(物料编号,品名规格,类型) VALUES(?,?,?)"));
    bom.prepare(QStringLiteral("INSERT INTO BOMDB(编号,产品编号,默认使用) VALUES(?,?,1)"));
    item.prepare(QStringLiteral("INSERT INTO BOMDB_ITEM(编号,子件编号,用量,基数) VALUES(?,?,?,?)"));
    auto addMaterial = [&](const QString &code, const QString &type) {
        material.addBindValue(code);
        material.addBindValue(code + QStringLiteral(" 品名规格"));
        material.addBindValue(type);
        material.exec();
    };
    auto addItem = [&](const QString &number, const QString &component, double usage, double base) {
        item.addBindValue(number);
        item.addBindValue(component);
        item.addBindValue(usage);
        item.addBindValue(base);
        item.exec();
    };
    auto addBom = [&](const QString &number, const QString &product) {
        bom.addBindValue(number);
        bom.addBindValue(product);
        bom.exec();
    };
    // The product P and its BOM-P, the root both benchmarks query.
    addMaterial(QStringLiteral("P"), QStringLiteral("成品"));
    addBom(QStringLiteral("BOM-P"), QStringLiteral("P"));
    // Raw codes are padded to four digits (r = 7 gives R0007), the same format the component rows
    // below use, so every raw component matches a SPMCB row.
    for (int r = 0; r < kRawMaterials; ++r)
        addMaterial(QStringLiteral("R%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("原材料"));
    for (int s = 0; s < kSub; ++s) {
        const QString sub = QStringLiteral("S%1").arg(s);
        addMaterial(sub, QStringLiteral("半成品"));
        addItem(QStringLiteral("BOM-P"), sub, 1, 1);
        // Each sub-assembly and each part has its own BOMDB row. This is what lets the recursion
        // descend through it, because the query joins B.产品编号 to the component code.
        addBom(QStringLiteral("BOM-") + sub, sub);
        for (int p = 0; p < kParts; ++p) {
            const QString part = sub + QStringLiteral("-T%1").arg(p);
            addMaterial(part, QStringLiteral("半成品"));
            addItem(QStringLiteral("BOM-") + sub, part, 2, 1);
            addBom(QStringLiteral("BOM-") + part, part);
            // Example for s = 1, p = 2, r = 3: (97 + 62 + 21) % 2000 = 180, so R0180. Within one
            // part the 24 codes differ, since r * 7 stays below 2000. Raw codes have no BOMDB row,
            // so the recursion stops at level 3.
            for (int r = 0; r < kRaw; ++r)
                addItem(QStringLiteral("BOM-") + part,
                        QStringLiteral("R%1").arg((s * 97 + p * 31 + r * 7) % kRawMaterials, 4, 10, QLatin1Char('0')), 3, 4);
        }
    }
    conn.commit();
}

// Built and filled once, on the first call, then shared by both benchmarks for the rest of the
// run.
BenchDatabase &Database()
{
    static BenchDatabase b(QStringLiteral("bench-bomtree"));
    static const bool filled = [] {
        Fill(b.db);
        return true;
    }();
    Q_UNUSED(filled);
    return b;
}

// Written by the bare benchmark and read by the tree benchmark registered after it.
double g_baselineNs = 0;

// One row of the bare query's result, column for column.
struct BareNode {
    int level;
    QString bom, code, name, type;
    double usage, base;
};

void BM_BomTree_BareRecursiveQuery(benchmark::State &state)
{
    BenchDatabase &b = Database();
    const auto start = BenchClock::now();
    // The statement is prepared inside the loop, so preparing is part of the timed work.
    for (auto _ : state) {
        QSqlQuery q(b.db);
        q.setForwardOnly(true);
        // The anchor takes the items of the given BOM as level 1. Each recursive step finds the
        // BOM whose product is a row's component and adds that BOM's items one level deeper. The
        // level limit of 30 ends the recursion even on a cyclic BOM. The LEFT JOIN keeps rows
        // whose component has no SPMCB row.
        q.prepare(QStringLiteral(
            "WITH RECURSIVE T(级, 编号, 子件编号, 用量, 基数) AS ("
            " SELECT 1, I.编号, I.子件编号, I.用量, I.基数 FROM BOMDB_ITEM I WHERE I.编号=?"
            " UNION ALL"
            " SELECT T.级+1, I.编号, I.子件编号, I.用量, I.基数 FROM T JOIN BOMDB B ON B.产品编号=T.子件编号"
            " JOIN BOMDB_ITEM I ON I.编号=B.编号 WHERE T.级<30)"
            " SELECT T.级, T.编号, T.子件编号, S.品名规格, S.类型, T.用量, T.基数 FROM T LEFT JOIN SPMCB S ON S.物料编号=T.子件编号"));
        q.addBindValue(QStringLiteral("BOM-P"));
        q.exec();
        std::vector<BareNode> nodes;
        while (q.next())
            nodes.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toDouble(), q.value(6).toDouble()});
        // A short result marks the benchmark as failed but still finishes the timed loop.
        if (int(nodes.size()) != kRows)
            state.SkipWithError("bare query lost rows");
        benchmark::DoNotOptimize(nodes.data());
    }
    g_baselineNs = NsPerIteration(start, state);
}

void BM_BomTree_LoadBomTree(benchmark::State &state)
{
    BenchDatabase &b = Database();
    const auto start = BenchClock::now();
    for (auto _ : state) {
        // The product's path, through the pool, from the same root.
        const QList<basedata::BomNode> nodes = basedata::LoadBomTree(*b.pool, QStringLiteral("BOM-P"));
        if (nodes.size() != kRows)
            state.SkipWithError("tree lost rows");
        benchmark::DoNotOptimize(nodes.data());
    }
    ReportRatio(state, NsPerIteration(start, state), g_baselineNs);
}

} // namespace

// Ten iterations each. The bare benchmark is registered first, so its baseline is set when the
// tree benchmark reports.
BENCHMARK(BM_BomTree_BareRecursiveQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BomTree_LoadBomTree)->Unit(benchmark::kMillisecond)->Iterations(10);
