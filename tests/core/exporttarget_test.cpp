#include "csvfield.h"
#include "exporttarget.h"
#include "fakedialogservice.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A home folder with an open account set data/演示帐套.db, a file beside it in data/, and a
// report folder outside data/ holding an earlier export.
class ExportTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = qgetenv("PAXMOR_HOME");
        qputenv("PAXMOR_HOME", home.path().toUtf8());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("reports")));
        books = home.filePath(QStringLiteral("data/演示帐套.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("books"));
            db.setDatabaseName(books);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE STDLB(用户名 TEXT)")));
        }
        booksSize = QFileInfo(books).size();
        write(home.filePath(QStringLiteral("data/备份.db")));
        write(home.filePath(QStringLiteral("reports/月报.csv")));
        write(home.filePath(QStringLiteral("reports/月报.db")));
    }
    void TearDown() override
    {
        QSqlDatabase::database(QStringLiteral("books"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("books"));
        qputenv("PAXMOR_HOME", previous);
    }
    static void write(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    QString choose(const QString &typed, const QString &filter = QStringLiteral("database (*.db);;cvs file(*.csv)"))
    {
        dialogs.fileNames.enqueue(typed);
        return ChooseExportFile(QStringLiteral("导出"), filter);
    }

    QTemporaryDir home;
    QByteArray previous;
    QString books;
    qint64 booksSize = 0;
    FakeDialogService dialogs;
};

} // namespace

// The books and every file of data/ are no export target, however the name reaches them (typed
// without suffix, through "..", through a link); nothing there is asked about or touched.
TEST_F(ExportTargetTest, TheAccountSetAndDataFolderAreRefused)
{
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("data")), home.filePath(QStringLiteral("reports/link"))));
    for (const QString &typed : {home.filePath(QStringLiteral("data/演示帐套")), books,
                                 home.filePath(QStringLiteral("reports/../data/演示帐套.db")),
                                 home.filePath(QStringLiteral("reports/link/演示帐套.db")),
                                 home.filePath(QStringLiteral("data/备份.db")), home.filePath(QStringLiteral("data/新.csv"))}) {
        dialogs.infos.clear();
        dialogs.answers.enqueue(DialogService::Yes);  // the replace question, were it asked
        EXPECT_EQ(choose(typed), QString()) << typed.toStdString();
        ASSERT_EQ(dialogs.infos.size(), 1) << typed.toStdString();
        EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("不能作为导出的文件"))) << dialogs.infos[0].toStdString();
        dialogs.answers.clear();
    }
    EXPECT_GT(booksSize, 0);
    EXPECT_EQ(QFileInfo(books).size(), booksSize);
}

// A name confirmed without suffix gets the filter's first suffix; an existing file of that name
// is replaced only when the operator says so. Names with one of the filter's suffixes stay as
// typed (the dialog asked about them).
TEST_F(ExportTargetTest, ANameWithoutSuffixReplacesAFileOnlyWhenConfirmed)
{
    const QString folder = home.filePath(QStringLiteral("reports/"));
    EXPECT_EQ(choose(folder + QStringLiteral("月报")), QString());  // asked, answered No
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("月报.db"))) << dialogs.questions[0].toStdString();

    dialogs.answers.enqueue(DialogService::Yes);
    EXPECT_EQ(choose(folder + QStringLiteral("月报")), folder + QStringLiteral("月报.db"));
    EXPECT_EQ(choose(folder + QStringLiteral("月报.csv")), folder + QStringLiteral("月报.csv"));
    EXPECT_EQ(choose(folder + QStringLiteral("新表")), folder + QStringLiteral("新表.db"));
    EXPECT_EQ(choose(folder + QStringLiteral("新表.txt"), QStringLiteral("excel file(*.xlsx)|*.xlsx")),
              folder + QStringLiteral("新表.txt.xlsx"));
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(choose(QString()), QString());  // cancelled
    EXPECT_TRUE(dialogs.infos.isEmpty());
}

TEST(CsvField, CommasQuotesAndLineBreaksAreQuotedNotDropped)
{
    const struct {
        const char *text;
        const char *field;
    } cases[] = {{"甲", "甲"}, {"1,234.50", "\"1,234.50\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"两\n行", "\"两\n行\""}, {"a\rb", "\"a\rb\""}, {"", ""}, {" 空格 ", " 空格 "}};
    for (const auto &c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.text;
    EXPECT_EQ(CsvRecord({QStringLiteral("甲,乙"), QString(), QStringLiteral("3")}), QStringLiteral("\"甲,乙\",,3"));
    EXPECT_EQ(FilterSuffixes(QStringLiteral("Excel 文件(*.xlsx);;excel csv file(*.csv)")), (QStringList{"xlsx", "csv"}));
    EXPECT_EQ(FilterSuffixes(QStringLiteral("all file|*.*|word file|*.doc")), QStringList{"doc"});
}
