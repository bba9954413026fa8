// Eight stations at once, each a process of its own on its own connection to one PostgreSQL
// database: what they write together is complete and consistent. (SQLite serves one station, so
// the SQLite run skips these.)
#include "testdatabase.h"

#include <QDate>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kStations = 8;
constexpr int kPerStation = 200;

struct StationRun {
    QList<QStringList> output;  // lines of standard output per station (after "ready")
    QStringList errors;         // what the stations reported
};

// Starts the stations, lets them go at once when all are connected, and waits for them.
StationRun RunStations(const TestDatabase &db, const QString &task)
{
    StationRun run;
    std::vector<std::unique_ptr<QProcess>> stations;
    const QString connection = db.dataLink().connectionString();
    for (int i = 0; i < kStations; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(STATION_WORKER), {task, QString::number(kPerStation), QString::number(i + 1), connection});
        stations.push_back(std::move(p));
    }
    for (auto &p : stations) {
        EXPECT_TRUE(p->waitForStarted(30000));
        while (!p->canReadLine() && p->state() == QProcess::Running)
            p->waitForReadyRead(30000);
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready")) << p->readAllStandardError().toStdString();
    }
    // QProcess writes only from its event loop: push every "go" out before waiting on any station,
    // or they would run one after another.
    for (auto &p : stations) {
        p->write("go\n");
        p->closeWriteChannel();
    }
    for (auto &p : stations)
        p->waitForBytesWritten(30000);
    for (int i = 0; i < kStations; ++i) {
        QProcess &p = *stations[size_t(i)];
        EXPECT_TRUE(p.waitForFinished(300000)) << "station " << i + 1;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        run.output << out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        if (p.exitCode() != 0 || !err.isEmpty())
            run.errors << QStringLiteral("station %1 (exit %2): %3").arg(i + 1).arg(p.exitCode()).arg(err.left(2000));
    }
    return run;
}

class Stations : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDatabase::onPostgres())
            GTEST_SKIP() << "several stations share a database server: PostgreSQL run only";
        db = std::make_unique<TestDatabase>();
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(Stations, NumbersGeneratedAtSaveAreDistinctAndNoSaveFails)
{
    db->exec(QStringLiteral("INSERT INTO DJBHRULE(单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数,保存时生成) "
                            "VALUES('收款单','SK','2','2','0','4','1')"));
    const StationRun run = RunStations(*db, QStringLiteral("number"));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join(QLatin1Char('\n')).toStdString();

    QSet<QString> numbers;
    int reported = 0;
    for (const QStringList &lines : run.output) {
        reported += int(lines.size());
        for (const QString &n : lines)
            numbers.insert(n);
    }
    EXPECT_EQ(reported, kStations * kPerStation);
    EXPECT_EQ(numbers.size(), kStations * kPerStation);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM XSSKB")), QString::number(kStations * kPerStation));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT 附注) FROM XSSKB")), QString::number(kStations * kPerStation));
    // The numbers are the rule's, one after another without a gap.
    const QString stem = QStringLiteral("SK") + QDate::currentDate().toString(QStringLiteral("yyMM"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MIN(收款单号) FROM XSSKB")), stem + QStringLiteral("0001"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX(收款单号) FROM XSSKB")), stem + QStringLiteral("1600"));
}

TEST_F(Stations, LogRowsFromEveryStationAreAllKeptUnderDistinctNumbers)
{
    const StationRun run = RunStations(*db, QStringLiteral("log"));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join(QLatin1Char('\n')).toStdString();
    const QString total = QString::number(kStations * kPerStation);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")), total);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT 编号) FROM LOG")), total);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT 操作员 || '/' || 描述) FROM LOG")), total);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX(编号) FROM LOG")), total);
}

TEST_F(Stations, StockOfANewItemIsOneRowHoldingTheExactSum)
{
    const StationRun run = RunStations(*db, QStringLiteral("stock"));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM KCB WHERE 仓库名称='并发仓' AND 物料编号='M-CONC'")),
              QStringLiteral("1"));
    // 8 x 200 x 0.25 = 400 exactly.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CASE WHEN 库存数量 = 400 THEN 'exact' ELSE CAST(库存数量 AS TEXT) END "
                                        "FROM KCB WHERE 仓库名称='并发仓' AND 物料编号='M-CONC'")),
              QStringLiteral("exact"));
}

} // namespace
