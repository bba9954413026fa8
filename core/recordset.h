#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <vector>

class SqlDialect;

// The record set of the whole system: runs a statement with bound values and keeps its rows for
// moving back and forth, reading fields by name; and writes one row of one table through
// edit/append/setValue/post (an empty result put into edit state inserts a new row).
// Errors throw DbError carrying the database's own text.
class Recordset {
public:
    enum State { Closed, Browse, Edit, Insert };

    Recordset(const QSqlDatabase &db, const SqlDialect *dialect);

    // Runs a statement that returns rows; the cursor stands on the first row.
    void open(const QString &sql, const QVariantList &values = {});
    // Opens "SELECT * FROM table [WHERE where]" so that its row can be edited and posted.
    void openTable(const QString &table, const QString &where = {}, const QVariantList &values = {});
    // Runs a statement without result rows; returns the number of rows it affected.
    int execute(const QString &sql, const QVariantList &values = {});
    void close();

    State state() const { return m_state; }
    bool isOpen() const { return m_state != Closed; }
    bool eof() const { return m_rows.empty() || m_pos >= int(m_rows.size()); }
    bool bof() const { return m_rows.empty() || m_pos < 0; }
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_pos; }
    void first() { m_pos = 0; }
    void last() { m_pos = int(m_rows.size()) - 1; }
    void next() { if (m_pos < int(m_rows.size())) ++m_pos; }
    void prior() { if (m_pos >= 0) --m_pos; }
    bool moveTo(int row);

    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int index) const { return m_fields.value(index); }
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;  // case-insensitive; -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QMetaType fieldType(int index) const;

    // Current row's value; while editing, the edited value. Throws for an unknown field.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    // The value as text, NULL as the empty text; date-times as "yyyy-MM-dd HH:mm:ss".
    QString text(const QString &name) const;
    QString text(int index) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }

    // Editing one row of the table given to openTable.
    void edit();    // current row; on an empty result the same as append()
    void append();  // a new row
    void setValue(const QString &name, const QVariant &value);
    void post();    // INSERT or UPDATE with bound values
    void cancel();

    QString sql() const { return m_sql; }
    QString table() const { return m_table; }
    const SqlDialect *dialect() const { return m_dialect; }
    QSqlDatabase database() const { return m_db; }
    void setDatabase(const QSqlDatabase &db, const SqlDialect *dialect);

    // Free use of the pool (0 free, 153 in use).
    int tag = 0;

private:
    using Row = QVector<QVariant>;
    void requireRow() const;
    QVariant storedValue(const QVariant &v) const;
    QStringList keyColumns() const;
    void write(const QString &sql, const QVariantList &values);

    QSqlDatabase m_db;
    const SqlDialect *m_dialect;
    State m_state = Closed;
    QString m_sql;
    QString m_table;
    QStringList m_fields;
    QVector<QMetaType> m_types;
    std::vector<Row> m_rows;
    int m_pos = -1;
    Row m_editRow;
    QVector<bool> m_changed;
    std::optional<QSqlQuery> m_write;
    QString m_writeSql;
    QVector<bool> m_insertColumns;
    QString m_insertSql;
};

// Text of a database value: NULL reads empty, date-times use the stored text form.
QString VariantText(const QVariant &value);
