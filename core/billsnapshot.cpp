/*
 * Copies a Recordset into columns of strings, each headed by its name, and answers lookups by
 * column name, ignoring case, and by row. With clear set to false, Load appends a further group of
 * columns after the existing ones. RowCount reads only the first column. OriginalValue combines a
 * header snapshot and a lines snapshot.
 */
#include "billsnapshot.h"

#include "recordset.h"

void BillSnapshot::Load(Recordset &result, const QString &columns, bool clear)
{
    if (clear)
        m_columns.clear();
    QStringList names;
    if (columns.trimmed().isEmpty()) {
        names = result.fieldNames();
    } else {
        for (const QString &c : columns.split(QLatin1Char(',')))
            names << c.trimmed();
    }
    // New columns start here, so without clear the row loop fills only the columns just added.
    const int start = int(m_columns.size());
    QVector<int> indexes;
    QVector<bool> binary;
    for (const QString &name : names) {
        m_columns.append(QStringList{name});
        const int i = result.fieldIndex(name);
        indexes << i;
        binary << (i >= 0 && result.fieldType(i).id() == QMetaType::QByteArray);
    }
    // A name the result lacks (index -1) still gets a column, filled with "" for every row, so row
    // numbers line up across all columns.
    for (result.first(); !result.eof(); result.next())
        for (int c = 0; c < names.size(); ++c)
            m_columns[start + c] << ((indexes[c] < 0 || binary[c]) ? QString() : result.text(indexes[c]));
    result.first();
}

const QStringList *BillSnapshot::find(const QString &column) const
{
    for (const QStringList &c : m_columns)
        if (c.first().compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString BillSnapshot::Value(const QString &column, int row) const
{
    const QStringList *c = find(column);
    if (!c || row < 0 || row >= c->size())
        return {};
    return c->at(row);
}

int BillSnapshot::RowCount() const { return m_columns.isEmpty() ? 0 : int(m_columns.first().size()); }

QString BillSnapshot::ValueWhere(const QString &keyColumn, const QString &keyValue, const QString &column) const
{
    const QStringList *keys = find(keyColumn);
    if (!keys)
        return {};
    // Entry 0 of the key column is its name, so a keyValue equal to that name matches row 0 and
    // returns the name of column instead of a value.
    const int i = int(keys->indexOf(keyValue));
    return i < 0 ? QString() : Value(column, i);
}

QString OriginalValue(const BillSnapshot &header, const BillSnapshot &lines, const QString &column, int row)
{
    if (row == 1) {
        const QString v = header.Value(column, 1);
        return v.isEmpty() ? lines.Value(column, 1) : v;
    }
    const QString v = lines.Value(column, row);
    return v.isEmpty() ? header.Value(column, 1) : v;
}
