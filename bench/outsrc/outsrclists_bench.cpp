// Outsourcing lists: the tracking of one order with 1 000 issue, 1 000 return and 1 000 receipt
// lines (all five pages filled, the material held at the firm included), and the list of the
// material held at the firms over every order of ten times the demo data; each beside the bare
// statements that read the same rows into a std::vector of strings. The counter "ratio" is the
// form's time / the baseline's time.
#include "benchsupport.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "demodata.h"
#include "weiwaigenzong.h"
#include "weiwaizaichang.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <string>
#include <vector>

namespace {

// The order number that every row of the large order carries, and that every tracking statement
// filters on.
const QString kOrder = QStringLiteral("WD-BENCH");

struct Account : BenchDatabase {
    Account() : BenchDatabase(QStringLiteral("bench-outsrc"), DiskSync::Off)
    {
        // Fills the database with the demo data at a scale factor of 10 before the large order is
        // added.
        FillDemoData(db, 10, QDate(2026, 3, 15));
        params.setValue(QStringLiteral("systemdate"), QStringLiteral("2026-03-15"));
        params.setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
        addLargeOrder();
    }

    // One order of a stamped part made from strip: 1 000 lines of each movement, in bills of 50.
    void addLargeOrder()
    {
        QSqlQuery q(db);
        db.transaction();
        auto exec = [&](const QString &sql, const QVariantList &values) {
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            q.exec();
        };
        QSqlQuery first(db);
        // Takes the first default-use BOM in ID order together with its first component. The
        // product is ordered and received as the part. The component is issued and returned as the
        // strip. This relies on the demo data holding at least one default BOM.
        first.exec(QStringLiteral("SELECT B.产品编号, I.子件编号 FROM BOMDB B JOIN BOMDB_ITEM I ON I.编号 = B.编号 "
                                  "WHERE B.默认使用 = 1 ORDER BY B.ID, I.ID"));
        first.next();
        const QString part = first.value(0).toString(), strip = first.value(1).toString();
        // The order head, followed by one product line of 100 000 and one material line of 50 000,
        // both with nothing yet delivered or issued.
        exec(QStringLiteral("INSERT INTO WWDDB(订单号,下单时间,加工厂商) VALUES(?,?,?)"),
             {kOrder, QStringLiteral("2026-03-01 00:00:00"), QStringLiteral("大件加工厂")});
        exec(QStringLiteral("INSERT INTO WWDDB_ITEM(订单号,物料编号,品名规格,单位,数量,已交数) VALUES(?,?,?,?,?,?)"),
             {kOrder, part, QStringLiteral("冲压件"), QStringLiteral("只"), 100000, 0});
        exec(QStringLiteral("INSERT INTO WWDDB_YLB(订单号,物料编号,品名规格,单位,数量,已发数) VALUES(?,?,?,?,?,?)"),
             {kOrder, strip, QStringLiteral("钢带"), QStringLiteral("公斤"), 50000, 0});
        // Names the head table, line table, bill-number column and time column of one movement
        // kind, plus the prefix for its bill numbers.
        struct Kind {
            const char *head, *lines, *key, *time, *prefix;
        };
        for (const Kind &k : {Kind{"WWLLB", "WWLLB_ITEM", "领料单号", "领料时间", "BL"},
                              Kind{"WWTLB", "WWTLB_ITEM", "退料单号", "退料时间", "BT"},
                              Kind{"WWRKB", "WWRKB_ITEM", "入库单号", "入库时间", "BR"}}) {
            // Receipt lines carry the part. Issue and return lines carry the strip.
            const bool receipt = QString::fromUtf8(k.head) == QStringLiteral("WWRKB");
            for (int b = 0; b < 20; ++b) {
                // Bill numbers are the prefix plus 0 to 19; the eighth receipt bill is BR7.
                const QString number = QString::fromUtf8(k.prefix) + QString::number(b);
                // Table and column names are filled in through arg from the Kind. Every head
                // points at kOrder through 外发订单号, so the tracking query finds it.
                exec(QStringLiteral("INSERT INTO %1(%2,%3,厂商,外发订单号) VALUES(?,?,?,?)")
                         .arg(QString::fromUtf8(k.head), QString::fromUtf8(k.key), QString::fromUtf8(k.time)),
                     {number, QStringLiteral("2026-03-%1 10:00:00").arg(2 + b % 20, 2, 10, QLatin1Char('0')),
                      QStringLiteral("大件加工厂"), kOrder});
                // 20 bills of 50 lines give 1 000 lines of each kind. The quantity 1 + l % 7
                // cycles from 1 to 7.
                for (int l = 0; l < 50; ++l)
                    exec(QStringLiteral("INSERT INTO %1(%2,物料编号,品名规格,单位,数量) VALUES(?,?,?,?,?)")
                             .arg(QString::fromUtf8(k.lines), QString::fromUtf8(k.key)),
                         {number, receipt ? part : strip, QStringLiteral("品名"), QStringLiteral("只"), 1 + l % 7});
            }
        }
        // All 3 000 movement lines and their heads are committed together.
        db.commit();
    }
};

Account &SharedAccount()
{
    // A function-local static, built once on first use and shared by all three benchmarks.
    static Account account;
    return account;
}

// Reads every row of every statement into out, timed up to the last row read.
void ReadAll(Account &account, const QList<QPair<QString, QVariantList>> &statements, std::vector<std::string> &out,
             Stopwatch &timed)
{
    // The timed span includes clearing the vector, preparing, binding and converting every value,
    // not only the fetch.
    timed.start();
    out.clear();
    for (const auto &[sql, values] : statements) {
        QSqlQuery q(account.pool->database());
        // Forward-only, so the driver does not need to keep rows already read.
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.exec();
        // The column count is read once per statement and then used for every row of it.
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                out.push_back(q.value(c).toString().toStdString());
    }
    timed.stop();
}

// The rows the held-at-firm figures read, for the orders chosen by the condition on H.
QList<QPair<QString, QVariantList>> HeldStatements(const QString &condition, const QVariantList &values)
{
    // The same condition is appended to every statement. Each statement joins WWDDB as H, so the
    // condition picks orders. The values are bound to every statement, so the condition must take
    // exactly that many placeholders.
    const QString where = QStringLiteral(" WHERE ") + condition;
    return {
        {QStringLiteral("SELECT H.订单号, H.加工厂商, H.下单时间 FROM WWDDB H") + where, values},
        {QStringLiteral("SELECT Y.订单号, Y.物料编号, Y.品名规格, Y.单位, Y.数量 FROM WWDDB_YLB Y JOIN WWDDB H ON H.订单号 = Y.订单号") + where, values},
        {QStringLiteral("SELECT L.外发订单号, I.物料编号, I.品名规格, I.单位, I.数量 FROM WWLLB L JOIN WWLLB_ITEM I ON I.领料单号 = L.领料单号 "
                        "JOIN WWDDB H ON H.订单号 = L.外发订单号") + where, values},
        {QStringLiteral("SELECT T.外发订单号, I.物料编号, I.品名规格, I.单位, I.数量 FROM WWTLB T JOIN WWTLB_ITEM I ON I.退料单号 = T.退料单号 "
                        "JOIN WWDDB H ON H.订单号 = T.外发订单号") + where, values},
        {QStringLiteral("SELECT P.订单号, P.物料编号, P.BOM FROM WWDDB_ITEM P JOIN WWDDB H ON H.订单号 = P.订单号") + where, values},
        {QStringLiteral("SELECT K.外发订单号, I.物料编号, I.数量 FROM WWRKB K JOIN WWRKB_ITEM I ON I.入库单号 = K.入库单号 "
                        "JOIN WWDDB H ON H.订单号 = K.外发订单号") + where, values},
    };
}

void BM_TrackingOfAnOrderWith3000Movements(benchmark::State &state)
{
    Account &account = SharedAccount();
    outsrc::TfbWWZBiao form;
    form.UseSession(*account.pool, account.params);
    form.FormCreate();
    for (TCDGrid *grid : {form.Grid1, form.GridLL, form.GridJN, form.GridRK, form.GridZC})
        grid->SaveStyle = false;
    // Four statements stand in for the order, issue-and-return, inspection and receipt pages. The
    // second statement binds kOrder twice, once for each side of the UNION ALL, and negates the
    // returned quantities.
    QList<QPair<QString, QVariantList>> bare = {
        {QStringLiteral("SELECT 订单号,加工厂商,下单时间,物料编号,品名规格,单位,数量 FROM WWDDB_VIEW WHERE 订单号=? ORDER BY ID"), {kOrder}},
        {QStringLiteral("SELECT 领料单号,厂商,外发订单号,物料编号,品名规格,单位,数量 FROM WWLLB_VIEW WHERE 外发订单号=? "
                        "UNION ALL SELECT 退料单号,厂商,外发订单号,物料编号,品名规格,单位,-数量 FROM WWTLB_VIEW "
                        "WHERE 外发订单号=? ORDER BY 1"),
         {kOrder, kOrder}},
        {QStringLiteral("SELECT 检验单号,厂商,检验时间,物料编号,品名规格,单位,总数量,抽检数量,品质问题,退回数量,检验员 "
                        "FROM WWJNB_VIEW WHERE 外发订单号=? ORDER BY 检验单号,ID"),
         {kOrder}},
        {QStringLiteral("SELECT 入库单号,厂商,入库时间,物料编号,品名规格,单位,数量 FROM WWRKB_VIEW WHERE 外发订单号=? ORDER BY 入库单号,ID"), {kOrder}},
    };
    // Adds the six held-material statements for this order, giving ten statements in all.
    bare += HeldStatements(QStringLiteral("H.订单号 = ?"), {kOrder});
    Stopwatch tracking, baseline;
    std::vector<std::string> rows;
    for (auto _ : state) {
        tracking.start();
        // The form and the baseline run one after the other in every iteration, each measured by
        // its own stopwatch.
        form.ShowOrder(kOrder);
        tracking.stop();
        ReadAll(account, bare, rows, baseline);
    }
    // 1 000 issue plus 1 000 return lines need at least 2 001 grid rows. 1 000 receipts need at
    // least 1 001. The held page needs at least 2.
    if (form.GridLL->RowCount() < 2001 || form.GridRK->RowCount() < 1001 || form.GridZC->RowCount() < 2)
        state.SkipWithError("the tracking did not show every movement");
    // Subtracts four rows from the two grids together; with 2 002 and 1 002 rows, the counter
    // reads 3 000.
    state.counters["movements"] = double(form.GridLL->RowCount() + form.GridRK->RowCount() - 4);
    ReportRatio(state, tracking.ns(), baseline.ns());
}
BENCHMARK(BM_TrackingOfAnOrderWith3000Movements)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HeldAtFirmsOverTenTimesTheDemo(benchmark::State &state)
{
    Account &account = SharedAccount();
    outsrc::TfbWWZCBiao form;
    form.UseSession(*account.pool, account.params);
    form.FormCreate();
    form.Grid1->SaveStyle = false;
    form.chkAll->setChecked(true);  // every order, not only the open ones
    // "1 = 1" with no values reads the held-material rows of every order.
    const QList<QPair<QString, QVariantList>> bare = HeldStatements(QStringLiteral("1 = 1"), {});
    Stopwatch list, baseline;
    std::vector<std::string> rows;
    for (auto _ : state) {
        list.start();
        form.RefreshData();
        list.stop();
        ReadAll(account, bare, rows, baseline);
    }
    // Fewer than 100 rows over ten times the demo data marks the run as skipped.
    if (form.Grid1->RowCount() < 100)
        state.SkipWithError("the list is nearly empty");
    // One row less than the grid's row count is reported as lines.
    state.counters["lines"] = form.Grid1->RowCount() - 1;
    ReportRatio(state, list.ns(), baseline.ns());
}
BENCHMARK(BM_HeldAtFirmsOverTenTimesTheDemo)->Unit(benchmark::kMillisecond)->Iterations(5);

// The figures alone, without the grid: what the list adds on top of them is the grid's fill.
void BM_HeldFiguresOverTenTimesTheDemo(benchmark::State &state)
{
    Account &account = SharedAccount();
    const QList<QPair<QString, QVariantList>> bare = HeldStatements(QStringLiteral("1 = 1"), {});
    outsrc::HeldFilter filter;
    // Covers all orders, as chkAll does in the list benchmark.
    filter.openOnly = false;
    Stopwatch figures, baseline;
    std::vector<std::string> rows;
    qsizetype lines = 0;
    for (auto _ : state) {
        figures.start();
        // Only the number of figures is kept. Building them is what gets timed.
        lines = outsrc::MaterialHeldAtFirms(*account.pool, filter).size();
        figures.stop();
        // Uses the same statements as the list benchmark, so the two ratios compare against the
        // same kind of baseline.
        ReadAll(account, bare, rows, baseline);
    }
    state.counters["lines"] = double(lines);
    ReportRatio(state, figures.ns(), baseline.ns());
}
BENCHMARK(BM_HeldFiguresOverTenTimesTheDemo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
