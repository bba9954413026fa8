// Bill list: refreshing a list of deliveries over ten times the demo data, grouped by customer
// with the amounts summed (subtotals and a grand total), beside the bare statement reading the
// same rows into a std::vector of strings. The counter "ratio" is list time / baseline time.
#include "billbiaobaseclass.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "demodata.h"
#include "schemascript.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

const QString kColumns = QStringLiteral("客户,出货单号,出货时间,业务员,本币金额,已收款");

class TfbDeliveryList : public TfbillbiaoBaseClass {
public:
    TfbDeliveryList()
    {
        Title->setText(QStringLiteral("出货单列表"));
        FILEINFO->TableName = QStringLiteral("XSPTB");
        FILEINFO->KeyFieldName = QStringLiteral("出货单号");
        For1->FieldName = QStringLiteral("出货时间");
        To1->FieldName = QStringLiteral("出货时间");
        Grid1->SaveStyle = false;
        Grid1->SetSQLDATA(kColumns);
        Grid1->Columns(0).SetGroup(1);
        Grid1->Columns(4).SetTotal(true);
        Grid1->Columns(5).SetTotal(true);
        Grid1->Total = true;
    }
};

struct Account {
    QTemporaryDir dir;
    QString name = QStringLiteral("bench-reports");
    std::unique_ptr<TVXDataSetSpool> pool;
    SessionParams params;
    int deliveries = 0;

    Account()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("account.db")));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
        CreateSchema(db, SqliteDialect(), QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql"));
        FillDemoData(db, 10, QDate(2026, 3, 15));
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM XSPTB"));
        count.next();
        deliveries = count.value(0).toInt();
        pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<SqliteDialect>());
        params.setValue(QStringLiteral("systemdate"), QStringLiteral("2026-03-15"));
        params.setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
    }
};

Account &SharedAccount()
{
    static Account account;
    return account;
}

const QDateTime kFrom(QDate(2000, 1, 1), QTime(0, 0));
const QDateTime kTo(QDate(2099, 12, 31), QTime(23, 59, 59));

double BaselineSeconds(Account &account, std::vector<std::string> &out)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(account.pool->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM XSPTB WHERE 出货时间 >= ? AND 出货时间 <= ? ORDER BY 客户"));
    q.addBindValue(kFrom.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.addBindValue(kTo.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.exec();
    out.clear();
    while (q.next())
        for (int c = 0; c < 6; ++c)
            out.push_back(q.value(c).toString().toStdString());
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_BillListRefreshGroupedAndTotalled(benchmark::State &state)
{
    Account &account = SharedAccount();
    TfbDeliveryList form;
    form.UseSession(*account.pool, account.params);
    form.FormCreate();
    form.For1->setDateTime(kFrom);
    form.To1->setDateTime(kTo);
    double list = 0, bare = 0;
    std::vector<std::string> rows;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        form.runDefaultQuery();
        list += double(timer.nsecsElapsed()) / 1e9;
        bare += BaselineSeconds(account, rows);
    }
    if (form.Grid1->RowCount() < account.deliveries)
        state.SkipWithError("the list did not show every delivery");
    state.counters["deliveries"] = account.deliveries;
    state.counters["ratio"] = bare > 0 ? list / bare : 0;
}
BENCHMARK(BM_BillListRefreshGroupedAndTotalled)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
