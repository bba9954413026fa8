/*
 * Creates and removes one separate database per test object, on SQLite or PostgreSQL, chosen from
 * PAXMOR_TEST_ENGINE on every call. On PostgreSQL, a short-lived admin connection to the postgres
 * maintenance database creates the test database from a template and drops it on destruction. On
 * SQLite, the schema script builds a file in a temporary directory. The named connection opened in
 * the constructor serves db(), exec() and scalar(). The pool built on that connection is released
 * before the connection is closed.
 */
#include "testdatabase.h"

#include "recordset.h"
#include "schemascript.h"
#include "sqldialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString Env(const char *name, const QString &fallback = {})
{
    // A variable set to an empty string counts as unset, so the fallback applies.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// Applies the test server's address to a PostgreSQL connection.
void SetServer(QSqlDatabase &db)
{
    // The port is the only setting without a default, so an unset port means no test server is
    // running.
    const QString port = Env("PAXMOR_TEST_PGPORT");
    if (port.isEmpty())
        throw std::runtime_error("PAXMOR_TEST_ENGINE=postgresql, but no test server is configured "
                                 "(PAXMOR_TEST_PGPORT is not set): run the tests through ./test.sh");
    db.setHostName(Env("PAXMOR_TEST_PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(port.toInt());
    db.setUserName(Env("PAXMOR_TEST_PGUSER", QStringLiteral("paxmor")));
}

} // namespace

QString TestDatabase::serverHost() { return Env("PAXMOR_TEST_PGHOST", QStringLiteral("127.0.0.1")); }
int TestDatabase::serverPort() { return Env("PAXMOR_TEST_PGPORT").toInt(); }
QString TestDatabase::serverUser() { return Env("PAXMOR_TEST_PGUSER", QStringLiteral("paxmor")); }

void TestDatabase::serverStatement(const QString &sql)
{
    // A fresh UUID name keeps this connection from clashing with any connection name already
    // registered with Qt.
    const QString name = QStringLiteral("test-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        SetServer(admin);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) {
            error = admin.lastError().text();
        } else {
            QSqlQuery q(admin);
            if (!q.exec(sql))
                error = q.lastError().text();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The error is thrown only after the connection has been removed, so a failure does not leave
    // it registered.
    if (!error.isEmpty())
        throw std::runtime_error((error + QStringLiteral(" in ") + sql).toStdString());
}

SqlDialect::Kind TestDatabase::engine()
{
    // Case-insensitive, so "PostgreSQL" is accepted. An unset variable means sqlite.
    const QString engine = Env("PAXMOR_TEST_ENGINE", QStringLiteral("sqlite")).toLower();
    if (engine == QLatin1String("sqlite"))
        return SqlDialect::SQLite;
    if (engine == QLatin1String("postgresql"))
        return SqlDialect::PostgreSQL;
    throw std::runtime_error("PAXMOR_TEST_ENGINE must be sqlite or postgresql");
}

QString TestDatabase::schemaPath() { return QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql"); }

TestDatabase::TestDatabase()
{
    // The Id128 form has no braces or hyphens, so the same text can serve in the connection name
    // and, after the prefix, as an unquoted database name.
    const QString uuid = QUuid::createUuid().toString(QUuid::Id128);
    m_name = QStringLiteral("test-") + uuid;
    if (onPostgres()) {
        m_path = QStringLiteral("paxmor_test_") + uuid;
        // The schema comes from the template database, so no script runs on this path.
        serverStatement(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(m_path, Env("PAXMOR_TEST_PGTEMPLATE", QStringLiteral("paxmor_template"))));
        QSqlDatabase db = openConnection(m_name);
        m_pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<PostgresDialect>());
        return;
    }
    // The file lives in m_dir, which QTemporaryDir deletes together with the object.
    m_path = m_dir.filePath(QStringLiteral("account.db"));
    QSqlDatabase db = openConnection(m_name);
    // A test database need not survive a power cut.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    CreateSchema(db, SqliteDialect(), schemaPath());
    m_pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<SqliteDialect>());
}

TestDatabase::~TestDatabase()
{
    // The pool was built on this connection, so it is released before the connection is closed.
    m_pool.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    if (onPostgres()) {
        try {
            // FORCE also ends connections a test left open (a second station, a program under test).
            serverStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_path));
        } catch (const std::exception &e) {
            // A destructor must not throw, so a failed drop is reported to the running test
            // instead.
            ADD_FAILURE() << e.what();
        }
    }
}

QSqlDatabase TestDatabase::openConnection(const QString &connectionName) const
{
    QSqlDatabase db;
    if (onPostgres()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        SetServer(db);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    }
    // m_path holds the file path on SQLite and the database name on PostgreSQL.
    db.setDatabaseName(m_path);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

DataLink TestDatabase::dataLink() const
{
    DataLink link;
    if (onPostgres()) {
        link.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        link.setValue(QStringLiteral("Data Source"),
                      Env("PAXMOR_TEST_PGHOST", QStringLiteral("127.0.0.1")) + QLatin1Char(':') + Env("PAXMOR_TEST_PGPORT"));
        link.setValue(QStringLiteral("Initial Catalog"), m_path);
        link.setValue(QStringLiteral("User ID"), Env("PAXMOR_TEST_PGUSER", QStringLiteral("paxmor")));
    } else {
        link.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        link.setValue(QStringLiteral("Data Source"), m_path);
    }
    return link;
}

QSqlDatabase TestDatabase::db() const { return QSqlDatabase::database(m_name, false); }

void TestDatabase::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db());
    // PostgreSQL cannot prepare DDL: a statement without values runs as it is.
    if (values.isEmpty()) {
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return;
    }
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    // Values bind by position to the ? marks, in list order.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QString TestDatabase::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db());
    bool ok = false;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // A failed prepare is not checked here; exec() then fails and the result is "".
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        ok = q.exec();
    }
    // Both a failed statement and an empty result give "", so callers cannot tell the two apart.
    if (!ok || !q.next())
        return {};
    return VariantText(q.value(0));
}
