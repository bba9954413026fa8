/*
 * Checks the template and prepared-report file formats and every exporter. A rich template must
 * survive a write and read unchanged. Damaged or foreign data must throw ReportFormatError, and
 * Report::loadFromFile must report a bad file through the dialog service and leave an empty
 * design. The PreparedSample fixture fills a GridEnvironment with 40 lines and prepares them into
 * two pages. The tests then save and reload those pages and inspect the PNG, JPEG, PDF, XLSX and
 * HTML files produced from them.
 */
#include "reportbuilders.h"

#include "fakedialogservice.h"
#include "preparedreport.h"
#include "report.h"
#include "reportexport.h"
#include "reportformaterror.h"
#include "templateformat.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Covers many properties in one template. The title text holds <, >, &, quotes and a newline to
// exercise escaping, there is a 4×3 red picture, a zero-height line, and a group header with a
// condition.
ReportTemplate RichTemplate()
{
    ReportTemplate t = GridTemplate();
    t.page.landscape = true;
    t.page.leftMargin = 15;
    ReportObject title = TextObject(QStringLiteral("<送货单> & \"[客户]\"\n第二行"), 0, 0, 100, 10, ReportStyle::FrameBottom | ReportStyle::FrameTop);
    title.style.bold = true;
    title.style.fontSize = 16;
    title.style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    title.style.fill = QColor(232, 232, 232);
    title.stretch = true;
    ReportObject picture;
    picture.kind = ReportObject::Picture;
    picture.text = QStringLiteral("GetCheck(张三)");
    picture.rect = QRectF(120, 0, 20, 10);
    picture.picture = QImage(4, 3, QImage::Format_RGB32);
    picture.picture.fill(Qt::red);
    ReportObject line;
    line.kind = ReportObject::Line;
    line.rect = QRectF(0, 11, 190, 0);
    t.bands[0].objects << title << picture << line;
    ReportBand group = Band(ReportBand::GroupHeader, 6);
    group.condition = QStringLiteral("[客户]");
    // Inserted at index 1, so the group header sits between the first band and the ones after it.
    t.bands.insert(1, group);
    return t;
}

TEST(TemplateFormat, RoundTripKeepsEveryProperty)
{
    const ReportTemplate t = RichTemplate();
    const QByteArray text = TemplateFormat::write(t);
    EXPECT_TRUE(text.contains("paxmor-report"));
    EXPECT_EQ(TemplateFormat::read(text), t);
    // A page that turns landscape only when its columns need it.
    ReportTemplate automatic = t;
    automatic.page.landscape = false;
    automatic.page.autoLandscape = true;
    EXPECT_EQ(TemplateFormat::read(TemplateFormat::write(automatic)), automatic);
}

TEST(TemplateFormat, DamagedOrForeignFilesAreRejected)
{
    const QByteArray good = TemplateFormat::write(RichTemplate());
    // Empty data, binary junk, a half-cut file, a foreign XML document, an unknown version, an
    // unknown band kind and an impossible page size.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\x00\x01\x02garbage", 10),
        good.left(good.size() / 2),
        QByteArray("<html><body>not a report</body></html>"),
        QByteArray("<paxmor-report version=\"99\"/>"),
        QByteArray("<paxmor-report version=\"1\"><band kind=\"Nonsense\"/></paxmor-report>"),
        QByteArray("<paxmor-report version=\"1\"><page width=\"-5\" height=\"0\"/></paxmor-report>"),
    };
    for (const QByteArray &data : cases)
        EXPECT_THROW(TemplateFormat::read(data), ReportFormatError) << data.left(40).toStdString();
}

TEST(Report, DamagedTemplateFileGivesAMessageAndAnEmptyReport)
{
    FakeDialogService dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.frf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file ends in the middle of an element, so it cannot be parsed.
    file.write("<paxmor-report version=\"1\"><band kind=\"MasterData\"><text>");
    file.close();
    Report report;
    // A design is set first so the test shows that a failed load discards it.
    report.setDesign(RichTemplate());
    EXPECT_FALSE(report.loadFromFile(path));
    EXPECT_TRUE(report.design().isEmpty());
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("报表格式无法读取")));
    // An empty design still prepares, giving a single page.
    EXPECT_TRUE(report.prepare());
    EXPECT_EQ(report.prepared().pageCount(), 1);

    // A file that does not exist also shows a message, the second one.
    EXPECT_FALSE(report.loadFromFile(dir.filePath(QStringLiteral("missing.frf"))));
    EXPECT_EQ(dialogs.infos.size(), 2);
}

class PreparedSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.headers = {QStringLiteral("名称"), QStringLiteral("金额")};
        env.numeric = {false, true};
        env.widths = {60, 40};
        for (int i = 0; i < 40; ++i)
            env.lines << QStringList{QStringLiteral("商品%1").arg(i + 1), QStringLiteral("%1.50").arg(i * 10)};
        env.values.insert(QStringLiteral("title"), QStringLiteral("销售明细"));
        env.setup();
        report.setDesign(GridTemplate(10));
        report.setEnvironment(&env);
        report.addDataset(&env.rows);
        report.addDataset(&env.columns);
        ASSERT_TRUE(report.prepare());
        ASSERT_EQ(report.prepared().pageCount(), 2);
    }
    GridEnvironment env;
    Report report;
    QTemporaryDir dir;
};

TEST_F(PreparedSample, SavedReportLoadsBackUnchanged)
{
    const QString path = dir.filePath(QStringLiteral("r.frp"));
    ASSERT_TRUE(report.prepared().saveToFile(path));
    EXPECT_EQ(PreparedReport::loadFromFile(path), report.prepared());
    // The prepared-report loader rejects template data.
    EXPECT_THROW(PreparedReport::load(TemplateFormat::write(GridTemplate())), ReportFormatError);
}

TEST_F(PreparedSample, ImageShowsRightAlignedAmountsInTheirCells)
{
    QStringList files;
    ASSERT_TRUE(ReportExport::toImages(report.prepared(), dir.filePath(QStringLiteral("p.png")), 100, &files));
    ASSERT_EQ(files.size(), 2);
    QImage page(files[0]);
    ASSERT_FALSE(page.isNull());
    // At 100 dpi one millimetre is 100/25.4 ≈ 3.94 pixels.
    const double scale = 100 / 25.4;
    // The amount of line 1 ("0.50") sits in the column 70..110 mm, at the right end of the cell.
    const PreparedPage &p = report.prepared().pages[0];
    const PreparedItem *cell = nullptr;
    for (const PreparedItem &item : p.items)
        if (item.text == QLatin1String("0.50"))
            cell = &item;
    ASSERT_TRUE(cell);
    // Counts dark pixels over an x range in mm, across the cell's rows. The rows are cut 1.5 mm
    // short at the top and bottom so the cell's frame lines are not counted.
    auto inkIn = [&](double x0, double x1) {
        int ink = 0;
        for (int y = qRound((cell->rect.top() + 1.5) * scale); y < qRound((cell->rect.bottom() - 1.5) * scale); ++y)
            for (int x = qRound(x0 * scale); x < qRound(x1 * scale); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    ++ink;
        return ink;
    };
    const double mid = cell->rect.center().x();
    // Ink in the right half and none from the left edge to 5 mm before the centre means the amount
    // is right-aligned.
    EXPECT_GT(inkIn(mid, cell->rect.right() - 1), 10);
    EXPECT_EQ(inkIn(cell->rect.left() + 1, mid - 5), 0);
}

TEST_F(PreparedSample, PngPagesAreCompressedAndJpegPagesStillWritten)
{
    const QSizeF pageMm = report.prepared().pages[0].size;
    // The expected pixel size of a page at the 150 dpi that saveBySuffix is expected to use.
    const QSize expected(qRound(pageMm.width() * 150 / 25.4), qRound(pageMm.height() * 150 / 25.4));
    ASSERT_GT(expected.width() * expected.height(), 1000 * 1000);  // a whole page at 150 dpi
    const QString png = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(ReportExport::saveBySuffix(report.prepared(), png));
    // The second page is written under the same name with "_2" added.
    for (const QString &file : {png, dir.filePath(QStringLiteral("p_2.png"))}) {
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray("png")) << file.toStdString();
        EXPECT_EQ(reader.size(), expected);
        // A mostly white page compresses to a small fraction of its three bytes per pixel.
        EXPECT_LT(QFileInfo(file).size(), qint64(expected.width()) * expected.height() * 3 / 20) << file.toStdString();
    }

    const QString jpeg = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(ReportExport::saveBySuffix(report.prepared(), jpeg));
    QImageReader reader(jpeg);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), expected);

    // Without a suffix the pages are PNG files all the same.
    QStringList files;
    // A file name with no suffix still produces PNG pages.
    ASSERT_TRUE(ReportExport::toImages(report.prepared(), dir.filePath(QStringLiteral("plain")), 150, &files));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(QImageReader(files[0]).format(), QByteArray("png"));
}

TEST_F(PreparedSample, PdfHasOnePagePerPreparedPage)
{
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(ReportExport::toPdf(report.prepared(), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Only "/Type /Page" followed by a newline, a carriage return or a space is counted, so "/Type
    // /Pages" entries are left out.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

TEST_F(PreparedSample, SpreadsheetAndHtmlHoldTheTexts)
{
    const QString xlsx = dir.filePath(QStringLiteral("r.xlsx"));
    ASSERT_TRUE(ReportExport::saveBySuffix(report.prepared(), xlsx));
    // An .xlsx file is a zip archive, so its content-types part and its first worksheet are read
    // directly.
    QuaZip zip(xlsx);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    EXPECT_TRUE(zip.getFileNameList().contains(QStringLiteral("[Content_Types].xml")));
    ASSERT_TRUE(zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml")));
    QuaZipFile sheet(&zip);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(sheet.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("商品40")));
    // The last amount is stored as a numeric cell value, not as text.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>390.50</v>")));

    const QString html = dir.filePath(QStringLiteral("r.html"));
    ASSERT_TRUE(ReportExport::saveBySuffix(report.prepared(), html));
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("销售明细")));
    // Each prepared page is wrapped in its own element with class "page".
    EXPECT_EQ(text.count(QStringLiteral("class=\"page\"")), 2);
}

} // namespace
