/*
 * Exports the grid to a file the user chooses. ExportFile picks CSV when the suffix is csv in any
 * case, and a SQLite database otherwise. CSV text goes through QSaveFile, so the target is
 * replaced only on commit. The database path writes to a uniquely named partial file on its own
 * connection. WriteRows creates one table and inserts the rows in a single transaction, and the
 * partial file is then moved over the target or deleted on failure.
 */
#include "cdbmultigridexport.h"

#include "cdbmultigrid.h"
#include "csvfield.h"
#include "dberror.h"
#include "dialogservice.h"
#include "exporttarget.h"
#include "poolstatement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace {

// Quotes an SQL identifier by doubling inner quotes: a"b becomes "a""b".
QString QuoteName(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

struct ExportField {
    int column;
    QString name;
    TCDBColumnDataType kind;
};

bool WriteRows(QSqlDatabase &db, const TCDBCustomGrid &grid, const QString &table, QString *error)
{
    QList<ExportField> fields;
    QStringList names;
    for (int c = 0; c < grid.ColCount(); ++c) {
        const TCDBColumnDataType kind = grid.Columns(c).DataType();
        if (kind != cbString && kind != cbNumeric && kind != cbMemo)
            continue;
        // Titles are trimmed. An empty or case-insensitively repeated title falls back to COL and
        // the column index, so titles Qty and qty on columns 2 and 3 give Qty and COL3.
        QString name = grid.GetCells(c, 0).trimmed();
        if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
            name = QStringLiteral("COL%1").arg(c);
        names << name;
        fields.append({c, name, kind});
    }
    if (fields.isEmpty()) {
        *error = QStringLiteral("没有可导出的列");
        return false;
    }
    QStringList definitions;
    QStringList marks;
    for (const ExportField &f : fields) {
        const QString type = f.kind == cbNumeric ? QStringLiteral("REAL")
                             : f.kind == cbString ? QStringLiteral("VARCHAR(80)")
                                                  : QStringLiteral("TEXT");
        definitions << QuoteName(f.name) + u' ' + type;
        marks << QStringLiteral("?");
    }
    try {
        // Table creation runs before the transaction. If it fails, the caller deletes the whole
        // partial file.
        QSqlQuery create = PrepareOnConnection(db, QStringLiteral("CREATE TABLE ") + QuoteName(table) + QStringLiteral(" (")
                                                       + definitions.join(QStringLiteral(", ")) + u')');
        RunPrepared(create, {});
    } catch (const DbError &e) {
        *error = e.message();
        return false;
    }
    QStringList quoted;
    for (const ExportField &f : fields)
        quoted << QuoteName(f.name);
    const QString insert = QStringLiteral("INSERT INTO ") + QuoteName(table) + QStringLiteral(" (") +
                           quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marks.join(QStringLiteral(", ")) + u')';
    db.transaction();
    try {
        QSqlQuery query = PrepareOnConnection(db, insert);
        // Every row after the header is written, including the empty rows and the totals row.
        for (int r = 1; r < grid.RowCount(); ++r) {
            QVariantList values;
            for (const ExportField &f : fields) {
                const QString text = grid.GetCells(f.column, r);
                // A blank numeric cell becomes NULL. Other text must parse, and a ConversionError
                // propagates out of WriteRows to WriteGridDatabase, which rolls back.
                if (f.kind == cbNumeric)
                    values << (text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Double))
                                                        : QVariant(double(grid.CellNumber(f.column, r))));
                else if (f.kind == cbString)
                    values << text.left(80);
                else
                    values << text;
            }
            RunPrepared(query, values);
        }
    } catch (const DbError &e) {
        *error = e.message();
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

}  // namespace

QString GridCsvText(const TCDBCustomGrid &grid)
{
    QStringList lines;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells << grid.GetCells(c, r);
        lines << CsvRecord(cells);
    }
    // Lines end in CRLF, the last one included.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool WriteGridCsv(const TCDBCustomGrid &grid, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.write("\xEF\xBB\xBF");
    file.write(GridCsvText(grid).toUtf8());
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool WriteGridDatabase(const TCDBCustomGrid &grid, const QString &path, QString *error)
{
    // Written under a name of its own in the target's folder, then moved over the target.
    const QString partial = path + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part");
    // A connection name of its own keeps this export apart from any other QSqlDatabase connection.
    const QString connection = QStringLiteral("gridexport-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(partial);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            try {
                // The table takes the file's name up to its last suffix, so sales.old.db gives
                // sales.old.
                ok = WriteRows(db, grid, QFileInfo(path).completeBaseName(), error);
            } catch (const ConversionError &e) {
                db.rollback();
                *error = e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // QFile::rename does not overwrite, so an existing target is removed first.
    if (ok && QFile::exists(path) && !QFile::remove(path)) {
        *error = QStringLiteral("无法替换文件: ") + path;
        ok = false;
    }
    if (ok && !QFile::rename(partial, path)) {
        *error = QStringLiteral("无法写入文件: ") + path;
        ok = false;
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

void TCDBCustomGrid::ExportFile()
{
    const QString path = ChooseExportFile(QStringLiteral("导出"), QStringLiteral("database (*.db);;cvs file(*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    const bool ok = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0
        ? WriteGridCsv(*this, path, &error)
        : WriteGridDatabase(*this, path, &error);
    if (!ok)
        ShowInfo(QStringLiteral("导出失败: ") + error);
}
