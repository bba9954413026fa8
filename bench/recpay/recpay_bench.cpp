// The receipt bill against bare SQL on the same data; "ratio" = bill time / baseline time of the
// same run.
// - Offset: 冲帐 for a customer with 10 000 open deliveries, against the bare union query read
//   into a vector.
// - Save: a 200-line receipt with all its side effects (lines, settled amounts, the account),
//   against bare SQL running the same statements in one transaction.
#include "benchsupport.h"
#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "money.h"
#include "permissions.h"
#include "xiaoshoukuandan.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <vector>

namespace {

constexpr int kOpenDocuments = 10000;
constexpr int kLines = 200;

struct BenchDb : BenchDatabase {
    QuietDialogs dialogs;
    BenchDb() : BenchDatabase(QStringLiteral("bench-recpay"), DiskSync::Off)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1)"));
        q.exec(QStringLiteral("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金')"));
        // The first customer gets 10 000 open deliveries; the second gets the 200 that the save
        // benchmarks settle.
        q.exec(QStringLiteral("INSERT INTO XSKHB(客户名,客户代码,币种,预收款) VALUES('甲公司','C01','RMB',0),('乙公司','C02','RMB',0)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO XSPTB(出货单号,出货时间,客户,原币金额,已收款,币别,汇率,立帐方式)"
                                 " VALUES(?,?,?,?,0,'RMB',1,'单张立帐')"));
        // Rows 1 to 10 000 go to the first customer at 10.25 each. Rows 10 001 to 10 200 go to the
        // second customer at a large amount. Numbers are CH plus six digits, so row 10 001 becomes
        // CH010001.
        for (int i = 1; i <= kOpenDocuments + kLines; ++i) {
            const bool many = i <= kOpenDocuments;
            q.bindValue(0, QStringLiteral("CH%1").arg(i, 6, 10, QLatin1Char('0')));
            // The month is 1 + i % 12 and the day 1 + i % 28, both two digits, so every day is
            // valid in any month.
            q.bindValue(1, QStringLiteral("2026-%1-%2 00:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            q.bindValue(2, many ? QStringLiteral("甲公司") : QStringLiteral("乙公司"));
            // Both save benchmarks take 0.01 per line for 40 iterations each, which is 0.8 per
            // document. The second customer's deliveries therefore never close.
            q.bindValue(3, many ? QStringLiteral("10.25") : QStringLiteral("1000000000"));
            q.exec();
        }
        db.commit();
        params.setValue(QStringLiteral("username"), QStringLiteral("王五"));
        params.setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
    }
};

BenchDb &benchDb()
{
    static BenchDb *b = new BenchDb;
    return *b;
}

double g_offsetBaselineNs = 0;
double g_saveBaselineNs = 0;

// One row of the offset query, in its column order: number, date, settled, open, currency, rate
// and kind.
struct OpenRow {
    QString number, date;
    Money settled, open;
    QString currency;
    double rate;
    QString kind;
};

void BM_Offset10k_BareQuery(benchmark::State &state)
{
    BenchDb &b = benchDb();
    // Three-part union for the first customer. Only its 10 000 deliveries qualify, so exactly that
    // many rows are expected.
    const QString sql = QStringLiteral(
        "SELECT 出货单号,出货时间,已收款,(原币金额-已收款) AS 未收款,币别,汇率,'出货' AS 标 FROM XSPTB WHERE 客户=? AND 原币金额>已收款 AND 原币金额>0 AND 立帐方式='单张立帐' UNION "
        "SELECT 出货单号,出货时间,已收款,(原币金额-已收款) AS 未收款,币别,汇率,'出货' AS 标 FROM XSPTB WHERE 客户=? AND 原币金额<0 AND 原币金额<已收款 AND 立帐方式='单张立帐' UNION "
        "SELECT 退货单号,退货时间,0-已退款 AS 已收款,0-(原币金额-已退款) AS 未收款,币别,汇率,'退货' AS 标 FROM XSTHB WHERE 客户=? AND 原币金额>已退款 AND 立帐方式='单张立帐' ORDER BY 2, 1");
    Stopwatch reading;
    for (auto _ : state) {
        reading.start();
        QSqlQuery q(b.db);
        q.prepare(sql);
        // The customer is bound once for each part of the union.
        for (int i = 0; i < 3; ++i)
            q.addBindValue(QStringLiteral("甲公司"));
        q.exec();
        std::vector<OpenRow> rows;
        while (q.next())
            rows.push_back({q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2)),
                            Money::fromVariant(q.value(3)), q.value(4).toString(), q.value(5).toDouble(),
                            q.value(6).toString()});
        benchmark::DoNotOptimize(rows.data());
        // The row-count check sits inside the timed span, the same as the conversion into OpenRow.
        if (rows.size() != kOpenDocuments)
            state.SkipWithError("wrong row count");
        reading.stop();
    }
    g_offsetBaselineNs = reading.nsPerIteration(state);
}

void BM_Offset10k_Form(benchmark::State &state)
{
    BenchDb &b = benchDb();
    recpay::TfdXSKD form;
    form.UseSession(*b.pool, b.params);
    form.FormCreate();
    form.cKH->setText(QStringLiteral("甲公司"));
    // Cash of 1 000 000 exceeds the 10 000 × 10.25 = 102 500 still open, enough to cover every
    // document.
    form.edtXJ->setText(QStringLiteral("1000000"));
    Stopwatch offsetting;
    for (auto _ : state) {
        offsetting.start();
        form.aChongZhangExecute();
        offsetting.stop();
        // 10 000 offset documents put the entry row at 10 001.
        if (form.Grid1->EntryRow() != kOpenDocuments + 1)
            state.SkipWithError("not every document offset");
    }
    ReportRatio(state, offsetting.nsPerIteration(state), g_offsetBaselineNs);
}

void BM_SaveReceipt200_BareSql(benchmark::State &state)
{
    BenchDb &b = benchDb();
    int serial = 0;
    Stopwatch saving;
    for (auto _ : state) {
        // A distinct receipt number for each iteration.
        const QString number = QStringLiteral("B%1").arg(++serial);
        saving.start();
        b.db.transaction();
        QSqlQuery q(b.db);
        q.prepare(QStringLiteral("INSERT INTO XSSKB(收款单号,收款时间,客户,现金,现金帐户,币种,汇率,建档时间,制单)"
                                 " VALUES(?,?,?,?,?,?,?,?,?)"));
        for (const QVariant &v : {QVariant(number), QVariant(QStringLiteral("2026-12-01 00:00:00")), QVariant(QStringLiteral("乙公司")),
                                  QVariant(QStringLiteral("2")), QVariant(QStringLiteral("现金柜")), QVariant(QStringLiteral("RMB")),
                                  QVariant(QStringLiteral("1")), QVariant(QStringLiteral("2026-12-01")), QVariant(QStringLiteral("王五"))})
            q.addBindValue(v);
        q.exec();
        QSqlQuery line(b.db), settle(b.db);
        line.prepare(QStringLiteral("INSERT INTO XSSKB_ITEM(收款单号,立帐单据,立帐日期,本次冲销,标) VALUES(?,?,?,?,?)"));
        // Adds each amount to 已收款 and rounds to four decimals.
        settle.prepare(QStringLiteral("UPDATE XSPTB SET 已收款=ROUND(COALESCE(已收款,0)+?,4) WHERE 出货单号=?"));
        for (int i = 1; i <= kLines; ++i) {
            // Lines point at CH010001 to CH010200, the second customer's deliveries.
            const QString doc = QStringLiteral("CH%1").arg(kOpenDocuments + i, 6, 10, QLatin1Char('0'));
            line.bindValue(0, number);
            line.bindValue(1, doc);
            line.bindValue(2, QStringLiteral("2026-01-01"));
            line.bindValue(3, QStringLiteral("0.01"));
            line.bindValue(4, QStringLiteral("出货"));
            line.exec();
            settle.bindValue(0, 0.01);
            settle.bindValue(1, doc);
            settle.exec();
        }
        // Adds 2.0 to the account, which is the 200 lines × 0.01 of the receipt.
        q.prepare(QStringLiteral("UPDATE ZHJEB SET 金额=ROUND(COALESCE(金额,0)+?,4) WHERE 帐户名=? AND 币别=?"));
        q.addBindValue(2.0);
        q.addBindValue(QStringLiteral("现金柜"));
        q.addBindValue(QStringLiteral("RMB"));
        q.exec();
        // The log row is written after the commit but still inside the timed span.
        b.db.commit();
        q.prepare(QStringLiteral("INSERT INTO LOG(时间, 操作员, 类型, 动作, 描述) VALUES(?,?,?,?,?)"));
        for (const QVariant &v : {QVariant(QStringLiteral("2026-12-01 00:00:00")), QVariant(QStringLiteral("王五")),
                                  QVariant(QStringLiteral("信息")), QVariant(QStringLiteral("录入")), QVariant(number)})
            q.addBindValue(v);
        q.exec();
        saving.stop();
    }
    g_saveBaselineNs = saving.nsPerIteration(state);
}

void BM_SaveReceipt200_Form(benchmark::State &state)
{
    BenchDb &b = benchDb();
    recpay::TfdXSKD form;
    form.UseSession(*b.pool, b.params);
    form.FormCreate();
    // Automatic offsetting is turned off, so the 200 lines typed in below are the ones that get
    // saved.
    form.chkAutoCZ->setChecked(false);
    form.cKH->setText(QStringLiteral("乙公司"));
    form.edtXJ->setText(QStringLiteral("2"));
    form.cbxXJZH->setText(QStringLiteral("现金柜"));
    form.Grid1->SetRowCount(kLines + 3);
    for (int i = 1; i <= kLines; ++i) {
        form.Grid1->SetCells(form.colKind, i, QStringLiteral("出货"));
        form.Grid1->SetNewCells(form.colDoc, i, QStringLiteral("CH%1").arg(kOpenDocuments + i, 6, 10, QLatin1Char('0')));
        form.Grid1->SetNewCells(form.colThis, i, QStringLiteral("0.01"));
    }
    // Run once before timing on the prepared lines. The timed part is only the saves.
    form.aChongZhangExecute();
    int serial = 0;
    // Each save gets a fresh number and is marked modified before it runs.
    const double ns = TimeBillSaves(state, form, [&] {
        form.DanJiHao->setText(QStringLiteral("F%1").arg(++serial));
        form.SetModified();
    });
    ReportRatio(state, ns, g_saveBaselineNs);
}

} // namespace

BENCHMARK(BM_Offset10k_BareQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Offset10k_Form)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveReceipt200_BareSql)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SaveReceipt200_Form)->Unit(benchmark::kMillisecond)->Iterations(40);
