// Moving a company to a server: acctset copy of the demo company (scale 10) from SQLite into an
// empty PostgreSQL database (the test server of test.sh; skipped in the SQLite run).
#include "accountsetcreator.h"
#include "accountsetlocation.h"
#include "inifile.h"
#include "ledgeroracle.h"
#include "testdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

QByteArray FileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

// Rows per table of an open database, by lower-case table name.
QMap<QString, qint64> RowCounts(const QSqlDatabase &db, const QStringList &tables)
{
    QMap<QString, qint64> counts;
    for (const QString &table : tables) {
        QSqlQuery q(db);
        counts[table.toLower()] = q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table.toLower())) && q.next() ? q.value(0).toLongLong() : -1;
    }
    return counts;
}

class CopyToServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDatabase::onPostgres())
            GTEST_SKIP() << "PostgreSQL run only";
        m_database = QStringLiteral("paxmor_copy_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        AccountSetOptions o;
        o.home = m_home.path();
        o.name = QStringLiteral("恒达");
        o.demo = true;
        o.scale = 10;
        o.schemaPath = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");
        o.today = QDate(2026, 12, 12);
        AccountSetCreator creator(o);
        QString error;
        ASSERT_TRUE(creator.create(&error)) << error.toStdString();
        m_file = creator.databasePath();
    }
    void TearDown() override
    {
        if (!m_database.isEmpty())
            TestDatabase::serverStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    }
    int copy(QString *output)
    {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ACCTSET_EXE),
                {QStringLiteral("copy"), QStringLiteral("--home"), m_home.path(), QStringLiteral("--from"), QStringLiteral("恒达"),
                 QStringLiteral("--to"), QStringLiteral("postgresql"), QStringLiteral("--server"), TestDatabase::serverHost(),
                 QStringLiteral("--port"), QString::number(TestDatabase::serverPort()), QStringLiteral("--database"), m_database,
                 QStringLiteral("--user"), TestDatabase::serverUser(), QStringLiteral("--name"), QStringLiteral("恒达 服务器")});
        if (!p.waitForFinished(600000))
            return -1;
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
    QTemporaryDir m_home;
    QString m_file;
    QString m_database;
};

// Every row goes over in one piece: the same rows per table, the same ledgers as stored and as the
// bills imply (the ledger oracle on both sides), the identity counters past the copied keys, the
// new set listed in database.ini with its login, and the source file unchanged.
TEST_F(CopyToServer, TheDemoAtScaleTenArrivesWholeAndTheSourceIsUntouched)
{
    const QByteArray sourceBefore = FileHash(m_file);
    QString output;
    ASSERT_EQ(copy(&output), 0) << output.toStdString();
    EXPECT_EQ(FileHash(m_file), sourceBefore);

    QString error;
    const auto source = LocateAccountSet(m_home.path(), QStringLiteral("恒达"), &error);
    const auto target = LocateAccountSet(m_home.path(), QStringLiteral("恒达 服务器"), &error);
    ASSERT_TRUE(source && target) << error.toStdString();
    EXPECT_EQ(target->kind, AccountSetLocation::PostgreSQL);
    EXPECT_EQ(target->database, m_database);
    EXPECT_EQ(target->user, TestDatabase::serverUser());
    ASSERT_TRUE(OpenLocation(*source, QStringLiteral("copy-source"), &error)) << error.toStdString();
    ASSERT_TRUE(OpenLocation(*target, QStringLiteral("copy-target"), &error)) << error.toStdString();
    {
        QSqlDatabase from = QSqlDatabase::database(QStringLiteral("copy-source"));
        QSqlDatabase to = QSqlDatabase::database(QStringLiteral("copy-target"));
        QStringList tables;
        QSqlQuery list(from);
        list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
        while (list.next())
            tables << list.value(0).toString();
        ASSERT_GT(tables.size(), 30);
        const auto counts = RowCounts(from, tables);
        EXPECT_EQ(RowCounts(to, tables), counts);
        EXPECT_GT(counts.value(QStringLiteral("xsskb")), 100);  // scale 10 has many receipts

        const LedgerOpening stored = LedgerOpening::read(from);
        const LedgerOpening copied = LedgerOpening::read(to);
        EXPECT_EQ(copied.documents, stored.documents);
        EXPECT_EQ(copied.prepayments, stored.prepayments);
        EXPECT_EQ(copied.accounts, stored.accounts);
        ASSERT_FALSE(stored.documents.isEmpty());
        // What the stored bills imply, recomputed on each side from nothing, comes out alike.
        EXPECT_EQ(LedgerMismatches(to, LedgerOpening{}), LedgerMismatches(from, LedgerOpening{}));

        // A new line takes a key after the copied ones.
        QSqlQuery maxId(to);
        ASSERT_TRUE(maxId.exec(QStringLiteral("SELECT MAX(ID) FROM XSSKB_ITEM")) && maxId.next());
        const qint64 highest = maxId.value(0).toLongLong();
        QSqlQuery insert(to);
        ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO XSSKB_ITEM(收款单号) VALUES('NEW') RETURNING ID")) && insert.next())
            << insert.lastError().text().toStdString();
        EXPECT_GT(insert.value(0).toLongLong(), highest);
        from.close();
        to.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy-source"));
    QSqlDatabase::removeDatabase(QStringLiteral("copy-target"));

    // A second copy into the database that now holds the set is refused; nothing else changes.
    const QByteArray ini = [&] {
        QFile f(m_home.filePath(QStringLiteral("database.ini")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    IniFile listed;
    ASSERT_TRUE(listed.load(m_home.filePath(QStringLiteral("database.ini"))));
    EXPECT_EQ(listed.sections(), (QStringList{QStringLiteral("恒达"), QStringLiteral("恒达 服务器")}));
    QProcess again;
    again.setStandardInputFile(QProcess::nullDevice());
    again.start(QStringLiteral(ACCTSET_EXE),
                {QStringLiteral("copy"), QStringLiteral("--home"), m_home.path(), QStringLiteral("--from"), QStringLiteral("恒达"),
                 QStringLiteral("--to"), QStringLiteral("postgresql"), QStringLiteral("--server"), TestDatabase::serverHost(),
                 QStringLiteral("--port"), QString::number(TestDatabase::serverPort()), QStringLiteral("--database"), m_database,
                 QStringLiteral("--user"), TestDatabase::serverUser(), QStringLiteral("--name"), QStringLiteral("恒达 二")});
    ASSERT_TRUE(again.waitForFinished(120000));
    EXPECT_EQ(again.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(again.readAllStandardError()).contains(QStringLiteral("已有数据表")));
    QFile f(m_home.filePath(QStringLiteral("database.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ini);
    EXPECT_EQ(FileHash(m_file), sourceBefore);
}

} // namespace
