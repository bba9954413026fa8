#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

using DemoRow = QList<QPair<QString, QVariant>>;

// Inserts rows with bound values, keeping one prepared statement per table and column list.
// Errors throw DbError naming the table.
class DemoWriter {
public:
    explicit DemoWriter(const QSqlDatabase &db) : m_db(db) {}

    void insert(const QString &table, const DemoRow &row);
    // Runs a statement with bound values (for the few updates the builders need).
    void exec(const QString &sql, const QVariantList &values = {});
    QSqlDatabase database() const { return m_db; }

private:
    QSqlQuery &prepared(const QString &sql);

    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_statements;
};
