/*
 * Tests the reading, parsing and writing of data link files, and the opening of a database from a
 * link. Each fixture test writes bytes into its own temporary folder, then reads them back with
 * DataLink::read, or builds a link with DataLink::parse or setValue. It checks the named
 * accessors, value lookup by key in any case, DataLinkCatalog, the dialect chosen for a provider,
 * and how OpenDataLink registers or refuses a connection. A separate test covers how the home
 * folder is found.
 */
#include "datalink.h"
#include "dberror.h"
#include "homefolder.h"
#include "sqldialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh QTemporaryDir, so file names such as a.udl can be reused across tests and
// are deleted when the test ends.
class DataLinkFiles : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

QByteArray Utf16LeWithBom(const QString &text)
{
    // The WriteBom flag puts the byte order mark in front of the encoded text, as a UTF-16 file
    // saved on Windows would have.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

TEST_F(DataLinkFiles, ReadsAWindowsUtf16FileWithByteOrderMark)
{
    // The password is double-quoted so that its semicolon stays part of the value instead of
    // ending the pair.
    const QString text = QStringLiteral(
        "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
        "Provider=SQLOLEDB.1;Password=\"p;w\";Persist Security Info=True;User ID=sa;Initial Catalog=帐套ABC;Data Source=SERVER01\r\n");
    const QString path = write(QStringLiteral("connect.udl"), Utf16LeWithBom(text));
    QString error;
    const auto link = DataLink::read(path, &error);
    // On failure the error text filled in by read is printed with the assertion.
    ASSERT_TRUE(link) << error.toStdString();
    EXPECT_EQ(link->provider(), QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(link->password(), QStringLiteral("p;w"));
    EXPECT_EQ(link->userId(), QStringLiteral("sa"));
    EXPECT_EQ(link->initialCatalog(), QStringLiteral("帐套ABC"));
    EXPECT_EQ(link->dataSource(), QStringLiteral("SERVER01"));
    // The key is looked up in lower case although the file spells it "Persist Security Info", so
    // lookup ignores case.
    EXPECT_EQ(link->value(QStringLiteral("persist security info")), QStringLiteral("True"));
    EXPECT_EQ(DataLinkCatalog(path), QStringLiteral("帐套ABC"));
    // Asserted first, so the next line never dereferences a null dialect.
    ASSERT_NE(SqlDialect::forProvider(link->provider()), nullptr);
    EXPECT_EQ(SqlDialect::forProvider(link->provider())->kind(), SqlDialect::SqlServer);
}

TEST_F(DataLinkFiles, ReadsEightBitFilesInUtf8AndGb18030)
{
    // Spaces around the key and value and a trailing semicolon must not end up in the parsed
    // value.
    const QString text = QStringLiteral("provider=SQLite; data source = data/演示帐套.db ;\n");
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    const QByteArray gbBytes = gb(text);
    // Guards the loop's third case: if GB18030 produced the same bytes as UTF-8, that case would
    // test nothing new.
    ASSERT_NE(gbBytes, text.toUtf8());
    // Three encodings of the same text: plain UTF-8, UTF-8 behind a three-byte prefix, and
    // GB18030; each must yield the same values.
    for (const QByteArray &bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), gbBytes}) {
        const auto link = DataLink::read(write(QStringLiteral("a.udl"), bytes));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->provider(), QStringLiteral("SQLite"));
        EXPECT_EQ(link->dataSource(), QStringLiteral("data/演示帐套.db"));
        EXPECT_EQ(link->value(QStringLiteral("DATA SOURCE")), QStringLiteral("data/演示帐套.db"));
    }
}

TEST_F(DataLinkFiles, KeysHaveTheirUsualOtherSpellings)
{
    // Server, Database, UID and PWD must fill dataSource, initialCatalog, userId and password;
    // inside single quotes a doubled quote reads as one, so 'it''s' gives it's.
    const DataLink link = DataLink::parse(QStringLiteral("Provider=PostgreSQL;Server=db.local:5433;Database=paxmor;UID=acc;PWD='it''s'"));
    EXPECT_EQ(link.dataSource(), QStringLiteral("db.local:5433"));
    EXPECT_EQ(link.initialCatalog(), QStringLiteral("paxmor"));
    EXPECT_EQ(link.userId(), QStringLiteral("acc"));
    EXPECT_EQ(link.password(), QStringLiteral("it's"));
    EXPECT_EQ(link.value(QStringLiteral("missing")), QString());
}

TEST_F(DataLinkFiles, WrittenFilesReadBackTheSameValues)
{
    DataLink link;
    link.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
    link.setValue(QStringLiteral("Data Source"), QStringLiteral("data/O'Brien;五金\".db"));
    link.setValue(QStringLiteral("data source"), QStringLiteral("data/O'Brien;五金\"2.db"));  // replaces, whatever the case
    const QString path = m_dir.filePath(QStringLiteral("out.udl"));
    ASSERT_TRUE(link.write(path));
    const auto back = DataLink::read(path);
    ASSERT_TRUE(back);
    // Two entries, Provider and one Data Source, show that the second setValue replaced the first
    // instead of adding a pair.
    EXPECT_EQ(back->entries.size(), 2);
    EXPECT_EQ(back->dataSource(), QStringLiteral("data/O'Brien;五金\"2.db"));
}

TEST_F(DataLinkFiles, AMissingFileIsReportedAndHasNoCatalog)
{
    QString error;
    EXPECT_FALSE(DataLink::read(m_dir.filePath(QStringLiteral("none.udl")), &error));
    EXPECT_FALSE(error.isEmpty());
    // DataLinkCatalog gives an empty string, not an error, when the file cannot be read.
    EXPECT_EQ(DataLinkCatalog(m_dir.filePath(QStringLiteral("none.udl"))), QString());
}

TEST_F(DataLinkFiles, OpensAnSqliteFileRelativeToTheHomeFolder)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    {
        // The seed database is made through its own connection, closed and removed before the link
        // opens it, so OpenDataLink finds an existing file that holds table T.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(m_dir.filePath(QStringLiteral("data/a.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T(x)"));
        db.close();
    }
    // removeDatabase is called only after the block has destroyed every QSqlDatabase handle of
    // that connection, as Qt requires.
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));

    const DataLink link = DataLink::parse(QStringLiteral("Provider=SQLite;Data Source=data/a.db"));
    {
        // The relative Data Source data/a.db is resolved against the folder given as the second
        // argument.
        DataLinkConnection c = OpenDataLink(link, m_dir.path(), QStringLiteral("dl-open"));
        ASSERT_TRUE(c.db.isOpen());
        EXPECT_EQ(c.dialect->kind(), SqlDialect::SQLite);
        EXPECT_TRUE(c.db.tables().contains(QStringLiteral("T")));
        c.db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dl-open"));
}

TEST_F(DataLinkFiles, RefusesWhatCannotBeOpenedWithoutLeavingAConnection)
{
    // A missing SQLite file must not be created empty; an unknown provider is no database.
    for (const QString &text : {QStringLiteral("Provider=SQLite;Data Source=data/none.db"),
                                QStringLiteral("Provider=SQLite"), QStringLiteral("Provider=Jet.OLEDB;Data Source=x.mdb")}) {
        // Each case must throw DbError and leave no connection registered under the requested
        // name.
        EXPECT_THROW(OpenDataLink(DataLink::parse(text), m_dir.path(), QStringLiteral("dl-bad")), DbError) << text.toStdString();
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("dl-bad")));
    }
    // Shows the missing-file case did not create an empty database file.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("data/none.db"))));
}

TEST(HomeFolder, IsTheEnvironmentFolderElseTheProgramFolder)
{
    // The variable is saved and set again afterwards only if it was non-empty, so a run without it
    // leaves it unset.
    const QByteArray saved = qgetenv("PAXMOR_HOME");
    QTemporaryDir dir;
    qputenv("PAXMOR_HOME", dir.path().toUtf8());
    EXPECT_EQ(HomeFolder(), QDir(dir.path()).absolutePath());
    // HomePath joins the relative path to the home folder with a slash.
    EXPECT_EQ(HomePath(QStringLiteral("cfg/a.frf")), QDir(dir.path()).absolutePath() + QStringLiteral("/cfg/a.frf"));
    qunsetenv("PAXMOR_HOME");
    // With the variable unset, the program's own folder is the home folder.
    EXPECT_EQ(HomeFolder(), QCoreApplication::applicationDirPath());
    if (!saved.isEmpty())
        qputenv("PAXMOR_HOME", saved);
}

} // namespace
