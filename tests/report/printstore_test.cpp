/*
 * Tests PrintStore, which saves and loads report formats, and its use as the designer's save
 * handler. A format tagged with Report::DatabaseFormatTag goes to a row of the PRINTS table keyed
 * by name and owner, and the number column counts its saves. An untagged format with a file name
 * is written to that file instead. The fixture makes sure the table exists in a test database,
 * records dialogs in a fake service and gives each test a temporary folder.
 */
#include "reportbuilders.h"

#include "fakedialogservice.h"
#include "printstore.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TemplateStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates PRINTS only when sqlite_master lacks it; the primary key on (name, owner) allows
        // one row per format name and owner.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='PRINTS'")) == QLatin1String("0"))
            db.exec(QStringLiteral("CREATE TABLE PRINTS (name TEXT NOT NULL, owner TEXT NOT NULL, Data BLOB, number INTEGER, PRIMARY KEY (name, owner))"));
    }

    // The database tag routes saveReport to the table, and owner is the second half of the row
    // key.
    Report billFormat(const QString &owner, const QString &title)
    {
        Report r;
        r.tag = Report::DatabaseFormatTag;
        r.ownerName = owner;
        r.design().bands << Band(ReportBand::ReportTitle, 10, {TextObject(title, 0, 0, 100, 10)});
        return r;
    }

    QString number(const QString &name, const QString &owner)
    {
        // Returns the counter as text, since scalar yields strings.
        return db.scalar(QStringLiteral("SELECT number FROM PRINTS WHERE name=? AND owner=?"), {name, owner});
    }

    TestDatabase db;
    FakeDialogService dialogs;
    PrintStore store{db.pool()};
    QTemporaryDir dir;
};

TEST_F(TemplateStore, FirstSaveInsertsWithCounterOneAndTheNextCountsTwo)
{
    Report format = billFormat(QStringLiteral("fdXSKD"), QStringLiteral("收款单"));
    // The name contains a single quote, which must survive the round trip. The third argument
    // false asks for a plain save, not a save-as.
    EXPECT_EQ(store.saveReport(format, QStringLiteral("格式'一"), false), ReportSaveHandler::Saved);
    EXPECT_EQ(number(QStringLiteral("格式'一"), QStringLiteral("fdXSKD")), QStringLiteral("1"));
    format.design().bands[0].objects[0].text = QStringLiteral("收款单(改)");
    EXPECT_EQ(store.saveReport(format, QStringLiteral("格式'一"), false), ReportSaveHandler::Saved);
    // The second save updates the same row: the counter goes from 1 to 2 and the table still holds
    // one row.
    EXPECT_EQ(number(QStringLiteral("格式'一"), QStringLiteral("fdXSKD")), QStringLiteral("2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINTS")), QStringLiteral("1"));

    Report loaded;
    ASSERT_TRUE(store.loadFormat(loaded, QStringLiteral("格式'一"), QStringLiteral("fdXSKD")));
    // The design read back equals the one saved after the edit, and loading sets the database tag.
    EXPECT_EQ(loaded.design(), format.design());
    EXPECT_EQ(loaded.tag, Report::DatabaseFormatTag);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TemplateStore, OwnersKeepFormatsOfTheSameNameApart)
{
    Report receipt = billFormat(QStringLiteral("fdXSKD"), QStringLiteral("收款单"));
    Report payment = billFormat(QStringLiteral("fdCGFK"), QStringLiteral("付款单"));
    store.saveReport(receipt, QStringLiteral("标准"), false);
    store.saveReport(payment, QStringLiteral("标准"), false);
    store.saveReport(payment, QStringLiteral("标准"), false);
    EXPECT_EQ(number(QStringLiteral("标准"), QStringLiteral("fdXSKD")), QStringLiteral("1"));
    // One save for the first owner and two for the second: the counters are kept per owner under
    // the same name.
    EXPECT_EQ(number(QStringLiteral("标准"), QStringLiteral("fdCGFK")), QStringLiteral("2"));
    Report loaded;
    store.loadFormat(loaded, QStringLiteral("标准"), QStringLiteral("fdXSKD"));
    EXPECT_EQ(loaded.design(), receipt.design());
}

TEST_F(TemplateStore, FileTemplatesGoToTheirFileAndSaveAsIsLeftToTheDesigner)
{
    Report bill = billFormat(QStringLiteral("fdXSKD"), QStringLiteral("收款单"));
    // A save-as of a database format is not done by the store; it is left to the designer.
    EXPECT_EQ(store.saveReport(bill, QStringLiteral("标准"), true), ReportSaveHandler::LeftToDesigner);

    Report list = billFormat(QStringLiteral("fbYSZK"), QStringLiteral("应收帐款"));
    // Tag 0 together with a file name routes the save to that file and leaves PRINTS untouched.
    list.tag = 0;
    list.fileName = dir.filePath(QStringLiteral("fbYSZK.frf"));
    EXPECT_EQ(store.saveReport(list, QStringLiteral("fbYSZK"), false), ReportSaveHandler::Saved);
    Report fromFile;
    ASSERT_TRUE(fromFile.loadFromFile(list.fileName));
    EXPECT_EQ(fromFile.design(), list.design());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINTS")), QStringLiteral("0"));
}

TEST_F(TemplateStore, MissingRowLoadsAnEmptyReport)
{
    Report r = billFormat(QStringLiteral("fdXSKD"), QStringLiteral("旧"));
    // A missing row still counts as success, but the report's old design is cleared.
    EXPECT_TRUE(store.loadFormat(r, QStringLiteral("没有"), QStringLiteral("fdXSKD")));
    EXPECT_TRUE(r.design().isEmpty());
}

TEST_F(TemplateStore, DatabaseErrorIsShownAndReportedAsFailure)
{
    // Without the table the save fails, and the database error is shown once with the given
    // prefix.
    db.exec(QStringLiteral("DROP TABLE PRINTS"));
    Report bill = billFormat(QStringLiteral("fdXSKD"), QStringLiteral("收款单"));
    EXPECT_EQ(store.saveReport(bill, QStringLiteral("标准"), false), ReportSaveHandler::Failed);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("保存数据失败,代码:")));
}

TEST_F(TemplateStore, DesignerSaveStoresTheFormatAndSaveAsWritesOnlyTheFile)
{
    ReportDesignerService service;
    // The designer's save actions go through this handler.
    service.setSaveHandler(&store);
    Report bill = billFormat(QStringLiteral("fdXSKD"), QStringLiteral("收款单"));
    bill.name = QStringLiteral("标准");
    ReportDesigner designer(bill, service);
    designer.action(QStringLiteral("aSave"))->trigger();
    EXPECT_EQ(number(QStringLiteral("标准"), QStringLiteral("fdXSKD")), QStringLiteral("1"));

    const QString copy = dir.filePath(QStringLiteral("副本.frf"));
    // The fake dialog answers the save-as file prompt with this path.
    dialogs.fileNames.enqueue(copy);
    designer.action(QStringLiteral("aSaveAs"))->trigger();
    EXPECT_TRUE(QFile::exists(copy));
    // Save-as wrote only the file: the counter stays at 1 and no new row appears.
    EXPECT_EQ(number(QStringLiteral("标准"), QStringLiteral("fdXSKD")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINTS")), QStringLiteral("1"));
}

} // namespace
