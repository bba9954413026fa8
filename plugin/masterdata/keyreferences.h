#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class TVXDataSetSpool;

// A place where another table holds a value of a master-data row: balances, bills and partners
// name an account or a currency by its name or symbol.
struct KeyReference {
    QString column;   // the master table's column whose value is held (its key, or a symbol)
    QString table;    // the table that holds it
    QString field;    // the column there
    QString caption;  // what the operator calls that place, for messages ("帐户余额", "收款单")
};

// Where a master row's values are held. Every function runs its statements on the pool's
// connection, inside whatever transaction is open, and throws DbError on a failing statement.
class KeyReferences {
public:
    KeyReferences() = default;
    KeyReferences(QString masterTable, QList<KeyReference> references)
        : m_table(std::move(masterTable)), m_references(std::move(references)) {}

    bool isEmpty() const { return m_references.isEmpty(); }
    const QString &masterTable() const { return m_table; }
    const QList<KeyReference> &references() const { return m_references; }
    // The master columns that are held somewhere, each once.
    QStringList columns() const;

    // The captions of the places that hold the values of the master row whose key column has
    // `key` (empty: the row is used nowhere).
    QStringList whereUsed(TVXDataSetSpool &pool, const QString &keyField, const QString &key) const;
    // The values of the referenced columns of one master row, in the order of columns().
    QStringList valuesOf(TVXDataSetSpool &pool, const QString &keyField, const QString &key) const;
    // Carries changed values of a row (old and new in the order of columns()) to every place
    // that holds them.
    void carry(TVXDataSetSpool &pool, const QStringList &oldValues, const QStringList &newValues) const;
    // The first place that holds a value no master row holds any more, as "caption: value";
    // empty when every held value is there.
    QString firstDangling(TVXDataSetSpool &pool) const;

private:
    QString m_table;
    QList<KeyReference> m_references;
};
