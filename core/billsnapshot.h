#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Recordset;

// The rows of one result as they were read: a list of columns, each a list of texts whose entry 0
// is the column's name and entry i (i >= 1) the value of row i.
class BillSnapshot {
public:
    // With clear, empties first. Empty columns: every result column in order; otherwise the
    // comma-separated columns in that order. Binary columns store "". The result ends on its first row.
    void Load(Recordset &result, const QString &columns = {}, bool clear = true);
    // Entry `row` of the first column with that name (row 0 is the name); "" when absent.
    QString Value(const QString &column, int row) const;
    // Entries of the first column (rows + 1); 0 when empty.
    int RowCount() const;
    void Clear() { m_columns.clear(); }
    // Value(column, i) of the first entry i of keyColumn equal to keyValue; "" when none.
    QString ValueWhere(const QString &keyColumn, const QString &keyValue, const QString &column) const;

private:
    const QStringList *find(const QString &column) const;
    QVector<QStringList> m_columns;
};

// The bill as last loaded: for row 1 the header's value, else the lines'; for other rows the lines'
// value, else the header's row 1.
QString OriginalValue(const BillSnapshot &header, const BillSnapshot &lines, const QString &column, int row);
