// Numbering and a bill save on a PostgreSQL server against bare SQL on the same server and data,
// in the same run, and the rate of bills saved by one and by eight stations at once. Each product benchmark reports "ratio" = its time per iteration divided by the
// baseline's, measured just before. The server comes from PAXMOR_TEST_PGHOST/PGPORT/PGUSER and its
// template database paxmor_template (scripts/bench-postgres.sh sets them up).
#include "barenumbering.h"
#include "benchsupport.h"
#include "numbering.h"
#include "recordset.h"
#include "sqldialect.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Opens a QPSQL connection registered under the given Qt connection name. Host and user fall back
// to defaults. The port has no default and comes out 0 when the variable is unset, which main
// rejects before getting here.
QSqlDatabase ServerConnection(const QString &name, const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(qEnvironmentVariable("PAXMOR_TEST_PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(qEnvironmentVariableIntValue("PAXMOR_TEST_PGPORT"));
    db.setUserName(qEnvironmentVariable("PAXMOR_TEST_PGUSER", QStringLiteral("paxmor")));
    db.setDatabaseName(database);
    return db;
}

// A database of its own from the template, with 100 000 stored receipts of one rule.
struct BenchDb {
    // A UUID in Id128 form is 32 hex digits with no braces or dashes. The name can therefore be
    // used unquoted in CREATE and DROP, and each run gets a fresh database.
    QString name = QStringLiteral("paxmor_bench_") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase db;
    std::unique_ptr<TVXDataSetSpool> pool;

    BenchDb()
    {
        {
            // The inner block destroys the admin handle before removeDatabase. Qt expects no live
            // handle when a connection is removed.
            QSqlDatabase admin = ServerConnection(QStringLiteral("bench-admin"), QStringLiteral("postgres"));
            if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE paxmor_template").arg(name)))
                qFatal("cannot create the bench database: %s", qPrintable(admin.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
        db = ServerConnection(QStringLiteral("bench"), name);
        if (!db.open())
            qFatal("cannot open the bench database: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        // The rule adds a prefix, a two-digit year, a two-digit month, no day and a six-digit
        // number, and is generated at save.
        q.exec(QStringLiteral("INSERT INTO DJBHRULE(单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数,保存时生成) "
                              "VALUES('收款单','SK','2','2','0','6','1')"));
        // Each number is the fixed six-character prefix plus g padded to six digits, so g = 42
        // ends in 000042 and the highest ends in 100000.
        q.exec(QStringLiteral("INSERT INTO XSSKB(收款单号) SELECT 'SK2412' || LPAD(CAST(g AS TEXT), 6, '0') "
                              "FROM generate_series(1, 100000) AS g"));
        // ANALYZE gathers statistics on the freshly filled tables, so the planner does not plan
        // the MAX and LIKE lookups blind.
        q.exec(QStringLiteral("ANALYZE"));
        pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<PostgresDialect>());
    }
    // Tears down in a fixed order. The pool goes first, then the connection is closed, its handle
    // cleared and its name removed, and only then is the database dropped from a separate admin
    // connection.
    ~BenchDb()
    {
        pool.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        {
            QSqlDatabase admin = ServerConnection(QStringLiteral("bench-admin"), QStringLiteral("postgres"));
            if (admin.open())
                QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    }
};

// Points at the database that main keeps alive while the benchmarks run, and is null outside that
// span.
BenchDb *g_db = nullptr;
double g_baselineNumberNs = 0;
double g_baselineSaveNs = 0;
// The numbering rule name, the table and the number column that NewBillNumber and
// StoreWithNewBillNumber work on.
const BillNumberTarget kReceipt{QStringLiteral("收款单"), QStringLiteral("XSSKB"), QStringLiteral("收款单号")};
constexpr int kLines = 200;

void BM_NewBillNumber_BareSql(benchmark::State &state)
{
    const auto start = BenchClock::now();
    for (auto _ : state)
        ReadReceiptNumberingByHand(g_db->db);
    g_baselineNumberNs = NsPerIteration(start, state);
}

void BM_NewBillNumber(benchmark::State &state)
{
    const QDateTime now(QDate(2024, 12, 1), QTime(9, 0));
    const auto start = BenchClock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(NewBillNumber(*g_db->pool, kReceipt, now));
    const double ns = NsPerIteration(start, state);
    // Checked after timing. With 100 000 stored receipts, the next number must end in 100001, one
    // past the highest.
    if (NewBillNumber(*g_db->pool, kReceipt, now) != QStringLiteral("SK2412100001"))
        state.SkipWithError("wrong number");
    ReportRatio(state, ns, g_baselineNumberNs);
}

// A receipt with 200 lines, saved in one transaction and rolled back so that every iteration
// saves the same bill: by hand with prepared statements ...
void BM_SaveBill200_BareSql(benchmark::State &state)
{
    const auto start = BenchClock::now();
    for (auto _ : state) {
        g_db->db.transaction();
        QSqlQuery top(g_db->db);
        // Each of the six underscores matches exactly one character, so only numbers of full
        // length after the prefix count.
        top.prepare(QStringLiteral("SELECT MAX(收款单号) FROM XSSKB WHERE 收款单号 LIKE ?"));
        top.bindValue(0, QStringLiteral("SK2412______"));
        top.exec();
        top.next();
        // mid(6) drops the six-character prefix before adding 1; a maximum ending in 100000 gives
        // 100001. With no matching row, the null value converts to 0 and the result ends in
        // 000001.
        const QString number = QStringLiteral("SK2412%1").arg(top.value(0).toString().mid(6).toInt() + 1, 6, 10, QLatin1Char('0'));
        QSqlQuery head(g_db->db);
        head.prepare(QStringLiteral("INSERT INTO XSSKB(收款单号,收款时间,客户,现金) VALUES(?,?,?,?)"));
        head.bindValue(0, number);
        head.bindValue(1, QStringLiteral("2024-12-01 09:00:00"));
        head.bindValue(2, QStringLiteral("东莞市恒达"));
        head.bindValue(3, QStringLiteral("200.00"));
        head.exec();
        QSqlQuery line(g_db->db);
        line.prepare(QStringLiteral("INSERT INTO XSSKB_ITEM(收款单号,立帐单据,立帐日期,本次冲销) VALUES(?,?,?,?)"));
        for (int i = 1; i <= kLines; ++i) {
            line.bindValue(0, number);
            line.bindValue(1, QStringLiteral("CH2412%1").arg(i, 4, 10, QLatin1Char('0')));
            line.bindValue(2, QStringLiteral("2024-12-01"));
            line.bindValue(3, QStringLiteral("1.00"));
            line.exec();
        }
        // Rolling back leaves XSSKB as it was, so every iteration computes and inserts the same
        // number.
        g_db->db.rollback();
    }
    g_baselineSaveNs = NsPerIteration(start, state);
}

// ... and through the product: number generated at save, record sets for header and lines.
void BM_SaveBill200(benchmark::State &state)
{
    TVXDataSetSpool &pool = *g_db->pool;
    const QDateTime now(QDate(2024, 12, 1), QTime(9, 0));
    const auto start = BenchClock::now();
    for (auto _ : state) {
        // One transaction per iteration, rolled back at the end for the same reason as in the bare
        // version.
        Transaction tx(pool);
        StoreWithNewBillNumber(pool, kReceipt, [&](const QString &number) {
            PooledQuery head(pool);
            // The filter "1=0" opens the table with no rows, so the record set only appends.
            head->openTable(QStringLiteral("XSSKB"), QStringLiteral("1=0"));
            head->append();
            head->setValue(QStringLiteral("收款单号"), number);
            head->setValue(QStringLiteral("收款时间"), now);
            head->setValue(QStringLiteral("客户"), QStringLiteral("东莞市恒达"));
            head->setValue(QStringLiteral("现金"), QStringLiteral("200.00"));
            head->post();
            PooledQuery lines(pool);
            lines->openTable(QStringLiteral("XSSKB_ITEM"), QStringLiteral("1=0"));
            for (int i = 1; i <= kLines; ++i) {
                lines->append();
                lines->setValue(QStringLiteral("收款单号"), number);
                lines->setValue(QStringLiteral("立帐单据"), QStringLiteral("CH2412%1").arg(i, 4, 10, QLatin1Char('0')));
                lines->setValue(QStringLiteral("立帐日期"), QStringLiteral("2024-12-01"));
                lines->setValue(QStringLiteral("本次冲销"), QStringLiteral("1.00"));
                lines->post();
            }
        }, now);
        tx.rollback();
    }
    const double ns = NsPerIteration(start, state);
    ReportRatio(state, ns, g_baselineSaveNs);
}

// Stations saving receipts (number generated at save) at once, each a process on its own
// connection: bills per second of all stations together. Reported for 1 and 8 stations (the
// scaling figure); start-up and connection are left out of the time.
void BM_StationsSavingBills(benchmark::State &state)
{
    // The Arg value sets how many stations run: 1 or 8.
    const int stations = int(state.range(0));
    constexpr int kBills = 400;  // in all, shared out among the stations
    // The connection string the worker processes use. It is built from this run's host, port,
    // database and user, so they reach the same bench database.
    const QString link = QStringLiteral("Provider=PostgreSQL;Data Source=%1:%2;Initial Catalog=%3;User ID=%4")
                             .arg(g_db->db.hostName())
                             .arg(g_db->db.port())
                             .arg(g_db->name, g_db->db.userName());
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < stations; ++i) {
            auto p = std::make_unique<QProcess>();
            // Each worker gets the mode, its share of the bills (400 or 50) and a station index
            // starting at 1.
            p->start(QStringLiteral(STATION_WORKER),
                     {QStringLiteral("number"), QString::number(kBills / stations), QString::number(i + 1), link});
            running.push_back(std::move(p));
        }
        // Waits for a line from each worker, up to 30 s per wait. The loop ends on a line or on a
        // timeout.
        for (auto &p : running)
            while (!p->canReadLine() && p->waitForReadyRead(30000)) {
            }
        for (auto &p : running)
            p->readLine();
        // The clock starts only once all workers are ready, which keeps start-up and connection
        // out of the time.
        const auto start = BenchClock::now();
        for (auto &p : running) {
            p->write("go\n");
            // Closing the write channel after "go" leaves the worker nothing more to read.
            p->closeWriteChannel();
        }
        for (auto &p : running)
            p->waitForBytesWritten(30000);
        bool ok = true;
        for (auto &p : running)
            ok = p->waitForFinished(300000) && p->exitCode() == 0 && ok;
        const double seconds = NsSince(start) / 1e9;
        state.SetIterationTime(seconds);
        if (!ok)
            state.SkipWithError("a station failed");
        // The total of 400 bills divided by the elapsed seconds; 2 s gives 200 bills per second.
        state.counters["bills_per_s"] = kBills / seconds;
    }
}

} // namespace

BENCHMARK(BM_NewBillNumber_BareSql)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewBillNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBill200_BareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBill200)->Unit(benchmark::kMillisecond);
// UseManualTime makes the framework use SetIterationTime instead of its own clock.
BENCHMARK(BM_StationsSavingBills)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a port there is no server to use, so the program exits with status 2 before any
    // benchmark runs.
    if (qEnvironmentVariableIntValue("PAXMOR_TEST_PGPORT") == 0) {
        std::fprintf(stderr, "bench_postgres: no server (PAXMOR_TEST_PGPORT); run scripts/bench-postgres.sh\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    {
        // The database lives only inside this block. g_db is cleared before the destructor drops
        // the database.
        BenchDb db;
        g_db = &db;
        benchmark::RunSpecifiedBenchmarks();
        g_db = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
