// Comma-separated files read for the master-data import, and the rows imported into a table with
// a key, a text, a number and a date column (SQLite in memory, as the import runs on SQLite).
#include "datasetspool.h"
#include "fuzzsupport.h"
#include "masterdataimport.h"
#include "sheetreader.h"
#include "sqldialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

TVXDataSetSpool &Pool()
{
    static TVXDataSetSpool *pool = [] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        return new TVXDataSetSpool(db, SqlDialect::create(SqlDialect::Kind::SQLite));
    }();
    return *pool;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    Pool();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QVector<QVector<QVariant>> rows = ParseCsv(DecodeCsvText(fuzz::Bytes(data, size)));
    SheetTable sheet;
    sheet.rows = rows;
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("fuzz"));
    QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS ZL"));
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE ZL (代码 TEXT NOT NULL PRIMARY KEY, 名称 TEXT, 金额 NUMERIC, 日期 TEXT)"));
    MasterDataImport import(Pool(), QStringLiteral("ZL"), QStringLiteral("代码"));
    import.replaceExisting = size % 2 == 1;
    import.continueWithIgnoredColumns = [] { return true; };
    import.abortAfterError = [] { return false; };
    import.run(sheet);
    if (import.importedRows > import.dataRows)
        __builtin_trap();
    return 0;
}
