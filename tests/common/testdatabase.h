#pragma once

#include "datasetspool.h"
#include "qtprinters.h"
#include "sessionparams.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh account-set database built from the real schema, in a temporary file, with a pool
// and session parameters on it.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QSqlDatabase db() const;
    TVXDataSetSpool &pool() { return *m_pool; }
    SessionParams &params() { return m_params; }
    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }

    // Runs a statement with bound values; fails the test on error.
    void exec(const QString &sql, const QVariantList &values = {});
    // First column of the first row as text ("" when no row).
    QString scalar(const QString &sql, const QVariantList &values = {});

    static QString schemaPath();

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
    std::unique_ptr<TVXDataSetSpool> m_pool;
    SessionParams m_params;
};
