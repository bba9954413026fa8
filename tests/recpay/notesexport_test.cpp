/*
 * Saves a note through the notes bill form, then exports it twice and unzips each written workbook
 * to check its header text and its row count. SetUp points PAXMOR_HOME at a temporary directory
 * that holds a copy of the template under dot/, and TearDown restores the previous value. The file
 * names and the answer to the open-it question come from queues in the fixture's dialog stub,
 * which are read in order.
 */
#include "notesfixture.h"

#include "cdbinplacecombogrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <quazip.h>
#include <quazipfile.h>

using recpay::TfdYSPJ;

namespace {

// The texts of a written workbook's first sheet (shared strings and inline strings) and its row count.
struct SheetTexts {
    QString all;
    int rows = 0;
    // Only the shared strings and the first worksheet are read. If the zip cannot be opened, all
    // stays empty and rows stays zero, so the checks on them fail.
    explicit SheetTexts(const QString &path)
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdUnzip))
            return;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            const QString name = zip.getCurrentFileName();
            if (name != QLatin1String("xl/sharedStrings.xml") && name != QLatin1String("xl/worksheets/sheet1.xml"))
                continue;
            QuaZipFile file(&zip);
            file.open(QIODevice::ReadOnly);
            const QString xml = QString::fromUtf8(file.readAll());
            all += xml;
            if (name.endsWith(QLatin1String("sheet1.xml")))
                rows = int(xml.count(QRegularExpression(QStringLiteral("<row[ >]"))));
        }
    }
};

} // namespace

// The 导出 action of a stored note fills the shipped template: header fields by name, one row per
// history line; the operator is asked for the file and declines to open it.
class NotesExport : public NotesBillTest {
protected:
    void SetUp() override
    {
        NotesBillTest::SetUp();
        previousHome = qgetenv("PAXMOR_HOME");
        // The variable is redirected before the template is copied, and it must stay set while the
        // form exports.
        qputenv("PAXMOR_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath(QStringLiteral("dot"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PAXMOR_SOURCE_DIR "/dot/应收票据.xlsx"),
                                home.filePath(QStringLiteral("dot/应收票据.xlsx"))));
    }
    void TearDown() override
    {
        qputenv("PAXMOR_HOME", previousHome);
        NotesBillTest::TearDown();
    }
    QTemporaryDir home;
    QByteArray previousHome;
};

TEST_F(NotesExport, AStoredNoteIsWrittenIntoItsTemplateWithOneRowPerHistoryLine)
{
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->aExportToXls->isEnabled());
    typeInto(form->DanJiHao, QStringLiteral("PJ-EXP"));
    typeInto(form->cbxKHCode, QStringLiteral("O"));
    typeInto(form->edtYBJE, QStringLiteral("100"));
    press(form, form->aSave);
    // The save must finish without any message before the export is tried.
    ASSERT_EQ(dialogs.messages, QStringList());

    const QString one = home.filePath(QStringLiteral("one.xlsx"));
    // The queued No declines opening the written file, which the check on dialogs.opened confirms
    // below.
    dialogs.fileNames.enqueue(one);
    dialogs.answers.enqueue(DialogService::No);
    press(form, form->aExportToXls);
    ASSERT_TRUE(QFile::exists(one)) << dialogs.messages.join(u'\n').toStdString();
    const SheetTexts first(one);
    EXPECT_TRUE(first.all.contains(QStringLiteral("票据号码:PJ-EXP")));
    EXPECT_TRUE(first.all.contains(QStringLiteral("奥布莱恩贸易")));
    // The quoted code may be written escaped as an XML entity or literally, so either form passes.
    EXPECT_TRUE(first.all.contains(QStringLiteral("O&apos;Brien")) || first.all.contains(QStringLiteral("O'Brien")));
    EXPECT_TRUE(dialogs.opened.isEmpty());

    // Two more history lines give two more rows.
    typeCell(form, form->colPK, 2, QStringLiteral("托收"));
    typeCell(form, form->colPK, 3, QStringLiteral("兑现"));
    const QString three = home.filePath(QStringLiteral("three.xlsx"));
    dialogs.fileNames.enqueue(three);
    dialogs.answers.enqueue(DialogService::No);
    press(form, form->aExportToXls);
    const SheetTexts second(three);
    // Giving grid rows 2 and 3 new states must add exactly two sheet rows to the second workbook.
    EXPECT_EQ(second.rows, first.rows + 2);
    EXPECT_TRUE(second.all.contains(QStringLiteral("托收")));
    EXPECT_TRUE(second.all.contains(QStringLiteral("兑现")));
}
