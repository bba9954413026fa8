/*
 * Tests reading sheets and importing them as master data. ReadFirstSheet turns an xlsx, legacy xls
 * or csv file into a SheetTable of variant cells, which the first tests check against files
 * written by the test helpers and by the two export paths. MasterDataImport then writes a
 * SheetTable into the TESTZL table, matching header names to columns and keys without regard to
 * case, with options to skip or replace existing keys, clear the table first and ask or stop
 * through callbacks. The last tests drive the TfrmImportData dialog as an operator would, opened
 * from a list form's import action, with the dialog service fake answering the questions it asks.
 */
#include "basebiaobaseclass.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "formopening.h"
#include "importbasedata.h"
#include "masterdatafixture.h"
#include "masterdataimport.h"
#include "preparedreport.h"
#include "reportexport.h"
#include "sheetfiles.h"
#include "sheetreader.h"
#include "sheetxlsx.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A minimal list form bound to TESTZL with 代码 as key; its grid shows the four table columns.
class TfImportZLBiao : public TbasebiaoForm {
    Q_OBJECT
public:
    explicit TfImportZLBiao(QWidget *parent = nullptr) : TbasebiaoForm(parent)
    {
        setObjectName(QStringLiteral("fImportZLBiao"));
        FILEINFO->TableName = QStringLiteral("TESTZL");
        FILEINFO->KeyFieldName = QStringLiteral("代码");
        Grid1->SetSQLDATA(QStringLiteral("代码,名称,金额,日期"));
    }
};

// Builds a text cell from a UTF-8 literal, so the sheets hold QString values rather than raw char
// pointers.
QVariant S(const char *text) { return QString::fromUtf8(text); }

class ImportTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it provides db and the registry used below.
        MasterDataTest::SetUp();
        // 名称 is unique, so a row repeating a name fails as a database error.
        db.exec(QStringLiteral("CREATE TABLE TESTZL (代码 TEXT NOT NULL PRIMARY KEY, 名称 TEXT UNIQUE, 金额 NUMERIC, 日期 TEXT)"));
        // The doubled quote stores O'Brien, a key that the later sheets reach only when keys are
        // matched without regard to case.
        db.exec(QStringLiteral("INSERT INTO TESTZL(代码,名称,金额) VALUES('OLD1','旧甲',1),('O''Brien','旧乙',2)"));
        registry.RegisterFormClass<TfImportZLBiao>();
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    // One "code/name/amount/date" string per row, ordered by code, with NULLs as empty parts; the
    // seeded row OLD1 gives "OLD1/旧甲/1/".
    QStringList rows()
    {
        QStringList out;
        for (const QString &code : codes())
            out << code + QLatin1Char('/')
                       + scalar(QStringLiteral("SELECT COALESCE(名称,'') || '/' || COALESCE(CAST(金额 AS TEXT),'') || '/' || COALESCE(日期,'') "
                                               "FROM TESTZL WHERE 代码=?"),
                                {code});
        return out;
    }
    QStringList codes()
    {
        QStringList out;
        QSqlQuery q(db.db());
        // The apostrophe sorts before letters, so O'Brien comes before OLD1 in every expected
        // list.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT 代码 FROM TESTZL ORDER BY 代码")));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The sheet of the dialog tests: an unknown column, a blank key, an existing key, a repeated
    // name (fails) and good rows.
    void writeSheet(const QString &path)
    {
        // The key 1001 is a number cell, o'brien matches the stored O'Brien only without regard to
        // case, and 颜色 has no column in TESTZL.
        WriteXlsx(path, {{S("代码"), S("名称"), S("颜色"), S("金额"), S("日期")},
                         {S("N1"), S("新'甲"), S("红"), 10.5, QDate(2026, 3, 1)},
                         {QVariant(), S("无码"), {}, 1, {}},
                         {S("o'brien"), S("改乙"), {}, 20, {}},
                         {1001, S("新'甲"), {}, 30, {}},
                         {S("N3"), S("新丙"), {}, 40, {}}});
    }

    // Each test gets its own temporary directory, removed with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST(SheetReader, XlsxFirstSheetWithSharedStringsNumbersDatesAndGaps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    WriteXlsx(path, {{S("代码"), S("名称"), S("金额")}, {S("A'1"), QVariant(), 12.25}, {1001, S("甲"), QDate(2026, 2, 28)}});
    SheetTable sheet;
    QString error;
    ASSERT_TRUE(ReadFirstSheet(path, sheet, &error)) << error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.cell(0, 1).toString(), QStringLiteral("名称"));
    EXPECT_EQ(sheet.cell(1, 0).toString(), QStringLiteral("A'1"));
    // An absent cell reads as a null value, not an empty string.
    EXPECT_TRUE(sheet.cell(1, 1).isNull());
    EXPECT_EQ(sheet.cell(1, 2).toDouble(), 12.25);
    // A whole number comes back as a 64-bit integer, and a date as a date-time at midnight.
    EXPECT_EQ(sheet.cell(2, 0).typeId(), QMetaType::LongLong);
    EXPECT_EQ(sheet.cell(2, 2).toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));

    SheetTable bad;
    // A csv written under an .xlsx name fails to read, and so does the .xls path, which was never
    // written.
    WriteCsv(dir.filePath(QStringLiteral("not.xlsx")), {QStringLiteral("x")}, "UTF-8", false);
    EXPECT_FALSE(ReadFirstSheet(dir.filePath(QStringLiteral("not.xlsx")), bad, &error));
    EXPECT_FALSE(ReadFirstSheet(dir.filePath(QStringLiteral("not.xls")), bad, &error));
}

// A list exported to .xlsx by the report engine reads back cell by cell.
TEST(SheetReader, XlsxWrittenByTheReportExportReadsBack)
{
    PreparedReport report;
    PreparedPage page;
    const QList<QStringList> lines{{QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("金额")},
                                   {QStringLiteral("A'1"), QStringLiteral("张'三 & <甲>"), QStringLiteral("12.5")}};
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c) {
            PreparedItem item;
            // Items sit 40 units apart across and 8 down in two lines of three, so the export lays
            // them out as two rows of three cells.
            item.rect = QRectF(10 + 40 * c, 10 + 8 * r, 38, 6);
            item.text = lines[r][c];
            page.items << item;
        }
    report.pages << page;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    QString error;
    ASSERT_TRUE(ReportExport::toXlsx(report, path, &error)) << error.toStdString();
    SheetTable sheet;
    ASSERT_TRUE(ReadFirstSheet(path, sheet, &error)) << error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(sheet.cell(0, 2).toString(), QStringLiteral("金额"));
    EXPECT_EQ(sheet.cell(1, 0).toString(), QStringLiteral("A'1"));
    // The quote, the ampersand and the angle brackets come back unchanged.
    EXPECT_EQ(sheet.cell(1, 1).toString(), QStringLiteral("张'三 & <甲>"));
    EXPECT_EQ(sheet.cell(1, 2).toDouble(), 12.5);
}

// A grid list exported to .xlsx reads back with its numbers as numbers: separators dropped in
// numeric columns, texts kept as texts elsewhere, empty cells and empty rows left empty, columns
// past Z in place.
TEST(SheetReader, XlsxWrittenByTheListExportReadsBack)
{
    TextSheet list;
    list.rows = {{QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("金额")},
                 {QStringLiteral("007"), QStringLiteral("张'三 & <甲>"), QStringLiteral(" 1,234.50 ")},
                 {},
                 {QStringLiteral("008"), QString(), QStringLiteral("待定")}};
    // Row 1 gets 24 empty cells after its three, so 远列 lands at index 3 + 24 = 27, column AB, past
    // Z.
    list.rows[1] << QStringList(24, QString()) << QStringLiteral("远列");
    // Only the third column is numeric: " 1,234.50 " is written as 1234.5, while 待定 there stays
    // text and 007 in the first column keeps its leading zeros.
    list.numericColumns = {false, false, true};
    // Widths and bold rows are written but not checked when the file is read back.
    list.columnWidths = {8, 0, 12};
    list.boldRows = {0};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    QString error;
    ASSERT_TRUE(WriteSheetXlsx(list, path, &error)) << error.toStdString();
    SheetTable sheet;
    ASSERT_TRUE(ReadFirstSheet(path, sheet, &error)) << error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 4);
    EXPECT_EQ(sheet.cell(0, 2), QVariant(QStringLiteral("金额")));
    EXPECT_EQ(sheet.cell(1, 0), QVariant(QStringLiteral("007")));
    EXPECT_EQ(sheet.cell(1, 1), QVariant(QStringLiteral("张'三 & <甲>")));
    EXPECT_EQ(sheet.cell(1, 2), QVariant(1234.5));
    EXPECT_EQ(sheet.cell(1, 27), QVariant(QStringLiteral("远列")));
    // The column count is that of the widest row, 28.
    EXPECT_EQ(sheet.columnCount(), 28);
    EXPECT_TRUE(sheet.rows[2].isEmpty());
    EXPECT_TRUE(sheet.cell(3, 1).isNull());
    EXPECT_EQ(sheet.cell(3, 2), QVariant(QStringLiteral("待定")));
}

// A small legacy workbook kept beside the tests (saved by a spreadsheet program as Excel 97).
TEST(SheetReader, LegacyXlsThroughFreeXL)
{
    SheetTable sheet;
    QString error;
    // PAXMOR_SOURCE_DIR points at the source tree, where the workbook is kept.
    ASSERT_TRUE(ReadFirstSheet(QStringLiteral(PAXMOR_SOURCE_DIR "/tests/framework/data/masterdata.xls"), sheet, &error))
        << error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.cell(0, 1).toString(), QStringLiteral("名称"));
    EXPECT_EQ(sheet.cell(1, 1).toString(), QStringLiteral("张'三"));
    EXPECT_EQ(sheet.cell(1, 2).toDouble(), 12.5);
    // A whole number in the legacy file reads back as 3.
    EXPECT_EQ(sheet.cell(2, 2).toLongLong(), 3);
}

TEST(SheetReader, CsvInEveryEncodingWithQuotedFields)
{
    QTemporaryDir dir;
    // The second line quotes a field with an apostrophe, one with a comma and one with doubled
    // quotes; the third has an empty field and a quoted line break.
    const QStringList lines{QStringLiteral("代码,名称,备注"), QStringLiteral("\"张'三\",\"甲,乙\",\"说\"\"好\"\"\""),
                            QStringLiteral("B2,,\"两\n行\"")};
    struct Case {
        const char *encoding;
        bool bom;
    };
    // Each case rewrites the same path: UTF-8 with and without a byte order mark, then GB18030.
    for (const Case c : {Case{"UTF-8", true}, Case{"UTF-8", false}, Case{"GB18030", false}}) {
        const QString path = dir.filePath(QStringLiteral("a.csv"));
        WriteCsv(path, lines, c.encoding, c.bom);
        SheetTable sheet;
        // A null error pointer is accepted.
        ASSERT_TRUE(ReadFirstSheet(path, sheet, nullptr));
        ASSERT_EQ(sheet.rows.size(), 3) << c.encoding;
        EXPECT_EQ(sheet.cell(0, 0).toString(), QStringLiteral("代码")) << c.encoding << c.bom;
        EXPECT_EQ(sheet.cell(1, 0).toString(), QStringLiteral("张'三"));
        EXPECT_EQ(sheet.cell(1, 1).toString(), QStringLiteral("甲,乙"));
        EXPECT_EQ(sheet.cell(1, 2).toString(), QStringLiteral("说\"好\""));
        EXPECT_TRUE(sheet.cell(2, 1).isNull());
        EXPECT_EQ(sheet.cell(2, 2).toString(), QStringLiteral("两\n行"));
    }
}

TEST_F(ImportTest, SkipOrReplaceExistingKeysAndReportBlankKeys)
{
    SheetTable sheet;
    // Row 3's key is a single space and counts as blank; row 4's O'BRIEN matches the stored
    // O'Brien.
    sheet.rows = {{S("代码"), S("名称"), S("金额")}, {S("N1"), S("新"), 5}, {S(" "), S("空"), 1}, {S("O'BRIEN"), S("改"), 7}};
    MasterDataImport skip(db.pool(), QStringLiteral("TESTZL"), QStringLiteral("代码"));
    EXPECT_EQ(skip.run(sheet), MasterDataImport::Imported);
    // The messages count sheet rows from the header as row 1.
    EXPECT_EQ(skip.messages, (QStringList{QStringLiteral("数据行主键为空值,第3 被忽略"),
                                          QStringLiteral("已经存在, 第4行  O'BRIEN 被忽略")}));
    EXPECT_EQ(skip.importedRows, 1);
    // Skipping keeps O'Brien as it was, so only N1 is imported.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("N1/新/5/"), QStringLiteral("O'Brien/旧乙/2/"), QStringLiteral("OLD1/旧甲/1/")}));

    // A second run over the same sheet: N1 now exists too and is replaced with the same values,
    // O'BRIEN replaces O'Brien, and the blank key is still skipped.
    MasterDataImport replace(db.pool(), QStringLiteral("TESTZL"), QStringLiteral("代码"));
    replace.replaceExisting = true;
    EXPECT_EQ(replace.run(sheet), MasterDataImport::Imported);
    EXPECT_EQ(replace.importedRows, 2);
    // The row found without regard to case takes every column of the sheet, its key's spelling too.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("N1/新/5/"), QStringLiteral("O'BRIEN/改/7/"), QStringLiteral("OLD1/旧甲/1/")}));
}

// Number columns take "1,234.5" as 1234.5 and a blank cell as no value; a text that is no number
// is a failing row on every engine (it is neither stored as text nor passed to the database).
TEST_F(ImportTest, NumberColumnsReadSeparatorsAndRefuseTextThatIsNoNumber)
{
    SheetTable sheet;
    sheet.rows = {{S("代码"), S("名称"), S("金额")},
                  {S("N1"), S("一"), S(" 1,234.5 ")},
                  {S("N2"), S("二"), S(" ")},
                  {S("N3"), S("三"), S("待定")},
                  {S("N4"), S("四"), S("2")}};
    MasterDataImport import(db.pool(), QStringLiteral("TESTZL"), QStringLiteral("代码"));
    EXPECT_EQ(import.run(sheet), MasterDataImport::Imported);
    EXPECT_EQ(import.importedRows, 3);
    // A failing row gives one message with its sheet row and key; the other three rows import.
    EXPECT_EQ(import.messages, QStringList{QStringLiteral("error,Line on 4,Key is N3")});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("N1/一/1234.5/"), QStringLiteral("N2/二//"), QStringLiteral("N4/四/2/"),
                                   QStringLiteral("O'Brien/旧乙/2/"), QStringLiteral("OLD1/旧甲/1/")}));
}

TEST_F(ImportTest, AStoppedOrDeclinedImportWithClearingLeavesTheTableAsItWas)
{
    const QStringList before = rows();
    SheetTable sheet;
    // 颜色 has no column in TESTZL, which triggers the ignored-columns question.
    sheet.rows = {{S("代码"), S("名称"), S("颜色")}, {S("N1"), S("一"), {}}, {S("N2"), S("二"), {}}, {S("N3"), S("三"), {}}};

    MasterDataImport declined(db.pool(), QStringLiteral("TESTZL"), QStringLiteral("代码"));
    declined.clearOld = true;
    // Answering no to that question ends the run as Declined, and the clearing that was asked for
    // has not taken effect.
    declined.continueWithIgnoredColumns = [] { return false; };
    EXPECT_EQ(declined.run(sheet), MasterDataImport::Declined);
    EXPECT_EQ(declined.messages, QStringList{QStringLiteral("Excel文件中的 颜色 列将被忽略,因为数据表中不存在相关列")});
    EXPECT_EQ(rows(), before);

    MasterDataImport stopped(db.pool(), QStringLiteral("TESTZL"), QStringLiteral("代码"));
    stopped.clearOld = true;
    stopped.continueWithIgnoredColumns = [] { return true; };
    // The stop also takes back the rows imported before it and the clearing.
    stopped.progress = [](int row, int) { return row < 4; };  // the operator stops at the third row
    EXPECT_EQ(stopped.run(sheet), MasterDataImport::Stopped);
    EXPECT_EQ(rows(), before);

    SheetTable none;
    // No header names a TESTZL column, so the run ends as NothingMapped and clearing does not
    // happen.
    none.rows = {{S("甲"), S("乙")}, {S("1"), S("2")}};
    MasterDataImport unmapped(db.pool(), QStringLiteral("TESTZL"), QStringLiteral("代码"));
    unmapped.clearOld = true;
    EXPECT_EQ(unmapped.run(none), MasterDataImport::NothingMapped);
    EXPECT_EQ(rows(), before);
}

TEST_F(ImportTest, OperatorAbortsAClearingImportAtAFailingRowThenImportsIgnoringIt)
{
    const QString path = file(QStringLiteral("资料.xlsx"));
    writeSheet(path);
    auto *list = qobject_cast<TfImportZLBiao *>(OpenFormByName(QStringLiteral("TfImportZLBiao")));
    ASSERT_TRUE(list);
    // Lets events queued while the form opened run before the table is read.
    QApplication::processEvents();
    const QStringList before = rows();

    // Clear first, ask on errors: the repeated name fails at row 5, the operator aborts.
    QString hints;
    // Three yes answers, used in the order of the questions checked below: clear, continue with
    // ignored columns, and abort on error.
    dialogs.answers << DialogService::Yes << DialogService::Yes << DialogService::Yes;
    // The callback runs when the import dialog shows modally and drives it from there.
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmImportData *>(modal);
        ASSERT_TRUE(dialog);
        // On the first page Back is disabled; after Next, Back is enabled and Next disabled.
        EXPECT_FALSE(dialog->btnPrior->isEnabled());
        OperatorTypesInto(dialog->edtFileName, path);
        QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
        EXPECT_TRUE(dialog->btnPrior->isEnabled());
        EXPECT_FALSE(dialog->btnNext->isEnabled());
        // The click lands near the left edge at mid-height, on the box itself rather than past its
        // text.
        QTest::mouseClick(dialog->chkClearOld, Qt::LeftButton, Qt::NoModifier, QPoint(4, dialog->chkClearOld->height() / 2));
        // Ask on errors, so the failing row brings the abort question, which the third yes
        // answers.
        QTest::mouseClick(dialog->radioAsk, Qt::LeftButton, Qt::NoModifier, QPoint(4, dialog->radioAsk->height() / 2));
        QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
        // The hints are read before Exit closes the dialog.
        hints = dialog->meoHints->toPlainText();
        QTest::mouseClick(dialog->btnExit, Qt::LeftButton);
    });
    OperatorPresses(list->aImport);
    // Clearing says how many rows go before anything goes.
    const QString clearing = QStringLiteral("导入前将清除原有的 %1 行数据,确定要清除吗?").arg(before.size());
    EXPECT_EQ(dialogs.questions, (QStringList{clearing, QStringLiteral("原文件中有列项被忽略了,是否继续导入?"),
                                              QStringLiteral("数据出现问题,中止退出吗?")}));
    // Row 5, key 1001, fails because its name repeats N1's.
    EXPECT_TRUE(hints.contains(QStringLiteral("error,Line on 5,Key is 1001"))) << hints.toStdString();
    EXPECT_TRUE(hints.contains(QStringLiteral("数据行主键为空值,第3 被忽略")));
    // Aborting takes back the clearing as well as the rows written.
    EXPECT_EQ(rows(), before);

    // The same import ignoring failing rows: the table is cleared and the good rows commit.
    dialogs.questions.clear();
    // Two answers only: with failing rows ignored no abort question is asked.
    dialogs.answers << DialogService::Yes << DialogService::Yes;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmImportData *>(modal);
        ASSERT_TRUE(dialog);
        OperatorTypesInto(dialog->edtFileName, path);
        QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
        QTest::mouseClick(dialog->chkClearOld, Qt::LeftButton, Qt::NoModifier, QPoint(4, dialog->chkClearOld->height() / 2));
        QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
        hints = dialog->meoHints->toPlainText();
        QTest::mouseClick(dialog->btnExit, Qt::LeftButton);
    });
    OperatorPresses(list->aImport);
    EXPECT_EQ(dialogs.questions, (QStringList{clearing, QStringLiteral("原文件中有列项被忽略了,是否继续导入?")}));
    EXPECT_TRUE(hints.contains(QStringLiteral("error,Line on 5,Key is 1001")));
    // Five data rows, three imported: N1, o'brien and N3; the blank key and 1001 are not.
    EXPECT_TRUE(hints.contains(QStringLiteral("共计资料行数 5,导入行数 3"))) << hints.toStdString();
    // The table was cleared, so OLD1 and O'Brien are gone and o'brien is stored as the sheet
    // spells it; the date becomes "2026-03-01 00:00:00".
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("N1/新'甲/10.5/2026-03-01 00:00:00"), QStringLiteral("N3/新丙/40/"),
                                   QStringLiteral("o'brien/改乙/20/")}));
    // The list's grid shows the three imported rows.
    EXPECT_EQ(columnTexts(list->Grid1, 0).size(), 3);
}

TEST_F(ImportTest, GbkCsvImportsThroughTheDialog)
{
    const QString path = file(QStringLiteral("资料.csv"));
    WriteCsv(path, {QStringLiteral("代码,名称,金额"), QStringLiteral("C1,\"张'三,李四\",\"1234.5\""), QStringLiteral("OLD1,覆盖,9")},
             "GB18030", false);
    // The dialog is built directly with the table and its key, without a list form.
    TfrmImportData dialog(QStringLiteral("TESTZL"), QStringLiteral("代码"));
    dialog.show();
    OperatorTypesInto(dialog.edtFileName, path);
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    // Replacing old rows lets the sheet overwrite OLD1.
    QTest::mouseClick(dialog.radioReplaceOld, Qt::LeftButton, Qt::NoModifier, QPoint(4, dialog.radioReplaceOld->height() / 2));
    QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("导入完成")});
    // The GB18030 file decodes, and the quoted comma stays inside the name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 || '/' || 金额 FROM TESTZL WHERE 代码='C1'")), QStringLiteral("张'三,李四/1234.5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 FROM TESTZL WHERE 代码='OLD1'")), QStringLiteral("覆盖"));
}

#include "import_test.moc"
