// Saving a 200-line bill through the bill form (header through the controls, lines through the
// grid, a side effect, the log row), new and stored (with the check of the stored revision),
// against bare SQL doing the same statements in one transaction. "ratio" = form time / baseline
// time of the same run.
#include "benchsupport.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbmultigrid.h"
#include "custombaseclass.h"
#include "functiontag.h"
#include "permissions.h"

#include <QLabel>
#include <QSqlQuery>

namespace {

// Lines per bill, also the amount the side effect adds to the customer's total.
constexpr int kLines = 200;

// A bill form on the BENCHDD tables: its header fields and grid columns come from the constructor.
class TfdBenchBill : public TfdCustomBaseClass {
public:
    explicit TfdBenchBill(QWidget *parent = nullptr) : TfdCustomBaseClass(parent)
    {
        SetObjectTag(this, 50);
        Label13->setText(QStringLiteral("性能单"));
        // The header table with its key, and the line table.
        FILEINFO->TableName = QStringLiteral("BENCHDD");
        FILEINFO->KeyFieldName = QStringLiteral("订单号");
        FILEINFO->ItemTableName = QStringLiteral("BENCHDD_ITEM");
        // The number control, bound to the key field. Each save sets a number in it first.
        DanJiHao->FieldName = QStringLiteral("订单号");
        Customer = new TCDBEdit;
        Customer->FieldName = QStringLiteral("客户");
        AddHeaderField(QStringLiteral("客户:"), Customer);
        // Four line columns. 数量 and 单价 are numeric, the other two text.
        AddGridColumn(QStringLiteral("品名"), QStringLiteral("品名"));
        AddGridColumn(QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric);
        AddGridColumn(QStringLiteral("单价"), QStringLiteral("单价"), cbNumeric);
        AddGridColumn(QStringLiteral("备注"), QStringLiteral("备注"));
    }
    // The side effect of each save. It returns whether the statement succeeded, and the bare saves
    // run the same UPDATE.
    bool AfterSave() override
    {
        return pool().ExecuteStatement(QStringLiteral("UPDATE BENCHSIDE SET 金额=金额+? WHERE 客户=?"),
                                       {kLines, Customer->text()});
    }
    TCDBEdit *Customer;
};

// Runs without disk sync and adds the bill tables, the side-effect table and the session user.
struct BenchDb : BenchDatabase {
    BenchDb() : BenchDatabase(QStringLiteral("bench-framework"), DiskSync::Off)
    {
        QSqlQuery q(db);
        // 修改版次 starts at 0. It is the revision the resaves read and increase.
        q.exec(QStringLiteral("CREATE TABLE BENCHDD (订单号 TEXT NOT NULL PRIMARY KEY, 下单时间 TEXT, 客户 TEXT, 附注 TEXT,"
                              " 建档时间 TEXT, 制单 TEXT, 修改时间 TEXT, 修改人 TEXT, 修改版次 INTEGER DEFAULT 0, 审核 TEXT,"
                              " 审核人 TEXT, 打印次数 INTEGER DEFAULT 0)"));
        // The line ID is AUTOINCREMENT, so lines are inserted without one.
        q.exec(QStringLiteral("CREATE TABLE BENCHDD_ITEM (ID INTEGER PRIMARY KEY AUTOINCREMENT, 订单号 TEXT NOT NULL,"
                              " 品名 TEXT, 数量 NUMERIC, 单价 NUMERIC, 备注 TEXT)"));
        // An index so the deletes of a bill's lines by 订单号 do not scan the whole table.
        q.exec(QStringLiteral("CREATE INDEX BENCHDD_ITEM_订单号 ON BENCHDD_ITEM(订单号)"));
        q.exec(QStringLiteral("CREATE TABLE BENCHSIDE (客户 TEXT PRIMARY KEY, 金额 NUMERIC)"));
        // The only customer row, 甲, whose 金额 every save raises by kLines.
        q.exec(QStringLiteral("INSERT INTO BENCHSIDE VALUES('甲', 0)"));
        params.setValue(QStringLiteral("username"), QStringLiteral("王五"));
        // The session runs as an administrator.
        params.setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
    }
};

// Shared by all four benchmarks and never destroyed. The bills stored by the save benchmarks stay
// there for the resave benchmarks.
BenchDb &benchDb()
{
    static BenchDb *b = new BenchDb;
    return *b;
}

// The end of both bare saves: the lines, the side effect, the commit, then the log row.
void StoreLinesAndCommit(BenchDb &b, QSqlQuery &q, const QString &number, const QString &action)
{
    // Line i gets 品名i, quantity i, price 2.5 and an empty remark.
    q.prepare(QStringLiteral("INSERT INTO BENCHDD_ITEM(品名, 数量, 单价, 备注, 订单号) VALUES(?,?,?,?,?)"));
    for (int i = 1; i <= kLines; ++i) {
        q.bindValue(0, QStringLiteral("品名%1").arg(i));
        q.bindValue(1, QString::number(i));
        q.bindValue(2, QStringLiteral("2.5"));
        q.bindValue(3, QString());
        q.bindValue(4, number);
        q.exec();
    }
    q.prepare(QStringLiteral("UPDATE BENCHSIDE SET 金额=金额+? WHERE 客户=?"));
    q.addBindValue(kLines);
    q.addBindValue(QStringLiteral("甲"));
    q.exec();
    // The commit comes before the log row, so the log insert runs outside the transaction.
    b.db.commit();
    q.prepare(QStringLiteral("INSERT INTO LOG(时间, 操作员, 类型, 动作, 描述) VALUES(?,?,?,?,?)"));
    for (const QVariant &v : {QVariant(QStringLiteral("2026-12-01 00:00:00")), QVariant(QStringLiteral("王五")),
                              QVariant(QStringLiteral("信息")), QVariant(action), QVariant(number)})
        q.addBindValue(v);
    q.exec();
}

double g_baselineNs = 0;

void BM_SaveBill200_BareSql(benchmark::State &state)
{
    BenchDb &b = benchDb();
    int serial = 0;
    const auto start = BenchClock::now();
    for (auto _ : state) {
        // A new number each iteration (S1, S2, …) so the header insert never hits an existing key.
        const QString number = QStringLiteral("S%1").arg(++serial);
        b.db.transaction();
        QSqlQuery q(b.db);
        q.prepare(QStringLiteral("DELETE FROM BENCHDD_ITEM WHERE 订单号=?"));
        q.addBindValue(QString());
        q.exec();
        q.prepare(QStringLiteral("INSERT INTO BENCHDD(订单号, 下单时间, 客户, 附注, 建档时间, 制单) VALUES(?,?,?,?,?,?)"));
        for (const QVariant &v : {QVariant(number), QVariant(QStringLiteral("2026-12-01 00:00:00")), QVariant(QStringLiteral("甲")),
                                  QVariant(QString()), QVariant(QStringLiteral("2026-12-01")), QVariant(QStringLiteral("王五"))})
            q.addBindValue(v);
        q.exec();
        StoreLinesAndCommit(b, q, number, QStringLiteral("录入"));
    }
    // The whole loop is timed, number formatting included.
    g_baselineNs = NsPerIteration(start, state);
}

void BM_SaveBill200_Form(benchmark::State &state)
{
    BenchDb &b = benchDb();
    // One form for all iterations, set up once outside the timing.
    TfdBenchBill form;
    form.UseSession(*b.pool, b.params);
    form.FormCreate();
    // Three rows more than the lines. Rows 1 to kLines are filled, 品名, 数量 and 单价 per line.
    form.Grid1->SetRowCount(kLines + 3);
    for (int i = 1; i <= kLines; ++i) {
        form.Grid1->SetNewCells(0, i, QStringLiteral("品名%1").arg(i));
        form.Grid1->SetCells(1, i, QString::number(i));
        form.Grid1->SetCells(2, i, QStringLiteral("2.5"));
    }
    form.Customer->setText(QStringLiteral("甲"));
    int serial = 0;
    // Untimed before each save: a new number F1, F2, …, and the form marked changed so there is
    // something to save.
    const double ns = TimeBillSaves(state, form, [&] {
        form.DanJiHao->setText(QStringLiteral("F%1").arg(++serial));
        form.SetModified();
    });
    ReportRatio(state, ns, g_baselineNs);
}

double g_baselineResaveNs = 0;

// Saving a stored 200-line bill again: lock and compare the stored revision, delete the lines,
// update the header, insert the lines, the side effect, the log row.
void BM_ResaveBill200_BareSql(benchmark::State &state)
{
    // S1 is the bill stored by the bare save benchmark, so that benchmark must have run first.
    BenchDb &b = benchDb();
    const QString number = QStringLiteral("S1");
    Stopwatch saving;
    for (auto _ : state) {
        saving.start();
        b.db.transaction();
        QSqlQuery q(b.db);
        // A write that changes nothing, so the header row is locked before its revision is read.
        q.prepare(QStringLiteral("UPDATE BENCHDD SET 订单号=订单号 WHERE 订单号=?"));
        q.addBindValue(number);
        q.exec();
        q.prepare(QStringLiteral("SELECT 修改版次 FROM BENCHDD WHERE 订单号=?"));
        q.addBindValue(number);
        q.exec();
        q.next();
        const int version = q.value(0).toInt();
        q.prepare(QStringLiteral("DELETE FROM BENCHDD_ITEM WHERE 订单号=?"));
        q.addBindValue(number);
        q.exec();
        // Writes the revision read above plus one, so each iteration leaves S1 one revision
        // higher.
        q.prepare(QStringLiteral("UPDATE BENCHDD SET 客户=?, 修改时间=?, 修改人=?, 修改版次=? WHERE 订单号=?"));
        for (const QVariant &v : {QVariant(QStringLiteral("甲")), QVariant(QStringLiteral("2026-12-01")),
                                  QVariant(QStringLiteral("王五")), QVariant(version + 1), QVariant(number)})
            q.addBindValue(v);
        q.exec();
        // The lines deleted above are inserted again, so S1 always ends with 200 lines.
        StoreLinesAndCommit(b, q, number, QStringLiteral("修改"));
        saving.stop();
    }
    g_baselineResaveNs = saving.nsPerIteration(state);
}

// Resaves F1, the first bill the form save benchmark stored.
void BM_ResaveBill200_Form(benchmark::State &state)
{
    BenchDb &b = benchDb();
    TfdBenchBill form;
    form.UseSession(*b.pool, b.params);
    form.FormCreate();
    // The operator has the stored bill in front of him and changed it.
    const double ns = TimeBillSaves(state, form, [&] {
        // Reloaded before each save, untimed, so the form holds the revision the previous save
        // stored.
        form.LoadBill(QStringLiteral("F1"));
        form.SetModified();
    });
    ReportRatio(state, ns, g_baselineResaveNs);
}

} // namespace

// Registration order: each bare benchmark runs before its form benchmark, and both save benchmarks
// run before the resaves that need S1 and F1.
BENCHMARK(BM_SaveBill200_BareSql)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SaveBill200_Form)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ResaveBill200_BareSql)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ResaveBill200_Form)->Unit(benchmark::kMillisecond)->Iterations(40);
