// Core data paths against bare SQL on the same data in the same run. Each product benchmark
// reports "ratio" = its time per iteration divided by the baseline's, measured just before.
#include "barenumbering.h"
#include "benchsupport.h"
#include "numbering.h"
#include "recordset.h"

#include <QSqlQuery>

namespace {

// Set by the bare benchmarks and read by the product benchmark registered after each of them.
double g_baselineNumberNs = 0;
double g_baselineInsertNs = 0;

// Created and filled once, on first use, and never destroyed.
BenchDatabase &numberingDb()
{
    // 100 000 stored receipts of one rule, numbered SK2412000001…
    static BenchDatabase *b = [] {
        auto *d = new BenchDatabase(QStringLiteral("bench-numbering"));
        QSqlQuery q(d->db);
        // The one numbering rule that both the bare read and NewBillNumber look up by bill name.
        q.exec(QStringLiteral("INSERT INTO DJBHRULE(单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数) "
                              "VALUES('收款单','SK','2','2','0','6')"));
        // One transaction around the 100 000 inserts.
        d->db.transaction();
        q.prepare(QStringLiteral("INSERT INTO XSSKB(收款单号) VALUES(?)"));
        for (int i = 1; i <= 100000; ++i) {
            // e.g. i = 42 gives SK2412000042. The highest number stored is SK2412100000.
            q.bindValue(0, QStringLiteral("SK2412%1").arg(i, 6, 10, QLatin1Char('0')));
            q.exec();
        }
        d->db.commit();
        return d;
    }();
    return *b;
}

void BM_NewBillNumber_BareSql(benchmark::State &state)
{
    BenchDatabase &b = numberingDb();
    const auto start = BenchClock::now();
    for (auto _ : state)
        ReadReceiptNumberingByHand(b.db);
    g_baselineNumberNs = NsPerIteration(start, state);
}

void BM_NewBillNumber(benchmark::State &state)
{
    BenchDatabase &b = numberingDb();
    const BillNumberTarget bill{QStringLiteral("收款单"), QStringLiteral("XSSKB"), QStringLiteral("收款单号")};
    // A fixed time, so every call works on the same stem.
    const QDateTime now(QDate(2024, 12, 1), QTime(9, 0));
    const auto start = BenchClock::now();
    // The check afterwards expects the same next number, so a timed call that stored a number
    // would make the benchmark fail.
    for (auto _ : state)
        benchmark::DoNotOptimize(NewBillNumber(*b.pool, bill, now));
    const double ns = NsPerIteration(start, state);
    // With SK2412100000 the highest number stored, the next one is SK2412100001.
    if (NewBillNumber(*b.pool, bill, now) != QStringLiteral("SK2412100001"))
        state.SkipWithError("wrong number");
    ReportRatio(state, ns, g_baselineNumberNs);
}

constexpr int kRows = 10000;

void BM_Insert10k_BareSql(benchmark::State &state)
{
    // Each insert benchmark has its own fresh database, so neither sees the other's rows.
    BenchDatabase b(QStringLiteral("bench-insert-bare"));
    const auto start = BenchClock::now();
    for (auto _ : state) {
        b.db.transaction();
        QSqlQuery q(b.db);
        q.prepare(QStringLiteral("INSERT INTO LOG(编号,时间,操作员,类型,动作,描述) VALUES(?,?,?,?,?,?)"));
        for (int i = 1; i <= kRows; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("2024-12-01 09:00:00"));
            q.bindValue(2, QStringLiteral("张三"));
            q.bindValue(3, QStringLiteral("信息"));
            q.bindValue(4, QStringLiteral("录入"));
            q.bindValue(5, QStringLiteral("收款单 SK%1").arg(i));
            q.exec();
        }
        // Rolled back so each iteration inserts into an empty LOG again and the same 编号 values
        // 1…10 000 never collide.
        b.db.rollback();
    }
    g_baselineInsertNs = NsPerIteration(start, state);
}

void BM_Insert10k_Recordset(benchmark::State &state)
{
    BenchDatabase b(QStringLiteral("bench-insert-recordset"));
    const auto start = BenchClock::now();
    for (auto _ : state) {
        // The Transaction object wraps the iteration and is rolled back explicitly at its end,
        // like the bare rollback.
        Transaction tx(*b.pool);
        PooledQuery rs(*b.pool);
        // The filter 1=0 opens LOG with no rows, so only the appends cost anything.
        rs->openTable(QStringLiteral("LOG"), QStringLiteral("1=0"));
        for (int i = 1; i <= kRows; ++i) {
            rs->append();
            rs->setValue(QStringLiteral("编号"), i);
            rs->setValue(QStringLiteral("时间"), QStringLiteral("2024-12-01 09:00:00"));
            rs->setValue(QStringLiteral("操作员"), QStringLiteral("张三"));
            rs->setValue(QStringLiteral("类型"), QStringLiteral("信息"));
            rs->setValue(QStringLiteral("动作"), QStringLiteral("录入"));
            rs->setValue(QStringLiteral("描述"), QStringLiteral("收款单 SK%1").arg(i));
            // Each row is posted on its own, which the bare loop matches with one exec per row.
            rs->post();
        }
        tx.rollback();
    }
    const double ns = NsPerIteration(start, state);
    ReportRatio(state, ns, g_baselineInsertNs);
}

} // namespace

// Bare before product in each pair, so each baseline exists when its product benchmark reports.
BENCHMARK(BM_NewBillNumber_BareSql)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewBillNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert10k_BareSql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Insert10k_Recordset)->Unit(benchmark::kMillisecond)->Iterations(5);
