// Eight stations saving, editing, deleting and auditing receipts and payments on the same
// partners and documents at once, each a process driving the real forms on its own connection to
// one PostgreSQL database: afterwards the ledgers are exactly what the stored bills imply. And a
// save over a bill another station changed since it was loaded is refused and changes nothing.
#include "ledgeroracle.h"
#include "rowbuilders.h"
#include "testdatabase.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Number of station processes run at once in the walk test.
constexpr int kStations = 8;

// Step count per station: RECPAY_STATION_STEPS when it is positive, else 40.
int Steps()
{
    const int n = qEnvironmentVariableIntValue("RECPAY_STATION_STEPS");
    return n > 0 ? n : 40;
}

// Each test gets a fresh database with partners, accounts and open documents stored, and a ledger
// snapshot read from it. Tests judge the final ledgers against that snapshot through
// LedgerMismatches.
class RecPayStations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so db is never used null.
        if (!TestDatabase::onPostgres())
            GTEST_SKIP() << "several stations share a database server: PostgreSQL run only";
        db = std::make_unique<TestDatabase>();
        db->exec("INSERT INTO DJBHRULE VALUES('收款单','SK','0','0','0','4','1')");
        db->exec("INSERT INTO DJBHRULE VALUES('付款单','FK','0','0','0','4','1')");
        // The USD rate of 7 matches the rate the USD documents below are stored with.
        db->exec("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1),('美元','USD',7,0)");
        db->exec("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金'),('工行','银存')");
        // 丙公司 is stored with a null prepayment, unlike the others. 庚贸易 deals in USD and already
        // holds 15.5 prepaid.
        PartnerBuilder(*db).customer("甲公司").code("C01").currency("RMB").prepaid(0).insert();
        PartnerBuilder(*db).customer("乙'商行").code("C02").currency("RMB").prepaid(0).insert();
        PartnerBuilder(*db).customer("丙公司").code("C03").currency("RMB").prepaid(QVariant()).insert();
        PartnerBuilder(*db).customer("庚贸易").code("C05").currency("USD").prepaid(15.5).insert();
        PartnerBuilder(*db).supplier("戊工厂").code("S01").currency("RMB").prepaid(0).insert();
        PartnerBuilder(*db).supplier("己'厂").code("S02").currency("RMB").prepaid(30).insert();
        // Opening account balances: 工行 holds 1000 RMB and 现金柜 holds 300 USD.
        db->exec("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('工行','RMB',1000),('现金柜','USD',300)");
        // Four deliveries (or receivings) per partner, one half settled, and a return each.
        struct Partner { const char *name; bool supplier; };
        const Partner partners[] = {{"甲公司", false}, {"乙'商行", false}, {"丙公司", false}, {"庚贸易", false},
                                    {"戊工厂", true},  {"己'厂", true}};
        // n runs over all partners and counts both deliveries and returns, so numbers never
        // repeat: 甲公司 gets D001 to D004 and R005, 乙'商行 gets D006 to D009 and R010, and so on.
        int n = 0;
        for (const Partner &p : partners) {
            const QString name = QString::fromUtf8(p.name);
            for (int i = 0; i < 4; ++i) {
                // Multiplication and % bind before +, so n = 1 gives 1000 + 731 = 1731 and n = 2
                // gives 2462. The second document (i == 1) is stored half settled, here 1231 of
                // 2462.
                const int amount = 1000 + 731 * ++n % 20000;
                // Only 庚贸易's first and third documents are in USD.
                const bool usd = name == QStringLiteral("庚贸易") && i % 2 == 0;
                store(p.supplier ? BillKind::PurchaseReceiving : BillKind::SalesDelivery,
                      QStringLiteral("D%1").arg(n, 3, 10, QLatin1Char('0')), name, amount, i == 1 ? amount / 2 : 0, usd);
            }
            ++n;
            // A return of 500 + 37n, for example 685 for n = 5, stored unsettled.
            store(p.supplier ? BillKind::PurchaseReturn : BillKind::SalesReturn,
                  QStringLiteral("R%1").arg(n, 3, 10, QLatin1Char('0')), name, 500 + 37 * n, 0, false);
        }
        // Read after all documents exist; tests that add rows read it again.
        opening = LedgerOpening::read(db->db());
    }

    // A delivery or receiving (or a return) open by the single-document rule.
    void store(BillKind kind, const QString &number, const QString &partner, int amount, int settled, bool usd)
    {
        // Every document gets the same time and the single-document settlement rule.
        BillBuilder(*db, kind).number(number).time("2026-03-01 00:00:00").partner(partner).amount(amount).settled(settled)
            .currency(usd ? "USD" : "RMB", usd ? 7 : 1).settlement("单张立帐").insert();
    }

    void expectLedgersAgree()
    {
        // Each mismatch is its own failure, so all of them are reported.
        for (const QString &m : LedgerMismatches(db->db(), opening))
            ADD_FAILURE() << m.toStdString();
    }

    // Prepends the connection string to the mode arguments. EXPECT rather than ASSERT is used
    // because the helper returns a value; the process is returned even if it did not start.
    std::unique_ptr<QProcess> start(const QStringList &args)
    {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(RECPAY_STATION), QStringList{db->dataLink().connectionString()} + args);
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }
    // Waits until a whole line is there or the process stops. Then it returns the line, or
    // whatever is left, trimmed.
    static QByteArray readLine(QProcess &p)
    {
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(60000);
        return p.readLine().trimmed();
    }

    std::unique_ptr<TestDatabase> db;
    LedgerOpening opening;
};

TEST_F(RecPayStations, LedgersAreWhatTheStoredBillsImplyAfterEightStationsAtOnce)
{
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < kStations; ++i)
        stations.push_back(start({QStringLiteral("walk"), QString::number(1000 + i), QString::number(Steps())}));
    // The walk is not started until every station reports "ready".
    for (auto &p : stations)
        ASSERT_EQ(readLine(*p), QByteArray("ready")) << p->readAllStandardError().toStdString();
    for (auto &p : stations) {
        p->write("go\n");
        p->closeWriteChannel();
    }
    // Makes sure each "go" reaches its station before the long waits begin.
    for (auto &p : stations)
        p->waitForBytesWritten(30000);

    static const QRegularExpression summary(
        QStringLiteral("^saved (\\d+) edited (\\d+) deleted (\\d+) audited (\\d+) stale (\\d+) refused (\\d+) failed (\\d+)$"));
    int totals[7] = {};
    QStringList failures;
    for (int i = 0; i < kStations; ++i) {
        QProcess &p = *stations[size_t(i)];
        ASSERT_TRUE(p.waitForFinished(900000)) << "station " << i + 1;
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << "station " << i + 1 << ": " << err.toStdString();
        if (qEnvironmentVariableIsSet("RECPAY_STATION_TRACE"))
            std::cout << err.toStdString();
        // The first line is the summary; every further line is a "failed: …" line for one failed
        // save.
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << "station " << i + 1 << " reported nothing";
        const QRegularExpressionMatch m = summary.match(lines.first());
        ASSERT_TRUE(m.hasMatch()) << lines.first().toStdString();
        for (int k = 0; k < 7; ++k)
            totals[k] += m.captured(k + 1).toInt();
        failures << lines.mid(1);
    }
    std::cout << "[ stations ] " << kStations << " x " << Steps() << " steps: saved " << totals[0] << ", edited "
              << totals[1] << ", deleted " << totals[2] << ", audited " << totals[3] << ", refused as stale "
              << totals[4] << ", refused by the bill's checks " << totals[5] << ", failed saves " << totals[6]
              << std::endl;
    for (const QString &f : failures)
        std::cout << "[ stations ] " << f.toStdString() << std::endl;
    // The stations take their row locks in one order: no save fails on a deadlock, nor on a
    // balance row two of them create at once. (A save the database did refuse would end rolled
    // back and reported; the ledgers show nothing of it was applied.)
    EXPECT_EQ(totals[6], 0) << failures.join(QLatin1Char('\n')).toStdString();
    expectLedgersAgree();
    EXPECT_GT(totals[0], 0);
    // At least one stored bill was re-saved or deleted, so the stale and ledger paths were
    // reached.
    EXPECT_GT(totals[1] + totals[2], 0);
    // Deleting a bill must not leave item rows without their header.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM XSSKB_ITEM i WHERE NOT EXISTS (SELECT 1 FROM XSSKB h WHERE h.收款单号=i.收款单号)"), "0");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM CGFKB_ITEM i WHERE NOT EXISTS (SELECT 1 FROM CGFKB h WHERE h.付款单号=i.付款单号)"), "0");
}

TEST_F(RecPayStations, ASaveOverABillChangedSinceItWasLoadedIsRefusedAndChangesNothing)
{
    // A stored receipt of 100 in cash, its balance moved.
    BillBuilder(*db, BillKind::Receipt).number("SK0900").set("收款时间", db->pool().dialect().dateTimeValue(QDateTime::currentDateTime()))
        .partner("甲公司").currency("RMB", 1).cash(100, "现金柜").set("修改版次", 0).insert();
    // The account holds the receipt's 100 in cash.
    db->exec("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('现金柜','RMB',100)");
    opening = LedgerOpening::read(db->db());
    // The 现金柜/RMB opening is replaced by a default value, so the 100 inserted above is not counted
    // as an opening balance.
    opening.accounts[QStringLiteral("现金柜/RMB")] = {};

    // The first station loads the receipt at version 0, types 150 and waits before saving.
    auto first = start({QStringLiteral("edit"), QStringLiteral("SK0900"), QStringLiteral("150"), QStringLiteral("wait")});
    ASSERT_EQ(readLine(*first), QByteArray("loaded")) << first->readAllStandardError().toStdString();
    // The second station saves 300 while the first still holds the old version.
    auto second = start({QStringLiteral("edit"), QStringLiteral("SK0900"), QStringLiteral("300")});
    ASSERT_TRUE(second->waitForFinished(120000));
    EXPECT_EQ(readLine(*second), QByteArray("saved")) << second->readAllStandardError().toStdString();
    expectLedgersAgree();
    const LedgerOpening afterSecond = LedgerOpening::read(db->db());
    const QString version = db->scalar("SELECT 修改版次 FROM XSSKB WHERE 收款单号='SK0900'");
    // The second save raises the version from 0 to 1.
    EXPECT_EQ(version, "1");

    // Releases the first station, whose save over version 0 must now be reported stale.
    first->write("save\n");
    first->closeWriteChannel();
    ASSERT_TRUE(first->waitForFinished(120000));
    EXPECT_EQ(readLine(*first), QByteArray("stale")) << first->readAllStandardError().toStdString();
    EXPECT_EQ(first->exitCode(), 0);

    // The second station's bill stands, and no ledger moved.
    EXPECT_EQ(db->scalar("SELECT 修改版次 FROM XSSKB WHERE 收款单号='SK0900'"), version);
    // Returns 'ok' when the cash is 300 and the actual cash as text otherwise, so a failure shows
    // the amount.
    EXPECT_EQ(db->scalar("SELECT CASE WHEN 现金=300 THEN 'ok' ELSE CAST(现金 AS TEXT) END FROM XSSKB WHERE 收款单号='SK0900'"), "ok");
    const LedgerOpening now = LedgerOpening::read(db->db());
    // Comparing with the snapshot after the second save shows the refused save moved no ledger.
    EXPECT_EQ(now.documents, afterSecond.documents);
    EXPECT_EQ(now.prepayments, afterSecond.prepayments);
    EXPECT_EQ(now.accounts, afterSecond.accounts);
    expectLedgersAgree();
}

TEST_F(RecPayStations, APrepaymentTwoStationsUseAtOnceIsTakenOnlyOnce)
{
    // 甲公司 holds 20 prepaid, exactly what each station will try to use.
    db->exec("UPDATE XSKHB SET 预收款=20 WHERE 客户名='甲公司'");
    opening = LedgerOpening::read(db->db());

    // The first station types a new receipt using all 20 and waits before saving.
    auto first = start({QStringLiteral("use"), QStringLiteral("甲公司"), QStringLiteral("20"), QStringLiteral("wait")});
    ASSERT_EQ(readLine(*first), QByteArray("loaded")) << first->readAllStandardError().toStdString();
    auto second = start({QStringLiteral("use"), QStringLiteral("甲公司"), QStringLiteral("20")});
    ASSERT_TRUE(second->waitForFinished(120000));
    EXPECT_EQ(readLine(*second), QByteArray("saved")) << second->readAllStandardError().toStdString();
    // The second station's save took the whole 20.
    EXPECT_EQ(db->scalar("SELECT CASE WHEN 预收款=0 THEN 'ok' ELSE CAST(预收款 AS TEXT) END FROM XSKHB WHERE 客户名='甲公司'"), "ok");
    const LedgerOpening afterSecond = LedgerOpening::read(db->db());

    // The first station typed its prepayment while 20 were there; they are gone now.
    first->write("save\n");
    first->closeWriteChannel();
    ASSERT_TRUE(first->waitForFinished(120000));
    // The bill's own check refuses the first save with the 0.00 still available.
    EXPECT_EQ(readLine(*first), QByteArray("refused: 客户 甲公司 的可用预收款为0.00,已超出"))
        << first->readAllStandardError().toStdString();
    // SetUp stores no receipts, so 1 means only the second station's receipt was saved.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM XSSKB"), "1");
    const LedgerOpening now = LedgerOpening::read(db->db());
    EXPECT_EQ(now.documents, afterSecond.documents);
    EXPECT_EQ(now.prepayments, afterSecond.prepayments);
    EXPECT_EQ(now.accounts, afterSecond.accounts);
    expectLedgersAgree();
}

} // namespace
