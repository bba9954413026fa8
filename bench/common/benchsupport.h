#pragma once

// What the benchmarks share: a dialog service that never stops a run, a fresh SQLite account-set
// database built from the real schema, and the timing helpers behind the "ratio" counter (time of
// the product's path divided by the time of the bare baseline measured in the same run).
#include "datasetspool.h"
#include "dialogservice.h"
#include "sessionparams.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

// Answers nothing and shows nothing: a benchmark must not stop on a message. The texts that
// would have been shown are kept. Installs itself as the dialog service while it lives.
class QuietDialogs final : public DialogService {
public:
    QuietDialogs();
    ~QuietDialogs() override;
    QuietDialogs(const QuietDialogs &) = delete;
    QuietDialogs &operator=(const QuietDialogs &) = delete;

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

// A new SQLite database file in a temporary folder, open under the connection name given, with
// the account-set schema loaded, a pool on it and the session parameters a form runs with.
// The connection is removed again when the object goes.
class BenchDatabase {
public:
    // DiskSync::Off leaves the waits for the disk out of every commit (PRAGMA synchronous=OFF).
    enum class DiskSync { Normal, Off };

    explicit BenchDatabase(const QString &connectionName, DiskSync sync = DiskSync::Normal);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    QTemporaryDir dir;
    QSqlDatabase db;
    std::unique_ptr<TVXDataSetSpool> pool;
    SessionParams params;
};

// The account-set schema description in the source tree.
QString SchemaDescriptionPath();

// Number of rows of `table` (0 when the count fails).
int CountRows(const QSqlDatabase &db, const QString &table);

using BenchClock = std::chrono::steady_clock;

// Nanoseconds since `start`.
double NsSince(BenchClock::time_point start);

// Nanoseconds per iteration since `start`, for a loop timed as a whole.
double NsPerIteration(BenchClock::time_point start, const benchmark::State &state);

// Adds up the timed parts of the iterations: start() and stop() around what is measured.
class Stopwatch {
public:
    void start() { m_start = BenchClock::now(); }
    void stop() { m_ns += NsSince(m_start); }
    double ns() const { return m_ns; }
    double nsPerIteration(const benchmark::State &state) const { return m_ns / double(state.iterations()); }

private:
    BenchClock::time_point m_start;
    double m_ns = 0;
};

// Saves a bill form once per iteration and returns the time per iteration of the saves alone;
// `prepare` runs untimed before each save (what the operator did to the bill).
template <class BillForm, class Prepare>
double TimeBillSaves(benchmark::State &state, BillForm &form, Prepare prepare)
{
    Stopwatch saving;
    for (auto _ : state) {
        prepare();
        saving.start();
        if (!form.SaveTransaction())
            state.SkipWithError("save failed");
        saving.stop();
    }
    return saving.nsPerIteration(state);
}

// `ns` over the baseline's time, 0 while no baseline has been measured.
double Ratio(double ns, double baselineNs);

// Sets the counter `name` of `state` to Ratio(ns, baselineNs).
void ReportRatio(benchmark::State &state, double ns, double baselineNs, const char *name = "ratio");

// Nanoseconds this thread has run (user and system time): what the work cost, without the time
// the thread waited while other programs had the processors.
double ThreadCpuNs();

// The product's path and its baseline timed in the same iterations on the thread's CPU clock,
// reported as the median of the per-iteration ratios ("ratio") beside the ratio of the summed
// times ("total_ratio"). On a loaded machine one iteration that another program disturbed (its
// cache flushed, the first run's page faults) moves the median little; the sum it moves.
class PairedRatio {
public:
    void startProduct() { m_start = ThreadCpuNs(); }
    void stopProduct() { m_product = ThreadCpuNs() - m_start; }
    void startBaseline() { m_start = ThreadCpuNs(); }
    // Closes the iteration: the product's time and this baseline time make one pair.
    void stopBaseline() { m_pairs.emplace_back(m_product, ThreadCpuNs() - m_start); }

    double medianRatio() const;
    double totalRatio() const;
    void report(benchmark::State &state) const;

private:
    double m_start = 0;
    double m_product = 0;
    std::vector<std::pair<double, double>> m_pairs;
};
