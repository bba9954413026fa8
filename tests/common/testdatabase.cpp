#include "testdatabase.h"

#include "recordset.h"
#include "sqldialect.h"
#include "sqlscript.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

QString TestDatabase::schemaPath() { return QStringLiteral(PAXMOR_SOURCE_DIR "/db/sqlite/schema.sql"); }

TestDatabase::TestDatabase()
{
    m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_path = m_dir.filePath(QStringLiteral("account.db"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(m_path);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    // A test database need not survive a power cut.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    RunSqlScriptFile(db, schemaPath());
    m_pool = std::make_unique<TVXDataSetSpool>(db, std::make_unique<SqliteDialect>());
}

TestDatabase::~TestDatabase()
{
    m_pool.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase TestDatabase::db() const { return QSqlDatabase::database(m_name, false); }

void TestDatabase::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QString TestDatabase::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec() || !q.next())
        return {};
    return VariantText(q.value(0));
}
