// One station for the concurrency tests:
//   concurrency_worker TASK COUNT STATION CONNECTION
// opens the data link CONNECTION ("Provider=...;Data Source=...;..."), prints "ready", waits for a
// line on standard input so that all stations start at once, then does TASK COUNT times:
//   number  saves a receipt (收款单) whose number is generated at save, one transaction each
//   log     writes an operation-log row
//   stock   adds 0.25 to the stock of material "M-CONC" in warehouse "并发仓"
// Every failure is printed on standard error; the exit code is the number of failed operations.
#include "datalink.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "companyconfig.h"
#include "numbering.h"
#include "recordset.h"
#include "stockledger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Whatever the product would show the operator counts as a failure of the station.
class CountingDialogs : public DialogService {
public:
    int shown = 0;
    void showInfo(const QString &text) override { report(text); }
    void showMessage(const QString &text) override { report(text); }
    Answer askQuestion(const QString &text, const QString &, int) override { report(text); return No; }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool openWithDesktop(const QString &) override { return false; }

private:
    void report(const QString &text)
    {
        ++shown;
        std::fprintf(stderr, "shown: %s\n", qUtf8Printable(text));
    }
};

int SaveReceipts(TVXDataSetSpool &pool, int count, int station)
{
    const BillNumberTarget receipt{QStringLiteral("收款单"), QStringLiteral("XSSKB"), QStringLiteral("收款单号")};
    if (!NumberGeneratedAtSave(pool, receipt.BillName)) {
        std::fprintf(stderr, "the receipt rule does not generate its number at save\n");
        return count;
    }
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        try {
            Transaction transaction(pool);
            const QString number = StoreWithNewBillNumber(pool, receipt, [&](const QString &n) {
                PooledQuery q(pool);
                q->execute(QStringLiteral("INSERT INTO XSSKB(收款单号,收款时间,客户,附注) VALUES(?,?,?,?)"),
                           {n, pool.dialect().dateTimeValue(QDateTime::currentDateTime()), QStringLiteral("并发客户"),
                            QStringLiteral("%1/%2").arg(station).arg(i)});
            });
            transaction.commit();
            std::printf("%s\n", qUtf8Printable(number));
        } catch (const DbError &e) {
            ++failed;
            std::fprintf(stderr, "save %d failed: %s\n", i, qUtf8Printable(e.message()));
        }
    }
    return failed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: concurrency_worker number|log|stock COUNT STATION CONNECTION\n");
        return 100;
    }
    const QString task = args[1];
    const int count = args[2].toInt();
    const int station = args[3].toInt();
    CountingDialogs dialogs;
    DialogService::setInstance(&dialogs);
    int failed = 0;
    try {
        DataLinkConnection c = OpenDataLink(DataLink::parse(args[4]), QString(), QStringLiteral("station"));
        auto pool = std::make_unique<TVXDataSetSpool>(c.db, std::move(c.dialect));
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);
        if (task == QLatin1String("number")) {
            failed = SaveReceipts(*pool, count, station);
        } else if (task == QLatin1String("log")) {
            for (int i = 0; i < count; ++i)
                WriteLog(*pool, QStringLiteral("站%1").arg(station), QStringLiteral("信息"), QStringLiteral("并发"),
                         QString::number(i));
        } else if (task == QLatin1String("stock")) {
            for (int i = 0; i < count; ++i)
                if (!UpdateStock(*pool, QStringLiteral("并发仓"), QStringLiteral("M-CONC"), QStringLiteral("0.25"), QLatin1Char('+')))
                    ++failed;
        } else {
            std::fprintf(stderr, "unknown task %s\n", qUtf8Printable(task));
            return 100;
        }
        std::fflush(stdout);
        pool.reset();  // its statements go before the connection does
        c.db.close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "station %d: %s\n", station, qUtf8Printable(e.message()));
        return 100;
    }
    DialogService::setInstance(nullptr);
    return qMin(99, failed + dialogs.shown);
}
