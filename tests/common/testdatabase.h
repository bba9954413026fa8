#pragma once

#include "datalink.h"
#include "datasetspool.h"
#include "qtprinters.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh account-set database built from the real schema, with a pool and session parameters on
// it. The engine is chosen by the environment variable PAXMOR_TEST_ENGINE: "sqlite" (the default)
// gives a temporary database file; "postgresql" gives a new database on the test server that
// test.sh starts (PAXMOR_TEST_PGHOST/PGPORT/PGUSER), created from its template database that
// holds the schema, and dropped again when the object goes.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // The engine of this run.
    static SqlDialect::Kind engine();
    static bool onPostgres() { return engine() == SqlDialect::PostgreSQL; }

    QSqlDatabase db() const;
    TVXDataSetSpool &pool() { return *m_pool; }
    SessionParams &params() { return m_params; }
    // SQLite: the database file; PostgreSQL: the database name.
    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }
    // A data link that reaches this database (what a data-link file of the home folder holds).
    DataLink dataLink() const;
    // Opens one more connection to this database under the given name (as a second station).
    QSqlDatabase openConnection(const QString &connectionName) const;

    // Runs a statement with bound values; fails the test on error.
    void exec(const QString &sql, const QVariantList &values = {});
    // First column of the first row as text ("" when no row).
    QString scalar(const QString &sql, const QVariantList &values = {});

    // The schema description (written out for SQLite here; the PostgreSQL template database is
    // made from the same description by the test server's start-up).
    static QString schemaPath();

    // The PostgreSQL test server (from PAXMOR_TEST_PGHOST/PGPORT/PGUSER).
    static QString serverHost();
    static int serverPort();
    static QString serverUser();
    // Runs one statement on the server's maintenance database (CREATE/DROP DATABASE); throws
    // std::runtime_error with the server's text on failure.
    static void serverStatement(const QString &sql);

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
    std::unique_ptr<TVXDataSetSpool> m_pool;
    SessionParams m_params;
};
