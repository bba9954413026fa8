/*
 * Fills real template workbooks through TemplateExport and checks the written xlsx part by part.
 * The Workbook helper unzips a result, resolves shared strings and collects the first sheet's
 * cells, row attributes and merges and the workbook's defined names, so tests compare addresses
 * and texts rather than raw XML. The tests cover header placeholders, grid lines copied once per
 * line with their formulas, merges, styles and heights, rows below the grid moving down, pictures
 * anchored in line cells beside the template's own, failures that leave the target untouched, and
 * the dialog-driven ExportByTemplate flow.
 */
#include "fakedialogservice.h"
#include "templateexport.h"
#include "xmltree.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Joins the source-directory macro and a relative path, so templates are read from the source tree
// wherever the tests run.
QString SourcePath(const QString &relative) { return QStringLiteral(PAXMOR_SOURCE_DIR "/") + relative; }

// The parts of a written workbook that the tests look at.
struct Workbook {
    // One cell as read back: its displayed text, its style index from the "s" attribute, and its
    // formula text, each empty when absent.
    struct Cell {
        QString text;
        QString style;
        QString formula;
    };
    // Every zip entry's bytes, keyed by the entry's full name.
    std::map<QString, QByteArray> parts;
    std::map<QString, Cell> cells;                 // "B5" -> cell
    // When two row elements share a row number, their attributes are merged into one map.
    std::map<int, std::map<QString, QString>> rows;  // row number -> attributes
    QStringList merges;
    std::map<QString, QString> names;  // defined name -> reference
    XmlNode sheet;

    // Reads everything in one pass, and the order matters: shared strings must be collected before
    // the sheet, because cells of type "s" store only an index into them.
    explicit Workbook(const QString &path)
    {
        QuaZip zip(path);
        EXPECT_TRUE(zip.open(QuaZip::mdUnzip)) << path.toStdString();
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile file(&zip);
            file.open(QIODevice::ReadOnly);
            parts[zip.getCurrentFileName()] = file.readAll();
        }
        QStringList shared;
        XmlNode sst;
        if (parts.count(QStringLiteral("xl/sharedStrings.xml"))
            && XmlNode::parse(parts[QStringLiteral("xl/sharedStrings.xml")], sst))
            for (const XmlNode &si : sst.children)
                shared << (si.child(QStringLiteral("t")) ? si.child(QStringLiteral("t"))->text : QString());
        EXPECT_TRUE(XmlNode::parse(parts[QStringLiteral("xl/worksheets/sheet1.xml")], sheet));
        for (const XmlNode &part : sheet.children) {
            if (part.localName() == QLatin1String("sheetData"))
                for (const XmlNode &row : part.children) {
                    for (const auto &[k, v] : row.attributes)
                        rows[row.attribute(QStringLiteral("r")).toInt()][k] = v;
                    for (const XmlNode &c : row.children) {
                        Cell cell;
                        cell.style = c.attribute(QStringLiteral("s"));
                        for (const XmlNode &x : c.children) {
                            if (x.localName() == QLatin1String("v"))
                                cell.text = c.attribute(QStringLiteral("t")) == QLatin1String("s") ? shared.value(x.text.toInt()) : x.text;
                            else if (x.localName() == QLatin1String("is"))
                                cell.text = x.child(QStringLiteral("t"))->text;
                            else if (x.localName() == QLatin1String("f"))
                                cell.formula = x.text;
                        }
                        // Cells are keyed by their r address, so a later cell with the same
                        // address replaces the earlier one.
                        cells[c.attribute(QStringLiteral("r"))] = cell;
                    }
                }
            if (part.localName() == QLatin1String("mergeCells"))
                for (const XmlNode &m : part.children)
                    merges << m.attribute(QStringLiteral("ref"));
        }
        XmlNode wb;
        EXPECT_TRUE(XmlNode::parse(parts[QStringLiteral("xl/workbook.xml")], wb));
        // A workbook without definedNames leaves names empty, and names.at then throws in tests
        // that expect a name.
        if (const XmlNode *defined = wb.child(QStringLiteral("definedNames")))
            for (const XmlNode &n : defined->children)
                names[n.attribute(QStringLiteral("name"))] = n.text;
    }
    // Returns an empty string for an address that was never written, so tests can check that a
    // cell is blank or missing in the same way.
    QString text(const QString &ref) const
    {
        const auto it = cells.find(ref);
        return it == cells.end() ? QString() : it->second.text;
    }
    // Returns the highest row number seen, or 0 for an empty sheet.
    int lastRow() const { return rows.empty() ? 0 : rows.rbegin()->first; }
    // Returns the attribute of the first sheet child with that local name, or an empty string when
    // there is no such child.
    QString attribute(const QString &local, const QString &name) const
    {
        for (const XmlNode &part : sheet.children)
            if (part.localName() == local)
                return part.attribute(name);
        return {};
    }
};

// Each test gets its own temporary directory, and target() names a file inside it, "out.xlsx" by
// default.
class TemplateExportTest : public ::testing::Test {
protected:
    QString target(const QString &name = QStringLiteral("out.xlsx")) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A solid image in a format without alpha, unlike the translucent ARGB image used in the last
// test.
QImage Picture(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

// The shipped notes-receivable template, as LibreOffice saved it, filled with 0, 1 and 3 lines.
TEST_F(TemplateExportTest, NotesReceivableTemplateGetsOneRowPerLine)
{
    const QString templatePath = SourcePath(QStringLiteral("dot/应收票据.xlsx"));
    const Workbook original(templatePath);
    // Checks the template's grid row height first, so the later check that every copied line row
    // keeps height 20 compares against a value known to be present.
    ASSERT_EQ(original.rows.at(11).at(QStringLiteral("ht")), QStringLiteral("20"));

    for (const int lines : {0, 1, 3}) {
        SCOPED_TRACE(lines);
        TemplateExport data;
        // The apostrophes, the ampersand and the angle brackets in these values must come back
        // literally, so the writer has to escape them in the XML.
        data.setValue(QStringLiteral("CompanyName"), QStringLiteral("维诺机械'有限公司"));
        data.setValue(QStringLiteral("票据号码"), QStringLiteral("PJ-0001"));
        data.setValue(QStringLiteral("客户代码"), QStringLiteral("K01"));
        data.setValue(QStringLiteral("客户名称"), QStringLiteral("张'三 & 李四 <总店>"));
        // The thousands separator makes this value text, and it is expected back unchanged.
        data.setValue(QStringLiteral("票面金额"), QStringLiteral("1,200.50"));
        data.setValue(QStringLiteral("票况"), QStringLiteral("兑现"));
        data.setValue(QStringLiteral("username"), QStringLiteral("管理员"));
        QList<QStringList> rows;
        for (int i = 0; i < lines; ++i)
            rows << QStringList{QStringLiteral("状态%1").arg(i + 1), QStringLiteral("2025-01-0%1").arg(i + 1),
                                QStringLiteral("管理员"), QStringLiteral("备注 %1").arg(i + 1)};
        data.setLines({QStringLiteral("票况"), QStringLiteral("变动日期"), QStringLiteral("变动人"), QStringLiteral("备注")}, rows);
        QString error;
        ASSERT_TRUE(data.write(templatePath, target(), &error)) << error.toStdString();

        const Workbook out(target());
        // With no lines the grid row is still shown once, left empty, so 0 and 1 lines both give
        // one row: row 11.
        const int shown = qMax(1, lines);
        EXPECT_EQ(out.text(QStringLiteral("A1")), QStringLiteral("维诺机械'有限公司"));
        EXPECT_EQ(out.text(QStringLiteral("A3")), QStringLiteral("票据号码:PJ-0001"));
        EXPECT_EQ(out.text(QStringLiteral("A4")), QStringLiteral("客户:K01 张'三 & 李四 <总店>"));
        EXPECT_EQ(out.text(QStringLiteral("C5")), QStringLiteral("票面金额:1,200.50"));
        EXPECT_EQ(out.text(QStringLiteral("C7")), QStringLiteral("对方帐号:"));  // unknown to the bill: empty
        EXPECT_EQ(out.text(QStringLiteral("C9")), QStringLiteral("当前票况:兑现"));
        EXPECT_EQ(out.text(QStringLiteral("A10")), QStringLiteral("票况"));     // captions stay
        for (int i = 0; i < shown; ++i) {
            const QString row = QString::number(11 + i);
            // 票况 is a header field and a grid column: the line row shows the line's state.
            EXPECT_EQ(out.text(QStringLiteral("A") + row), lines ? QStringLiteral("状态%1").arg(i + 1) : QString());
            EXPECT_EQ(out.text(QStringLiteral("B") + row), lines ? QStringLiteral("2025-01-0%1").arg(i + 1) : QString());
            EXPECT_EQ(out.text(QStringLiteral("D") + row), lines ? QStringLiteral("备注 %1").arg(i + 1) : QString());
            EXPECT_EQ(out.rows.at(11 + i).at(QStringLiteral("ht")), QStringLiteral("20"));
            EXPECT_EQ(out.cells.at(QStringLiteral("D") + row).style, original.cells.at(QStringLiteral("D11")).style);
        }
        // The footer starts at row 13 with one shown line and moves down by one per extra line;
        // with 3 lines it is 13 + 3 - 1 = 15.
        const QString footer = QString::number(13 + shown - 1);
        EXPECT_EQ(out.text(QStringLiteral("A") + footer), QStringLiteral("制单人:管理员"));
        // The footer is the last row, so the sheet grows by exactly the added line rows.
        EXPECT_EQ(out.lastRow(), 13 + shown - 1);
        EXPECT_EQ(out.attribute(QStringLiteral("dimension"), QStringLiteral("ref")), QStringLiteral("A1:D%1").arg(footer));
        // The defined name follows its cell down to the footer row, for example $A$15 with three
        // lines.
        EXPECT_EQ(out.names.at(QStringLiteral("制单人")), QStringLiteral("应收票据!$A$") + footer);
        EXPECT_TRUE(out.merges.contains(QStringLiteral("A1:D1")));
    }
}

// An Excel-made template with a picture column, a merged cell, shared formulas, a total and a
// conditional format in and under its grid line.
TEST_F(TemplateExportTest, GridLineCopiesCarryFormulasMergesAndPictures)
{
    const QString templatePath = SourcePath(QStringLiteral("tests/report/data/templategrid.xlsx"));
    TemplateExport data;
    data.setValue(QStringLiteral("单号"), QStringLiteral("XS-9"));
    data.setValue(QStringLiteral("客户"), QStringLiteral("O'Brien"));
    // The fourth column's values are empty because its cells are filled by setLinePicture rather
    // than by text.
    data.setLines({QStringLiteral("序号"), QStringLiteral("物料编号"), QStringLiteral("数量"), QStringLiteral("图片")},
                  {{QStringLiteral("1"), QStringLiteral("A-1"), QStringLiteral("5"), QString()},
                   {QStringLiteral("2"), QStringLiteral("B-2"), QStringLiteral("7.25"), QString()},
                   {QStringLiteral("3"), QStringLiteral("C-3"), QStringLiteral("0010"), QString()}});
    data.setLinePicture(0, QStringLiteral("图片"), Picture(400, 100, Qt::red));   // wide
    data.setLinePicture(2, QStringLiteral("图片"), Picture(50, 200, Qt::blue));  // tall
    QString error;
    ASSERT_TRUE(data.write(templatePath, target(), &error)) << error.toStdString();
    const Workbook out(target());

    EXPECT_EQ(out.text(QStringLiteral("A1")), QStringLiteral("单据:XS-9"));
    EXPECT_EQ(out.text(QStringLiteral("A4")), QStringLiteral("固定"));  // no placeholder: left alone
    const char *expected[][4] = {{"1", "A-1", "5", "O'Brien-A-1"}, {"2", "B-2", "7.25", "O'Brien-B-2"}, {"3", "C-3", "0010", "O'Brien-C-3"}};
    for (int i = 0; i < 3; ++i) {
        const QString r = QString::number(5 + i);
        SCOPED_TRACE(r.toStdString());
        EXPECT_EQ(out.text(QStringLiteral("A") + r), QString::fromUtf8(expected[i][0]));
        EXPECT_EQ(out.text(QStringLiteral("B") + r), QString::fromUtf8(expected[i][1]));
        EXPECT_EQ(out.text(QStringLiteral("D") + r), QString::fromUtf8(expected[i][2]));
        // Column H joins a header value and a line value, so a single cell can hold both kinds of
        // placeholder.
        EXPECT_EQ(out.text(QStringLiteral("H") + r), QString::fromUtf8(expected[i][3]));
        EXPECT_EQ(out.text(QStringLiteral("G") + r), QString());  // the picture replaces the placeholder
        // The template's shared formula is written out per row, with its relative reference moved
        // to the copy's row, e.g. D6*2 in row 6.
        EXPECT_EQ(out.cells.at(QStringLiteral("E") + r).formula, QStringLiteral("D%1*2").arg(r));
        EXPECT_EQ(out.cells.at(QStringLiteral("F") + r).formula, QStringLiteral("E%1*2").arg(r));
        EXPECT_EQ(out.cells.at(QStringLiteral("D") + r).style, QStringLiteral("3"));
        // Row height and customHeight of the grid line are carried to every copy.
        EXPECT_EQ(out.rows.at(5 + i).at(QStringLiteral("ht")), QStringLiteral("40.5"));
        EXPECT_EQ(out.rows.at(5 + i).at(QStringLiteral("customHeight")), QStringLiteral("1"));
        EXPECT_TRUE(out.merges.contains(QStringLiteral("B%1:C%1").arg(r)));
    }
    // Numbers stay numbers, texts that only look like numbers stay texts.
    EXPECT_EQ(out.cells.at(QStringLiteral("D6")).text, QStringLiteral("7.25"));
    // "0010" is written as an inline string with the grid's style, so its leading zeros survive.
    EXPECT_TRUE(out.parts.at(QStringLiteral("xl/worksheets/sheet1.xml")).contains("<c r=\"D7\" s=\"3\" t=\"inlineStr\">"));
    // What was under the line moved down by two rows and the total covers every line.
    EXPECT_EQ(out.text(QStringLiteral("A9")), QStringLiteral("合计"));
    // The total's range grows to cover rows 5 to 7, while the absolute reference to row 4, above
    // the grid line, stays as it was.
    EXPECT_EQ(out.cells.at(QStringLiteral("D9")).formula, QStringLiteral("SUM(D5:D7)+'明细 表'!$D$4"));
    EXPECT_EQ(out.text(QStringLiteral("A10")), QStringLiteral("客户:O'Brien"));
    EXPECT_TRUE(out.merges.contains(QStringLiteral("A9:C9")));
    // Three copies of the B:C merge plus the moved total's merge make four.
    EXPECT_EQ(out.merges.size(), 4);
    EXPECT_EQ(out.lastRow(), 10);
    // The print area is stretched to the new last row, 10.
    EXPECT_EQ(out.names.at(QStringLiteral("_xlnm.Print_Area")), QStringLiteral("'明细 表'!$A$1:$H$10"));
    EXPECT_EQ(out.names.at(QStringLiteral("客户")), QStringLiteral("'明细 表'!$A$10"));
    // The conditional format's range grows with the lines in the same way as the total's range
    // does.
    EXPECT_EQ(out.attribute(QStringLiteral("conditionalFormatting"), QStringLiteral("sqref")), QStringLiteral("D5:D7"));
    // The workbook is flagged to recalculate on open, so the copied formulas show values without a
    // stored result.
    EXPECT_TRUE(out.parts.at(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));

    // Two pictures, each anchored in its line's picture cell and keeping its aspect ratio.
    ASSERT_TRUE(out.parts.count(QStringLiteral("xl/drawings/drawing1.xml")));
    XmlNode drawing;
    ASSERT_TRUE(XmlNode::parse(out.parts.at(QStringLiteral("xl/drawings/drawing1.xml")), drawing));
    ASSERT_EQ(drawing.children.size(), 2u);
    // Column width 20.625 becomes 256 * 20.625 + 18 = 5298 units, divided by 256 and times 7 gives
    // 144.87 pixels, truncated to 144, times 9525 gives 1371600 EMU; the row height 40.5 points
    // times 12700 gives 514350 EMU.
    const qint64 cellWidth = qint64(((256.0 * 20.625 + 18) / 256) * 7) * 9525, cellHeight = qint64(40.5 * 12700);
    const struct {
        int row;
        double ratio;
    } pictures[] = {{4, 4.0}, {6, 0.25}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        XmlNode &anchor = drawing.children[size_t(i)];
        const XmlNode *from = anchor.child(QStringLiteral("xdr:from"));
        const XmlNode *to = anchor.child(QStringLiteral("xdr:to"));
        ASSERT_TRUE(from && to);
        EXPECT_EQ(from->child(QStringLiteral("xdr:col"))->text, QStringLiteral("6"));
        EXPECT_EQ(to->child(QStringLiteral("xdr:col"))->text, QStringLiteral("6"));
        EXPECT_EQ(from->child(QStringLiteral("xdr:row"))->text, QString::number(pictures[i].row));
        EXPECT_EQ(to->child(QStringLiteral("xdr:row"))->text, QString::number(pictures[i].row));
        const XmlNode *ext = anchor.child(QStringLiteral("xdr:pic"))->child(QStringLiteral("xdr:spPr"))->child(QStringLiteral("a:xfrm"))->child(QStringLiteral("a:ext"));
        const double cx = ext->attribute(QStringLiteral("cx")).toDouble(), cy = ext->attribute(QStringLiteral("cy")).toDouble();
        EXPECT_NEAR(cx / cy, pictures[i].ratio, 0.01);
        EXPECT_LE(cx, cellWidth);
        EXPECT_LE(cy, cellHeight);
        // One side fills the cell less 25400 EMU (two points in all). For the wide picture cx =
        // 1371600 - 25400 = 1346200 and cy = 336550; for the tall one cy = 488950.
        EXPECT_TRUE(qAbs(cx - (cellWidth - 2 * 12700)) < 2 || qAbs(cy - (cellHeight - 2 * 12700)) < 2);  // as large as fits
        const qint64 colOff = from->child(QStringLiteral("xdr:colOff"))->text.toLongLong();
        const qint64 toColOff = to->child(QStringLiteral("xdr:colOff"))->text.toLongLong();
        // The from and to anchors share column 6, so equal gaps on both sides of the picture means
        // the left offset equals the cell width minus the right offset.
        EXPECT_NEAR(double(colOff), double(cellWidth - toColOff), 2.0);  // centred
    }
    const QByteArray sheet = out.parts.at(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<drawing r:id=\"rId1\"/>"));
    EXPECT_TRUE(out.parts.at(QStringLiteral("[Content_Types].xml")).contains("/xl/drawings/drawing1.xml"));
    EXPECT_TRUE(out.parts.at(QStringLiteral("xl/drawings/_rels/drawing1.xml.rels")).contains("../media/image1.jpeg"));
    // The second line picture gets its own media part; both solid images are stored as JPEG.
    EXPECT_TRUE(out.parts.count(QStringLiteral("xl/media/image2.jpeg")));
    // The drawing element stands where the schema wants it: after the page setup.
    EXPECT_GT(sheet.indexOf("<drawing "), sheet.indexOf("<pageSetup "));
}

// Covers three failures: a template that does not exist, a template that is not a zip, and an
// output folder that does not exist. Each must return false and give a message.
TEST_F(TemplateExportTest, FailuresSayWhyAndLeaveTheTargetAlone)
{
    TemplateExport data;
    QString error;
    EXPECT_FALSE(data.write(dir.filePath(QStringLiteral("none.xlsx")), target(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("模板文件不存在"))) << error.toStdString();

    QFile notZip(dir.filePath(QStringLiteral("bad.xlsx")));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a workbook");
    notZip.close();
    QFile existing(target());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    // The target already holds "keep"; a failed write must leave those bytes in place rather than
    // truncating the file first.
    EXPECT_FALSE(data.write(notZip.fileName(), target(), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep"));

    EXPECT_FALSE(data.write(SourcePath(QStringLiteral("dot/应收票据.xlsx")), dir.filePath(QStringLiteral("no/such/dir/x.xlsx")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("无法写入文件")));
}

// FakeDialogService answers from queues filled in advance: with no file name queued, the save
// dialog counts as cancelled.
TEST_F(TemplateExportTest, ExportActionAsksForTheFileAndOffersToOpenIt)
{
    FakeDialogService dialogs;
    TemplateExport data;
    data.setValue(QStringLiteral("票据号码"), QStringLiteral("PJ-7"));
    const QString templatePath = SourcePath(QStringLiteral("dot/应收票据.xlsx"));

    EXPECT_FALSE(ExportByTemplate(data, templatePath));  // cancelled
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The chosen name has no extension, and the written file is expected under the name with
    // ".xlsx" appended.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("票据")));
    // Answering Yes to the single question asked after writing makes the exported file open, which
    // the fake records in opened.
    dialogs.answers.enqueue(DialogService::Yes);
    EXPECT_TRUE(ExportByTemplate(data, templatePath));
    const QString written = dir.filePath(QStringLiteral("票据.xlsx"));
    EXPECT_EQ(Workbook(written).text(QStringLiteral("A3")), QStringLiteral("票据号码:PJ-7"));
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.opened, QStringList{written});

    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("x.xlsx")));
    // A missing template reports the failure in one info message and opens nothing, so opened
    // still holds only the earlier file.
    EXPECT_FALSE(ExportByTemplate(data, dir.filePath(QStringLiteral("missing.xlsx"))));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("导出失败:模板文件不存在"))) << dialogs.infos[0].toStdString();
    EXPECT_EQ(dialogs.opened.size(), 1);
}

// A template saved by LibreOffice that already has pictures: one above the grid line stays, one
// below it moves down with its row, and the lines' pictures join them in the same drawing.
TEST_F(TemplateExportTest, PicturesOfTheTemplateKeepTheirPlaceBesideTheLines)
{
    TemplateExport data;
    data.setLines({QStringLiteral("序号"), QStringLiteral("图片")},
                  {{QStringLiteral("1"), QString()}, {QStringLiteral("2"), QString()}, {QStringLiteral("3"), QString()}});
    // Half-transparent blue, so this picture has to keep its alpha and is expected to stay PNG.
    QImage translucent(60, 30, QImage::Format_ARGB32);
    translucent.fill(QColor(0, 0, 255, 128));
    data.setLinePicture(1, QStringLiteral("图片"), translucent);
    data.setLinePicture(2, QStringLiteral("图片"), Picture(30, 30, Qt::yellow));
    QString error;
    ASSERT_TRUE(data.write(SourcePath(QStringLiteral("tests/report/data/templatelogo.xlsx")), target(), &error))
        << error.toStdString();
    const Workbook out(target());
    XmlNode drawing;
    ASSERT_TRUE(XmlNode::parse(out.parts.at(QStringLiteral("xl/drawings/drawing1.xml")), drawing));
    // Two pictures belong to the template and two to the lines, all in one drawing part.
    ASSERT_EQ(drawing.children.size(), 4u);
    QStringList rows, ids, embeds;
    for (const XmlNode &anchor : drawing.children) {
        rows << anchor.child(QStringLiteral("xdr:from"))->child(QStringLiteral("xdr:row"))->text;
        const XmlNode *pic = anchor.child(QStringLiteral("xdr:pic"));
        ids << pic->child(QStringLiteral("xdr:nvPicPr"))->child(QStringLiteral("xdr:cNvPr"))->attribute(QStringLiteral("id"));
        embeds << pic->child(QStringLiteral("xdr:blipFill"))->child(QStringLiteral("a:blip"))->attribute(QStringLiteral("r:embed"));
    }
    // The template's pictures come first: one stays at row 0, the other moves to row 9, since
    // three lines add two rows under the grid; the line pictures follow at rows 5 and 6.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("6")}));
    // Every picture needs its own shape id and its own image relationship, so ids taken from the
    // template must not be reused.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 4);
    EXPECT_EQ(QSet<QString>(embeds.begin(), embeds.end()).size(), 4);
    XmlNode rels;
    ASSERT_TRUE(XmlNode::parse(out.parts.at(QStringLiteral("xl/drawings/_rels/drawing1.xml.rels")), rels));
    QStringList targets;
    for (const XmlNode &rel : rels.children)
        targets << rel.attribute(QStringLiteral("Target"));
    EXPECT_TRUE(targets.contains(QStringLiteral("../media/image2.png")));  // the translucent one stays PNG
    EXPECT_TRUE(targets.contains(QStringLiteral("../media/image1.jpeg")));
    EXPECT_TRUE(out.parts.count(QStringLiteral("xl/media/image1.png")));   // the template's own picture
    // The sheet keeps a single drawing element, rather than gaining a second one for the line
    // pictures.
    EXPECT_EQ(out.parts.at(QStringLiteral("xl/worksheets/sheet1.xml")).count("<drawing "), 1);
}
