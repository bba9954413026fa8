#pragma once

#include "sheetreader.h"

#include <QString>
#include <QStringList>
#include <functional>

class TVXDataSetSpool;

// Loads the rows of a worksheet into a master-data table: row 1 names the columns, each later row
// is one record found by its key. Everything it writes, the clearing of the table included, is one
// transaction: a stop, an abort or a crash leaves the table as it was; rows skipped by the chosen
// error handling are reported and the rest commit.
class MasterDataImport {
public:
    enum Result { Imported, NothingMapped, Declined, Stopped, Aborted, Failed, Refused };

    MasterDataImport(TVXDataSetSpool &pool, const QString &table, const QString &keyField);

    bool clearOld = false;        // "导入前,先清除原有数据"
    bool replaceExisting = false; // "覆盖原有的"; otherwise existing keys are skipped
    bool ignoreErrors = true;     // "忽略错误行,继续"; otherwise ask each time

    // Asked when some columns are ignored: true goes on.
    std::function<bool()> continueWithIgnoredColumns;
    // Asked after a failing row when errors are not ignored: true aborts the import.
    std::function<bool()> abortAfterError;
    // Called with the rows written, inside the import's transaction, before it commits: false
    // rolls the whole import back, with the reason in `error` (a Refused result). It may also
    // mend the rows and add lines to `messages`.
    std::function<bool(QStringList &messages, QString &error)> beforeCommit;
    // Called before each data row (1-based sheet row, last row); false stops the import.
    std::function<bool(int row, int lastRow)> progress;

    Result run(const SheetTable &sheet);

    QStringList messages;  // the lines of the message list
    int dataRows = 0;      // rows below the header
    int importedRows = 0;  // rows written
    QString error;         // the failure of a Failed result

private:
    TVXDataSetSpool &m_pool;
    QString m_table;
    QString m_keyField;
};
