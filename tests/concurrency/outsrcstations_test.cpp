// Eight outsourcing stations issuing, returning and receiving against the same order lines at
// once, each a process driving the real forms on its own connection to one PostgreSQL database:
// no line is ever issued or received beyond its quantity, and the counters and stock are what the
// stored bills add up to.
#include "rowbuilders.h"
#include "testdatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Number of station processes run at once.
constexpr int kStations = 8;

// Step count per station: OUTSRC_STATION_STEPS when it is positive, else 25 (unset or unreadable
// values read as 0).
int Steps()
{
    const int n = qEnvironmentVariableIntValue("OUTSRC_STATION_STEPS");
    return n > 0 ? n : 25;
}

TEST(OutsrcStations, NoOrderLineIsOverIssuedAndTheLedgersEqualTheStoredBills)
{
    if (!TestDatabase::onPostgres())
        GTEST_SKIP() << "several stations share a database server: PostgreSQL run only";
    TestDatabase db;
    // Each string fills two values of the insert through one %1. For example, the first gives
    // VALUES('外发领料单','WL','0','0','4','1').
    for (const char *rule : {"外发领料单','WL", "外发退料单','WT", "外发入库单','WR"})
        db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('%1','0','0','0','4','1')").arg(QString::fromUtf8(rule)));
    PartnerBuilder(db).supplier("宏发电镀厂").code("G01").insert();
    db.exec("INSERT INTO CKMCB(仓库名称,仓管) VALUES('原材料仓','张伟'),('成品仓','陈静')");
    MaterialBuilder(db, "M1").name("钢带").type("原材料").unit("公斤").insert();
    MaterialBuilder(db, "M2").name("螺丝").type("原材料").unit("个").insert();
    MaterialBuilder(db, "P1").name("铰链").type("成品").unit("只").insert();
    MaterialBuilder(db, "P2").name("拉手").type("成品").unit("只").insert();
    // Order WD1 issues at most 30 of M1 and 25 of M2 and receives at most 20 each of P1 and P2,
    // starting from nothing issued or received.
    BillBuilder(db, BillKind::OutsrcOrder).number("WD1").partner("宏发电镀厂")
        .materialLine(BillLine("M1").qty(30).set("已发数", 0))
        .materialLine(BillLine("M2").qty(25).set("已发数", 0))
        .line(BillLine("P1").qty(20).set("已交数", 0))
        .line(BillLine("P2").qty(20).set("已交数", 0))
        .insert();
    // M1 has 200 in stock, more than its order line of 30. M2 has 18, below its order line of 25,
    // so M2 issues can run into the stock limit before the order limit. P1 and P2 have no stock
    // row.
    db.exec("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES('原材料仓','M1',200),('原材料仓','M2',18)");

    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < kStations; ++i) {
        auto p = std::make_unique<QProcess>();
        // Seeds 500 to 507 give each station its own repeatable walk.
        p->start(QStringLiteral(OUTSRC_STATION), {db.dataLink().connectionString(), QString::number(500 + i), QString::number(Steps())});
        ASSERT_TRUE(p->waitForStarted(30000));
        stations.push_back(std::move(p));
    }
    // Waits for every station to be connected and set up before any starts. If a station exits
    // first, the line read is not "ready" and its standard error is shown.
    for (auto &p : stations) {
        while (!p->canReadLine() && p->state() == QProcess::Running)
            p->waitForReadyRead(60000);
        ASSERT_EQ(p->readLine().trimmed(), QByteArray("ready")) << p->readAllStandardError().toStdString();
    }
    for (auto &p : stations) {
        // The line releases the station's wait; closing the channel sends nothing more.
        p->write("go\n");
        p->closeWriteChannel();
    }
    static const QRegularExpression summary(QStringLiteral("^saved (\\d+) edited (\\d+) deleted (\\d+) refused (\\d+)$"));
    int totals[4] = {};
    for (int i = 0; i < kStations; ++i) {
        QProcess &p = *stations[size_t(i)];
        // Up to fifteen minutes per station.
        ASSERT_TRUE(p.waitForFinished(900000)) << "station " << i + 1;
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        const QRegularExpressionMatch m = summary.match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        // Sums each count over all stations, in the order saved, edited, deleted, refused.
        for (int k = 0; k < 4; ++k)
            totals[k] += m.captured(k + 1).toInt();
    }
    std::cout << "[ stations ] " << kStations << " x " << Steps() << " steps: saved " << totals[0] << ", edited " << totals[1]
              << ", deleted " << totals[2] << ", refused " << totals[3] << std::endl;
    EXPECT_GT(totals[0], 0);
    // With more quantity tried than the order lines and stock allow, some saves must be refused.
    EXPECT_GT(totals[3], 0);  // the limits were reached

    auto noRows = [&](const char *what, const char *sql) { EXPECT_EQ(db.scalar(QString::fromUtf8(sql)), "0") << what; };
    // The order line counters stay within 0 … quantity despite concurrent saves.
    noRows("issued within 0 … 数量", "SELECT COUNT(*) FROM WWDDB_YLB WHERE 已发数<0 OR 已发数>数量");
    noRows("received within 0 … 数量", "SELECT COUNT(*) FROM WWDDB_ITEM WHERE 已交数<0 OR 已交数>数量");
    // Per order and material, 已发数 must equal the summed issues minus the summed returns, within
    // 0.00001.
    noRows("已发数 = issues − returns",
           "SELECT COUNT(*) FROM WWDDB_YLB Y WHERE ABS(Y.已发数 - COALESCE((SELECT SUM(数量) FROM WWLLB_VIEW V WHERE "
           "V.外发订单号=Y.订单号 AND V.物料编号=Y.物料编号),0) + COALESCE((SELECT SUM(数量) FROM WWTLB_VIEW V WHERE "
           "V.外发订单号=Y.订单号 AND V.物料编号=Y.物料编号),0))>0.00001");
    noRows("已交数 = receipts",
           "SELECT COUNT(*) FROM WWDDB_ITEM I WHERE ABS(I.已交数 - COALESCE((SELECT SUM(数量) FROM WWRKB_VIEW V WHERE "
           "V.外发订单号=I.订单号 AND V.物料编号=I.物料编号),0))>0.00001");
    // Stock must equal the opening (200 for M1, 18 for M2, 0 otherwise) minus issues plus returns
    // and receipts. For example, M1 with one issue of 5 and one return of 2 must end at 200 − 5 +
    // 2 = 197.
    noRows("stock = opening + moves",
           "SELECT COUNT(*) FROM KCB K WHERE ABS(K.库存数量 - (CASE K.物料编号 WHEN 'M1' THEN 200 WHEN 'M2' THEN 18 ELSE 0 END)"
           " + COALESCE((SELECT SUM(数量) FROM WWLLB_VIEW V WHERE V.出料仓=K.仓库名称 AND V.物料编号=K.物料编号),0)"
           " - COALESCE((SELECT SUM(数量) FROM WWTLB_VIEW V WHERE V.进料仓=K.仓库名称 AND V.物料编号=K.物料编号),0)"
           " - COALESCE((SELECT SUM(数量) FROM WWRKB_VIEW V WHERE V.进货仓=K.仓库名称 AND V.物料编号=K.物料编号),0))>0.00001");
    // M2's stock never falls below zero.
    noRows("stock under stock control", "SELECT COUNT(*) FROM KCB WHERE 物料编号='M2' AND 库存数量<0");
}

} // namespace
