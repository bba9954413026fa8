#include "masterdataimport.h"

#include "datasetspool.h"
#include "dberror.h"
#include "errortext.h"
#include "numberformat.h"
#include "poolstatement.h"
#include "sqldialect.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

QString CellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QLatin1String(kDateTimeFormat));
    return value.toString();
}

// Runs a prepared statement with its values and lets go of its result, so that it runs again for
// the next row; throws DbError with the database's text.
void Exec(QSqlQuery &query, const QVariantList &values)
{
    RunPrepared(query, values);
    query.finish();
}

// The table's columns that hold numbers (lower case), from the types of an empty result of the
// table. SQLite reports NUMERIC columns as text there, so for it the declared types are read (the
// table name comes from the program, never from the sheet).
QSet<QString> NumericColumns(TVXDataSetSpool &pool, const QString &table, const QStringList &columns,
                             const QList<QMetaType> &types)
{
    QSet<QString> numeric;
    if (pool.dialect().kind() == SqlDialect::SQLite) {
        // Without the declared types every column is taken as text, as before the import knew them.
        try {
            QSqlQuery info = RunOnPool(pool, QStringLiteral("PRAGMA table_info(%1)").arg(table));
            while (info.next()) {
                const QString type = info.value(2).toString().toUpper();
                for (const char *word : {"INT", "REAL", "FLOA", "DOUB", "NUMERIC", "DECIMAL"})
                    if (type.contains(QLatin1String(word))) {
                        numeric.insert(info.value(1).toString().toLower());
                        break;
                    }
            }
        } catch (const DbError &) {
        }
        return numeric;
    }
    for (int i = 0; i < columns.size() && i < types.size(); ++i)
        if (IsNumberType(types[i]))
            numeric.insert(columns[i].toLower());
    return numeric;
}

// A text cell for a number column: blank is no value, "1,234.5" the number 1234.5 (bound as its
// exact decimal text). Text that is no number throws ConversionError: it would otherwise be stored
// as text on one engine and refused by the other.
QVariant NumberCell(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    ParseNumber(text);
    return StripCommas(text);
}

} // namespace

MasterDataImport::MasterDataImport(TVXDataSetSpool &pool, const QString &table, const QString &keyField)
    : m_pool(pool), m_table(table), m_keyField(keyField)
{
}

MasterDataImport::Result MasterDataImport::run(const SheetTable &sheet)
{
    messages.clear();
    importedRows = 0;
    const int lastRow = int(sheet.rows.size());
    dataRows = qMax(0, lastRow - 1);

    // The table's own columns; names in the sheet are only matched against them.
    QStringList tableColumns;
    QList<QMetaType> columnTypes;
    try {
        PooledQuery q(m_pool);
        q->openTable(m_table, QStringLiteral("1=0"));
        tableColumns = q->fieldNames();
        for (int i = 0; i < tableColumns.size(); ++i)
            columnTypes << q->fieldType(i);
    } catch (const DbError &e) {
        error = e.message();
        return Failed;
    }

    // Header mapping: sheet column j → table column.
    const int columnCount = sheet.columnCount();
    QList<int> mappedSheetColumns;
    QStringList mappedNames;
    int keyColumn = -1;
    for (int j = 0; j < columnCount; ++j) {
        const QString name = CellText(sheet.cell(0, j)).trimmed();
        const int index = tableColumns.indexOf(name);
        if (name.isEmpty())
            continue;
        if (index < 0) {
            messages << QStringLiteral("Excel文件中的 ") + name + QStringLiteral(" 列将被忽略,因为数据表中不存在相关列");
            continue;
        }
        if (mappedNames.contains(tableColumns[index]))
            continue;  // a column named twice takes its first place
        mappedSheetColumns << j;
        mappedNames << tableColumns[index];
        if (tableColumns[index].compare(m_keyField, Qt::CaseInsensitive) == 0)
            keyColumn = j;
    }
    if (mappedSheetColumns.isEmpty())
        return NothingMapped;
    if (mappedSheetColumns.size() < columnCount && !messages.isEmpty() && continueWithIgnoredColumns
        && !continueWithIgnoredColumns())
        return Declined;

    const bool savepoints = m_pool.dialect().kind() == SqlDialect::PostgreSQL;
    try {
        Transaction transaction(m_pool);
        if (clearOld) {
            RunOnPool(m_pool, QStringLiteral("DELETE FROM ") + m_table);
        }
        // Existing keys, compared without case; a row is found by its stored spelling.
        QHash<QString, QString> existing;
        {
            QSqlQuery keys = RunOnPool(m_pool, QStringLiteral("SELECT %1 FROM %2").arg(m_keyField, m_table));
            while (keys.next())
                existing.insert(keys.value(0).toString().toLower(), keys.value(0).toString());
        }
        const QSet<QString> numericColumns =
            NumericColumns(m_pool, m_table, tableColumns, columnTypes);
        QStringList marks;
        QStringList sets;
        for (const QString &name : mappedNames) {
            marks << QStringLiteral("?");
            sets << name + QStringLiteral("=?");
        }
        QSqlQuery insert = PrepareOnPool(m_pool, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                           .arg(m_table, mappedNames.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        QSqlQuery update = PrepareOnPool(m_pool, QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                           .arg(m_table, sets.join(QLatin1Char(',')), m_keyField));
        const SqlDialect &dialect = m_pool.dialect();
        for (int r = 2; r <= lastRow; ++r) {
            if (progress && !progress(r, lastRow)) {
                importedRows = 0;
                return Stopped;  // the guard rolls everything back
            }
            const int row = r - 1;
            const QString key = keyColumn >= 0 ? CellText(sheet.cell(row, keyColumn)).trimmed() : QString();
            if (key.isEmpty()) {
                messages << QStringLiteral("数据行主键为空值,第") + QString::number(r) + QStringLiteral(" 被忽略");
                continue;
            }
            const auto found = existing.constFind(key.toLower());
            const bool isNew = found == existing.constEnd();
            if (!isNew && !replaceExisting) {
                messages << QStringLiteral("已经存在, 第") + QString::number(r) + QStringLiteral("行  ") + key
                                + QStringLiteral(" 被忽略");
                continue;
            }
            QVariantList values;
            bool badNumber = false;
            for (int c = 0; c < mappedSheetColumns.size(); ++c) {
                const int j = mappedSheetColumns[c];
                QVariant v = sheet.cell(row, j);
                if (j == keyColumn) {
                    v = key;
                } else if (v.typeId() == QMetaType::QDateTime) {
                    v = dialect.dateTimeValue(v.toDateTime());
                } else if (numericColumns.contains(mappedNames[c].toLower())) {
                    try {
                        v = NumberCell(v);
                    } catch (const ConversionError &) {
                        badNumber = true;
                    }
                }
                values << v;
            }
            try {
                if (savepoints) {
                    RunUnprepared(m_pool, QStringLiteral("SAVEPOINT import_row"));
                }
                if (badNumber)
                    throw DbError(QStringLiteral("not a number"));
                if (isNew)
                    Exec(insert, values);
                else
                    Exec(update, values + QVariantList{found.value()});
                if (savepoints) {
                    RunUnprepared(m_pool, QStringLiteral("RELEASE SAVEPOINT import_row"));
                }
                if (isNew)
                    existing.insert(key.toLower(), key);
                ++importedRows;
            } catch (const DbError &) {
                if (savepoints) {
                    RunUnprepared(m_pool, QStringLiteral("ROLLBACK TO SAVEPOINT import_row"));
                }
                messages << QStringLiteral("error,Line on ") + QString::number(r) + QStringLiteral(",Key is ") + key;
                if (!ignoreErrors && abortAfterError && abortAfterError()) {
                    importedRows = 0;
                    return Aborted;
                }
            }
        }
        if (beforeCommit && !beforeCommit(messages, error)) {
            importedRows = 0;
            return Refused;  // the guard rolls everything back
        }
        transaction.commit();
    } catch (const DbError &e) {
        error = e.message();
        importedRows = 0;
        return Failed;
    }
    return Imported;
}
