// The receivables summary over a demo account set with about 2 000 customers and a year of
// monthly statements, against one bare aggregate query over the same statements read into a
// vector, and against the statement-per-customer-and-month computation. "ratio" = time / time
// of the bare query in the same run; "ratio_own_statement" = time / time of the form's own
// statement (settled months left out in the database) run bare.
#include "datasetspool.h"
#include "demodata.h"
#include "dialogservice.h"
#include "money.h"
#include "partnersummary.h"
#include "schemascript.h"
#include "sessionparams.h"
#include "sqldialect.h"
#include "summaryoracle.h"
#include "yingshouzongbiao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kCustomers = 2000;

class QuietDialogs final : public DialogService {
public:
    void showInfo(const QString &text) override { messages << text; }
    void showMessage(const QString &text) override { messages << text; }
    Answer askQuestion(const QString &, const QString &, int) override { return No; }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool openWithDesktop(const QString &) override { return false; }
    QStringList messages;
};

struct BenchDb {
    QTemporaryDir dir;
    QSqlDatabase db;
    std::unique_ptr<TVXDataSetSpool> pool;
    SessionParams params;
    QuietDialogs dialogs;
    int customers = 0;
    BenchDb()
    {
        DialogService::setInstance(&dialogs);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-summary"));
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
        CreateSchema(db, SqliteDialect(), QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql"));
        // Demo copies until the customers reach the goal.
        int scale = 1;
        {
            QTemporaryDir probeDir;
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-probe"));
            probe.setDatabaseName(probeDir.filePath(QStringLiteral("probe.db")));
            probe.open();
            CreateSchema(probe, SqliteDialect(), QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql"));
            probe.transaction();
            FillDemoData(probe, 1, QDate(2026, 12, 12));
            probe.commit();
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM XSKHB"), probe);
            const int perCopy = q.next() ? q.value(0).toInt() : 1;
            scale = (kCustomers + perCopy - 1) / std::max(perCopy, 1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-probe"));
        db.transaction();
        FillDemoData(db, scale, QDate(2026, 12, 12));
        db.commit();
        QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM XSKHB"), db);
        customers = q.next() ? q.value(0).toInt() : 0;
        std::fprintf(stderr, "demo scale %d: %d customers\n", scale, customers);
        pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<SqliteDialect>());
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
    double ns = 0;
    size_t read = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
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
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["customers"] = b.customers;
    state.counters["rows"] = double(read);
    return ns / double(state.iterations());
}

double g_openOnlyNs = 0;

void BM_Summary_BareQuery(benchmark::State &state) { g_baselineNs = RunBareQuery(state, false); }

// Not the goal's baseline: how much the form adds to its own statement.
void BM_Summary_BareOpenMonthsQuery(benchmark::State &state)
{
    g_openOnlyNs = RunBareQuery(state, true);
    state.counters["ratio"] = g_baselineNs > 0 ? g_openOnlyNs / g_baselineNs : 0;
}

void SetRatios(benchmark::State &state, double ns)
{
    state.counters["ratio"] = g_baselineNs > 0 ? ns / g_baselineNs : 0;
    state.counters["ratio_own_statement"] = g_openOnlyNs > 0 ? ns / g_openOnlyNs : 0;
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
    double ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.RefreshData();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    if (!b.dialogs.messages.isEmpty())
        state.SkipWithError(b.dialogs.messages.join(QLatin1Char('|')).toStdString().c_str());
    SetRatios(state, ns / double(state.iterations()));
}

// The computation alone, without the form and its grid.
void BM_Summary_Lines(benchmark::State &state)
{
    BenchDb &b = benchDb();
    double ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto lines = recpay::ComputePartnerSummary(*b.pool, recpay::PartnerSummaryKind::receivables(), kYear, {});
        benchmark::DoNotOptimize(lines.data());
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    SetRatios(state, ns / double(state.iterations()));
}

void BM_Summary_PerCustomerStatements(benchmark::State &state)
{
    BenchDb &b = benchDb();
    double ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto lines = OraclePartnerSummary(*b.pool, recpay::PartnerSummaryKind::receivables(), kYear, {});
        benchmark::DoNotOptimize(lines.data());
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    SetRatios(state, ns / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_Summary_BareQuery)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_BareOpenMonthsQuery)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_Form)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Summary_PerCustomerStatements)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
