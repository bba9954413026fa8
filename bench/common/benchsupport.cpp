/*
 * Implements the shared bench helpers. QuietDialogs is the dialog service from its construction to
 * its destruction. BenchDatabase builds a SQLite file in its own temporary folder, loads the
 * schema from the source tree and puts a pool over the connection. The timing functions turn
 * steady-clock or thread-CPU readings into nanoseconds and ratios. PairedRatio gets one (product,
 * baseline) pair per iteration and reduces them two ways in report().
 */
#include "benchsupport.h"

#include "schemascript.h"
#include "sqldialect.h"

#include <QSqlQuery>
#include <algorithm>
#include <ctime>

QuietDialogs::QuietDialogs() { DialogService::setInstance(this); }

QuietDialogs::~QuietDialogs() { DialogService::setInstance(nullptr); }

BenchDatabase::BenchDatabase(const QString &connectionName, DiskSync sync)
{
    // The connection name must differ for each BenchDatabase alive at the same time; Qt replaces a
    // connection added again under the same name.
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // dir is declared before db, so the temporary folder exists before the file is named in it.
    db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
    db.open();
    // Set before the schema is created, so creating the schema also runs without the disk waits.
    if (sync == DiskSync::Off)
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    CreateSchema(db, SqliteDialect(), SchemaDescriptionPath());
    // The pool gets its own dialect instance and works on the same connection handle.
    pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<SqliteDialect>());
}

BenchDatabase::~BenchDatabase()
{
    const QString name = db.connectionName();
    // The order matters: the pool goes first, then the connection is closed and this handle
    // dropped. Only then does removeDatabase find no handle still using the connection.
    pool.reset();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QString SchemaDescriptionPath() { return QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql"); }

int CountRows(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
        return 0;
    return q.value(0).toInt();
}

double NsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double, std::nano>(BenchClock::now() - start).count();
}

double NsPerIteration(BenchClock::time_point start, const benchmark::State &state)
{
    return NsSince(start) / double(state.iterations());
}

// A baseline of 0 or less gives 0 instead of dividing, so a product benchmark run without its
// baseline reports ratio 0.
double Ratio(double ns, double baselineNs) { return baselineNs > 0 ? ns / baselineNs : 0; }

void ReportRatio(benchmark::State &state, double ns, double baselineNs, const char *name)
{
    state.counters[name] = Ratio(ns, baselineNs);
}

double ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

double PairedRatio::medianRatio() const
{
    std::vector<double> ratios;
    // Pairs whose baseline took no measurable time are left out, not divided by zero.
    for (const auto &[product, baseline] : m_pairs)
        if (baseline > 0)
            ratios.push_back(product / baseline);
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const size_t mid = ratios.size() / 2;
    // With an odd count the middle ratio is taken. With an even count the two middle ones are
    // averaged, e.g. {1.1, 1.2, 3.0, 5.0} gives (1.2 + 3.0) / 2 = 2.1.
    return ratios.size() % 2 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2;
}

double PairedRatio::totalRatio() const
{
    double product = 0, baseline = 0;
    for (const auto &[p, b] : m_pairs) {
        product += p;
        baseline += b;
    }
    // The sums go through Ratio, so an empty pair list or a zero baseline sum reports 0.
    return Ratio(product, baseline);
}

void PairedRatio::report(benchmark::State &state) const
{
    state.counters["ratio"] = medianRatio();
    state.counters["total_ratio"] = totalRatio();
}
