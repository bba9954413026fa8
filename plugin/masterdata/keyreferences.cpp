/*
 * Answers questions about the rows of other tables that hold values of one master-data row. It
 * lists which master columns are held, reads one row's values, names the places that use them,
 * carries changed values along, and finds held values that no master row has any more. valuesOf
 * returns values in the order of columns(), and whereUsed and carry look values up by that same
 * position, so any list passed in must follow that order.
 */
#include "keyreferences.h"

#include "datasetspool.h"
#include "recordset.h"

QStringList KeyReferences::columns() const
{
    QStringList out;
    // First-seen order is kept, so a column's position here is its index in every list of values.
    for (const KeyReference &r : m_references)
        if (!out.contains(r.column))
            out << r.column;
    return out;
}

QStringList KeyReferences::valuesOf(TVXDataSetSpool &pool, const QString &keyField, const QString &key) const
{
    const QStringList cols = columns();
    QStringList out;
    if (cols.isEmpty())
        return out;
    PooledQuery q(pool, QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(cols.join(QLatin1Char(',')), m_table, keyField),
                  {key});
    // A missing master row gives one empty string per column rather than an empty list, so lookups
    // by position still work.
    for (int i = 0; i < cols.size(); ++i)
        out << (q->eof() ? QString() : q->text(i).trimmed());
    return out;
}

QStringList KeyReferences::whereUsed(TVXDataSetSpool &pool, const QString &keyField, const QString &key) const
{
    const QStringList cols = columns();
    const QStringList values = valuesOf(pool, keyField, key);
    QStringList places;
    for (const KeyReference &r : m_references) {
        const QString value = values.value(int(cols.indexOf(r.column)));
        // An empty value is held nowhere, and references that share a caption are reported only
        // once.
        if (value.isEmpty() || places.contains(r.caption))
            continue;
        PooledQuery q(pool, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(r.table, r.field), {value});
        if (!q->eof() && q->text(0).toLongLong() > 0)
            places << r.caption;
    }
    return places;
}

void KeyReferences::carry(TVXDataSetSpool &pool, const QStringList &oldValues, const QStringList &newValues) const
{
    const QStringList cols = columns();
    for (const KeyReference &r : m_references) {
        const int i = int(cols.indexOf(r.column));
        const QString before = oldValues.value(i), after = newValues.value(i);
        // Empty or unchanged old values are skipped, so a blank column never rewrites the rows
        // that hold blanks.
        if (before.isEmpty() || before == after)
            continue;
        PooledQuery q(pool);
        q->execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(r.table, r.field), {after, before});
    }
}

QString KeyReferences::firstDangling(TVXDataSetSpool &pool) const
{
    for (const KeyReference &r : m_references) {
        PooledQuery q(pool, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1<>'' AND %1 NOT IN"
                                           " (SELECT %3 FROM %4 WHERE %3 IS NOT NULL)")
                                .arg(r.field, r.table, r.column, m_table));
        // References are checked in list order, and only the first dangling value found is
        // reported.
        if (!q->eof())
            return r.caption + QStringLiteral(": ") + q->text(0);
    }
    return {};
}
