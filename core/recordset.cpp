/*
 * Loads a statement's whole result into memory as rows of QVariant, so moving between rows is
 * index arithmetic on m_pos over m_rows. For a table opened with openTable, edit or append copies
 * a row into m_editRow, setValue marks columns in m_changed, and post writes only the marked
 * columns through write(). write() keeps one prepared query and reuses it while the statement text
 * stays the same. The state goes from Closed to Browse on open, from Edit or Insert back to Browse
 * on post or cancel, and to Closed on close. Every failed statement is reported to ConnectionWatch
 * and then thrown as DbError.
 */
#include "recordset.h"

#include "connectionwatch.h"
#include "dberror.h"
#include "sqldialect.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // Forward-only is enough because every row is copied out once. Values bind by position, in the
    // order of the '?' marks.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        ok = q.exec();
    }
    if (!ok) {
        // A failure in either prepare or exec reaches this point and is reported before the throw.
        ConnectionWatch::statementFailed(db, q.lastError());
        throw DbError(q.lastError().text(), q.lastError().nativeErrorCode());
    }
    return q;
}

} // namespace

QString VariantText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QLatin1String(kDateTimeFormat));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double: {
        // Shortest text that reads back as the same double (no 1e+06 forms for plain amounts).
        const double d = value.toDouble();
        // Ten fixed decimals, then trailing zeros and a bare point are cut: 1000000.0 gives
        // "1000000", 12.50 gives "12.5". Digits past the tenth decimal are rounded away.
        QString s = QString::number(d, 'f', 10);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        // A tiny negative value rounds to "-0.0000000000", which the trimming turns into "-0"; it
        // is shown as "0".
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
        return s;
    }
    default:
        return value.toString();
    }
}

Recordset::Recordset(const QSqlDatabase &db, const SqlDialect *dialect) : m_db(db), m_dialect(dialect) {}

void Recordset::setDatabase(const QSqlDatabase &db, const SqlDialect *dialect)
{
    // The prepared write query belongs to the old connection, so it is dropped along with its
    // text.
    close();
    m_write.reset();
    m_writeSql.clear();
    m_db = db;
    m_dialect = dialect;
}

void Recordset::open(const QString &sql, const QVariantList &values)
{
    close();
    // m_sql is set before the statement runs, so after a failure it holds the failed text while
    // the state stays Closed.
    m_sql = sql;
    QSqlQuery q = prepared(m_db, sql, values);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        m_fields << rec.fieldName(i);
        m_types << rec.field(i).metaType();
    }
    while (q.next()) {
        Row row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        m_rows.push_back(std::move(row));
    }
    // m_pos is 0 even for an empty result; eof() and bof() are both true in that case because
    // m_rows is empty.
    m_pos = 0;
    m_state = Browse;
}

void Recordset::openTable(const QString &table, const QString &where, const QVariantList &values)
{
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    open(sql, values);
    // The table is set after open() because open() calls close(), which clears m_table.
    m_table = table;
}

int Recordset::execute(const QString &sql, const QVariantList &values)
{
    // Any rows already loaded are dropped, and no rows are kept afterwards.
    close();
    m_sql = sql;
    QSqlQuery q = prepared(m_db, sql, values);
    return q.numRowsAffected();
}

void Recordset::close()
{
    m_state = Closed;
    // The prepared write query and m_insertColumns survive close. m_insertSql is cleared, so
    // post() builds a new INSERT text after a reopen.
    m_insertSql.clear();
    m_table.clear();
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    m_editRow.clear();
    m_changed.clear();
    m_pos = -1;
}

bool Recordset::moveTo(int row)
{
    // Out of range leaves m_pos unchanged.
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    m_pos = row;
    return true;
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QMetaType Recordset::fieldType(int index) const { return m_types.value(index); }

void Recordset::requireRow() const
{
    if (m_state == Closed)
        throw DbError(QStringLiteral("record set is closed"));
}

QVariant Recordset::value(int index) const
{
    requireRow();
    if (index < 0 || index >= m_fields.size())
        throw DbError(QStringLiteral("field index %1 out of range").arg(index));
    // While editing, the edit buffer is returned even when the cursor is off the rows.
    if (m_state == Edit || m_state == Insert)
        return m_editRow[index];
    // Off the rows in Browse, the value is null instead of an error.
    if (eof() || bof())
        return {};
    return m_rows[m_pos][index];
}

QVariant Recordset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("field '%1' not found").arg(name));
    return value(i);
}

QString Recordset::text(int index) const { return VariantText(value(index)); }
QString Recordset::text(const QString &name) const { return VariantText(value(name)); }

void Recordset::edit()
{
    requireRow();
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("record set is not editable"));
    // Off the rows or on an empty result, edit becomes an insert: openTable with a WHERE that
    // matches nothing, then edit and post, adds the row.
    if (eof() || bof()) {
        append();
        return;
    }
    m_editRow = m_rows[m_pos];
    m_changed = QVector<bool>(m_fields.size(), false);
    m_state = Edit;
}

void Recordset::append()
{
    requireRow();
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("record set is not editable"));
    // The new row starts all null. Only columns set through setValue are inserted, so every other
    // column gets the table's own default.
    m_editRow = Row(m_fields.size());
    m_changed = QVector<bool>(m_fields.size(), false);
    m_state = Insert;
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    if (m_state != Edit && m_state != Insert)
        throw DbError(QStringLiteral("record set is not in edit state"));
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("field '%1' not found").arg(name));
    m_editRow[i] = value;
    m_changed[i] = true;
}

QVariant Recordset::storedValue(const QVariant &v) const
{
    // Dates and date-times go through the dialect; a plain date is stored as the start of that
    // day.
    if (v.typeId() == QMetaType::QDateTime)
        return m_dialect->dateTimeValue(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return m_dialect->dateTimeValue(v.toDate().startOfDay());
    return v;
}

QStringList Recordset::keyColumns() const
{
    QStringList keys;
    // The driver's primary index is empty when the table has no primary key.
    const QSqlIndex pk = m_db.primaryIndex(m_table);
    for (int i = 0; i < pk.count(); ++i)
        keys << pk.fieldName(i);
    return keys;
}

void Recordset::post()
{
    if (m_state != Edit && m_state != Insert)
        throw DbError(QStringLiteral("record set is not in edit state"));
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_changed[i]) {
            columns << m_fields[i];
            values << storedValue(m_editRow[i]);
        }
    if (m_state == Insert) {
        if (!columns.isEmpty()) {
            // Rows appended with the same columns share one statement text.
            if (m_insertColumns != m_changed || m_insertSql.isEmpty()) {
                QStringList marks;
                for (int i = 0; i < columns.size(); ++i)
                    marks << QStringLiteral("?");
                m_insertSql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                  .arg(m_table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
                m_insertColumns = m_changed;
            }
            write(m_insertSql, values);
        }
        // The local row keeps the values as edited; it is not re-read, so defaults and identity
        // values filled in by the database are not there.
        m_rows.push_back(m_editRow);
        m_pos = int(m_rows.size()) - 1;
    } else {
        if (!columns.isEmpty()) {
            // The row is found by its primary key, or by all of its original values when the table has none.
            QStringList keys = keyColumns();
            if (keys.isEmpty())
                keys = m_fields;
            QStringList where;
            QVariantList whereValues;
            const Row &original = m_rows[m_pos];
            for (const QString &k : keys) {
                const int i = fieldIndex(k);
                // A key column missing from the selected fields is left out of the WHERE.
                if (i < 0)
                    continue;
                // A NULL original needs IS NULL because "=?" with NULL matches no row.
                if (original[i].isNull()) {
                    where << m_fields[i] + QStringLiteral(" IS NULL");
                } else {
                    where << m_fields[i] + QStringLiteral("=?");
                    whereValues << original[i];
                }
            }
            QStringList sets;
            for (const QString &c : columns)
                sets << c + QStringLiteral("=?");
            QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(m_table, sets.join(QLatin1Char(',')), where.join(QStringLiteral(" AND ")));
            // SET values come first and WHERE values second, the same order as the '?' marks in
            // the text.
            write(sql, values + whereValues);
        }
        // If write() throws, this is not reached: the local row is unchanged and the state stays
        // Edit.
        m_rows[m_pos] = m_editRow;
    }
    m_editRow.clear();
    m_changed.clear();
    m_state = Browse;
}

void Recordset::write(const QString &sql, const QVariantList &values)
{
    // Rows appended one after another reuse the prepared statement.
    if (!m_write || m_writeSql != sql) {
        m_write.emplace(m_db);
        m_writeSql.clear();
        if (!m_write->prepare(sql)) {
            ConnectionWatch::statementFailed(m_db, m_write->lastError());
            throw DbError(m_write->lastError().text(), m_write->lastError().nativeErrorCode());
        }
        m_writeSql = sql;
    }
    for (int i = 0; i < values.size(); ++i)
        m_write->bindValue(i, values[i]);
    const bool ok = m_write->exec();
    // The error is read before finish(), which releases the result.
    const QSqlError error = m_write->lastError();
    m_write->finish();
    if (!ok) {
        ConnectionWatch::statementFailed(m_db, error);
        throw DbError(error.text(), error.nativeErrorCode());
    }
}

void Recordset::cancel()
{
    // The cursor position is kept. In Closed or Browse only the buffers are cleared.
    if (m_state == Edit || m_state == Insert)
        m_state = Browse;
    m_editRow.clear();
    m_changed.clear();
}
