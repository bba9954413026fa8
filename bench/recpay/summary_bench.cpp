// The receivables summary over a demo account set with about 2 000 customers and a year of
// monthly statements, against one bare aggregate query over the same statements read into a
// vector, and against the statement-per-customer-and-month computation. "ratio" = time / time
// of the bare query in the same run; "ratio_own_statement" = time / time of the form's own
// statement (settled months left out in the database) run bare.
#include "benchsupport.h"
#include "demodata.h"
#include "money.h"
#include "partnersummary.h"
#include "summaryoracle.h"
#include "yingshouzongbiao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCustomers = 2000;

struct BenchDb : BenchDatabase {
    QuietDialogs dialogs;
    int customers = 0;
    BenchDb() : BenchDatabase(QStringLiteral("bench-summary"), DiskSync::Off)
    {
        // Demo copies until the customers reach the goal.
        int scale = 1;
        {
            BenchDatabase probe(QStringLiteral("bench-probe"));
            probe.db.transaction();
            FillDemoData(probe.db, 1, QDate(2026, 12, 12));
            probe.db.commit();
            const int perCopy = std::max(CountRows(probe.db, QStringLiteral("XSKHB")), 1);
            scale = (kCustomers + perCopy - 1) / perCopy;
        }
        db.transaction();
        FillDemoData(db, scale, QDate(2026, 12, 12));
        db.commit();
        customers = CountRows(db, QStringLiteral("XSKHB"));
        std::fprintf(stderr, "demo scale %d: %d customers\n", scale, customers);
        params.setValue(QStringLiteral("systemdate"), QStringLiteral("2026-12-12"));
    }
};

BenchDb &benchDb()
{
    static BenchDb *b = new BenchDb;
    return *b;
}

const recpay::SummaryRange kYear{2026, 1, 12};
double g_baselineNs = 0;

struct StatementSum {
    QString number;
    Money sum;
    qint64 count;
};

// The statements of the year grouped by number, read into a vector. With `openOnly` the
// statement also leaves out the settled months in the database, as the summary's own does.
double RunBareQuery(benchmark::State &state, bool openOnly)
{
    BenchDb &b = benchDb();
    QString sql = QStringLiteral("SELECT 对帐单号,SUM(总金额-已收款),COUNT(总金额-已收款) FROM XSYJB WHERE ");
    QStringList tests;
    for (int k = kYear.firstStep(); k <= kYear.lastStep(); ++k)
        tests << QStringLiteral("对帐单号 LIKE '%") + kYear.StatementSuffix(k) + QStringLiteral("'");
    sql += tests.join(QStringLiteral(" OR ")) + QStringLiteral(" GROUP BY 对帐单号");
    if (openOnly)
        sql += QStringLiteral(" HAVING SUM(总金额-已收款)>0.0098*COUNT(总金额-已收款)");
    Stopwatch reading;
    size_t read = 0;
    for (auto _ : state) {
        reading.start();
        QSqlQuery q(b.db);
        q.setForwardOnly(true);
        q.exec(sql);
        std::vector<StatementSum> rows;
        while (q.next())
            rows.push_back({q.value(0).toString(), Money::fromVariant(q.value(1)), q.value(2).toLongLong()});
        benchmark::DoNotOptimize(rows.data());
        if (rows.empty())
            state.SkipWithError("no statements");
        read = rows.size();
        reading.stop();
    }
    state.counters["customers"] = b.customers;
    state.counters["rows"] = double(read);
    return reading.nsPerIteration(state);
}

double g_openOnlyNs = 0;

void BM_Summary_BareQuery(benchmark::State &state) { g_baselineNs = RunBareQuery(state, false); }

// Not the goal's baseline: how much the form adds to its own statement.
void BM_Summary_BareOpenMonthsQuery(benchmark::State &state)
{
    g_openOnlyNs = RunBareQuery(state, true);
    ReportRatio(state, g_openOnlyNs, g_baselineNs);
}

void SetRatios(benchmark::State &state, double ns)
{
    ReportRatio(state, ns, g_baselineNs);
    ReportRatio(state, ns, g_openOnlyNs, "ratio_own_statement");
}

void BM_Summary_Form(benchmark::State &state)
{
    BenchDb &b = benchDb();
    recpay::TfbYSZK form;
    form.UseSession(*b.pool, b.params);
    form.FormCreate();
    form.eYear->setText(QStringLiteral("2026"));
    form.For1->setText(QStringLiteral("1"));
    form.To1->setText(QStringLiteral("12"));
    form.cName->setEditText(QString());
    Stopwatch refreshing;
    for (auto _ : state) {
        refreshing.start();
        form.RefreshData();
        refreshing.stop();
    }
    if (!b.dialogs.messages.isEmpty())
        state.SkipWithError(b.dialogs.messages.join(QLatin1Char('|')).toStdString().c_str());
    SetRatios(state, refreshing.nsPerIteration(state));
}

// The computation alone, without the form and its grid.
void BM_Summary_Lines(benchmark::State &state)
{
    BenchDb &b = benchDb();
    Stopwatch computing;
    for (auto _ : state) {
        computing.start();
        auto lines = recpay::ComputePartnerSummary(*b.pool, recpay::PartnerSummaryKind::receivables(), kYear, {});
        benchmark::DoNotOptimize(lines.data());
        computing.stop();
    }
    SetRatios(state, computing.nsPerIteration(state));
}

void BM_Summary_PerCustomerStatements(benchmark::State &state)
{
    BenchDb &b = benchDb();
    Stopwatch computing;
    for (auto _ : state) {
        computing.start();
        auto lines = OraclePartnerSummary(*b.pool, recpay::PartnerSummaryKind::receivables(), kYear, {});
        benchmark::DoNotOptimize(lines.data());
        computing.stop();
    }
    SetRatios(state, computing.nsPerIteration(state));
}

} // namespace

BENCHMARK(BM_Summary_BareQuery)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_BareOpenMonthsQuery)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_Form)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_PerCustomerStatements)->Unit(benchmark::kMillisecond)->Iterations(2);
