// Bill list: refreshing a list of deliveries over ten times the demo data, grouped by customer
// with the amounts summed (subtotals and a grand total), beside the bare statement reading the
// same rows into a std::vector of strings. The counter "ratio" is the median over the iterations
// of list time / baseline time, both on the thread's CPU clock (see PairedRatio).
#include "benchsupport.h"
#include "billbiaobaseclass.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "demodata.h"

#include <QLabel>
#include <QSqlQuery>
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

struct Account : BenchDatabase {
    int deliveries = 0;

    Account() : BenchDatabase(QStringLiteral("bench-reports"), DiskSync::Off)
    {
        FillDemoData(db, 10, QDate(2026, 3, 15));
        deliveries = CountRows(db, QStringLiteral("XSPTB"));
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

// Timed up to the last row read; the query is released outside the timing.
void RunBaseline(Account &account, std::vector<std::string> &out, PairedRatio &timed)
{
    timed.startBaseline();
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
    timed.stopBaseline();
}

void BM_BillListRefreshGroupedAndTotalled(benchmark::State &state)
{
    Account &account = SharedAccount();
    TfbDeliveryList form;
    form.UseSession(*account.pool, account.params);
    form.FormCreate();
    form.For1->setDateTime(kFrom);
    form.To1->setDateTime(kTo);
    std::vector<std::string> rows;
    // The form's first fill, as it opens, is left out on both sides: it loads the fonts and
    // widens the columns once; what is measured is the refresh the operator repeats.
    PairedRatio warmUp;
    form.runDefaultQuery();
    RunBaseline(account, rows, warmUp);
    PairedRatio timed;
    for (auto _ : state) {
        timed.startProduct();
        form.runDefaultQuery();
        timed.stopProduct();
        RunBaseline(account, rows, timed);
    }
    if (form.Grid1->RowCount() < account.deliveries)
        state.SkipWithError("the list did not show every delivery");
    state.counters["deliveries"] = account.deliveries;
    timed.report(state);
}
BENCHMARK(BM_BillListRefreshGroupedAndTotalled)->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace
