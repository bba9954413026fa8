#include "companyconfig.h"

#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <optional>

QString ReadConfig(TVXDataSetSpool &pool, const QString &key)
{
    return QueryFirstText(pool, QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE=?"), {key});
}

void LoadCompanyConfig(TVXDataSetSpool &pool, SessionParams &params)
{
    static const struct { const char *idType; const char *key; } settings[] = {
        {"CompanyName", "companyname"}, {"encpyname", "encpyname"}, {"Phone", "telephone"},
        {"fax", "fax"}, {"address", "address"}, {"kjday", "kjday"}, {"kjstartdate", "kjstartdate"},
        {"CGCS", "CGCS"}, {"CHCS", "CHCS"}, {"BBYS", "BBYS"}, {"YQCGTX", "YQCGTX"},
        {"DJPRINT", "DJPRINT"}, {"CGJHTX", "CGJHTX"}, {"CKKZ", "CKKZ"}, {"LLCL", "LLCL"},
        {"LTDHKZ", "LTDHKZ"}, {"COSTSPLI", "COSTSPLI"},
        // Seconds a report statement may run on a server engine (ReportTimeoutSeconds).
        {"BBTIMEOUT", "BBTIMEOUT"},
    };
    for (const auto &s : settings)
        params.setValue(QLatin1String(s.key), ReadConfig(pool, QLatin1String(s.idType)));
    const QString decimals = ReadConfig(pool, QStringLiteral("JEDEC"));
    params.setValue(QStringLiteral("JEDEC"), decimals.isEmpty() ? QStringLiteral("2") : decimals);
}

namespace {

bool RunQuiet(const QSqlDatabase &db, const QString &sql)
{
    if (sql.isEmpty())
        return true;
    QSqlQuery q(db);
    return q.exec(sql);
}

} // namespace

void WriteLog(TVXDataSetSpool &pool, const QString &operatorName, const QString &type, const QString &action,
              const QString &description)
{
    // A bill's delete writes its log row inside its own transaction. There a refused insert would
    // spoil the whole transaction on PostgreSQL, and the retry below with it: each try runs under a
    // savepoint and is rolled back to it when refused. Outside a transaction the savepoint
    // statement is refused (or, on SQLite, opens a transaction that its release commits) and each
    // try stands on its own.
    const QString savepoint = QStringLiteral("write_log");
    const QSqlDatabase db = pool.database();
    const SqlDialect &dialect = pool.dialect();
    // Two stations may compute the same number at once; the key on 编号 refuses the second, which
    // then takes the next number after a short pause of random length (so that the stations do not
    // meet again at once). Each refusal means another row was written, so with eight stations at
    // once a handful of tries is not enough; the bound only stops a fault from looping for ever.
    constexpr int attempts = 200;
    for (int attempt = 1;; ++attempt) {
        const bool guarded = RunQuiet(db, dialect.savepoint(savepoint));
        std::optional<DbError> failure;
        {
            PooledQuery q(pool);
            try {
                qint64 n = 1;
                try {
                    n = qint64(ParseNumber(QueryFirstText(pool, QStringLiteral("SELECT MAX(编号) AS 编号 FROM LOG")))) + 1;
                } catch (const ConversionError &) {
                    n = 1;
                }
                // Always a new row: were the number's row there already (another station stored it
                // since the highest number was read), editing it would overwrite that station's entry.
                q->openTable(QStringLiteral("LOG"), QStringLiteral("1=0"));
                q->append();
                q->setValue(QStringLiteral("编号"), n);
                q->setValue(QStringLiteral("时间"), QDateTime::currentDateTime());
                q->setValue(QStringLiteral("操作员"), operatorName);
                q->setValue(QStringLiteral("类型"), type);
                q->setValue(QStringLiteral("动作"), action);
                q->setValue(QStringLiteral("描述"), description);
                q->post();
            } catch (const DbError &e) {
                failure = e;
            }
        }
        if (!failure) {
            if (guarded)
                RunQuiet(db, dialect.releaseSavepoint(savepoint));
            return;
        }
        if (guarded) {
            RunQuiet(db, dialect.rollbackToSavepoint(savepoint));
            RunQuiet(db, dialect.releaseSavepoint(savepoint));
        }
        if (attempt < attempts && pool.dialect().isUniqueViolation(failure->nativeCode(), failure->message())) {
            QThread::usleep(QRandomGenerator::global()->bounded(200, 2000));
            continue;
        }
        ShowInfo(QStringLiteral("保存日志失败.信息:") + failure->message());
        return;
    }
}
