/*
 * Tests the two single-sheet XLSX exports. Each export is written to a temporary folder, every zip
 * part is parsed as XML, and the package is checked for consistency: content types, relationship
 * targets, the sheet link and the bold style. Each cell's style, type and text is then compared
 * with the expected values. A second test drives the worksheet writer directly, checking the order
 * of widths and rows, references past column Z, inline text versus numeric values, and which
 * strings count as plain numbers. Parts feeds both ExpectConsistentWorkbook and Cells, which read
 * the same parsed map.
 */
#include "preparedreport.h"
#include "reportexport.h"
#include "sheetxlsx.h"
#include "xlsxsheetwriter.h"
#include "xmltree.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Every part of a zip file, parsed; a part that is no well-formed XML fails the test.
std::map<QString, XmlNode> Parts(const QString &path)
{
    // Keyed by the entry name inside the zip, such as "xl/workbook.xml"; operator[] at the parse
    // call creates the node that the parse then fills.
    std::map<QString, XmlNode> parts;
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdUnzip)) << path.toStdString();
    // goToFirstFile and goToNextFile return false once no entry remains, so an archive with no
    // entries leaves the map empty.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        // A failed parse is reported with the part name and the parser's error, but the loop goes
        // on, so one broken part does not hide the others.
        EXPECT_TRUE(XmlNode::parse(file.readAll(), parts[zip.getCurrentFileName()], &error))
            << zip.getCurrentFileName().toStdString() << ": " << error.toStdString();
    }
    return parts;
}

// A workbook a spreadsheet program opens: every relationship leads to a part that is there, every
// part but the relationships has its content type, and the bold cell format uses a bold font.
void ExpectConsistentWorkbook(std::map<QString, XmlNode> &parts)
{
    ASSERT_TRUE(parts.count(QStringLiteral("[Content_Types].xml")));
    // PartName values start with "/" while zip entry names do not, so the check below prepends the
    // slash before comparing.
    QStringList overridden;
    for (const XmlNode &type : parts[QStringLiteral("[Content_Types].xml")].children)
        if (type.name == QLatin1String("Override"))
            overridden << type.attribute(QStringLiteral("PartName"));
    for (const auto &[name, root] : parts) {
        // Relationship parts and the content types part itself are exempt; every other part needs
        // its own Override, and a Default by extension does not count here.
        if (!name.endsWith(QLatin1String(".rels")) && name != QLatin1String("[Content_Types].xml")) {
            EXPECT_TRUE(overridden.contains(QLatin1Char('/') + name)) << name.toStdString();
        }
    }

    // Each relationship file's Target is relative to its own folder: package targets resolve from
    // the root, workbook targets from "xl/", so "worksheets/sheet1.xml" must exist as
    // "xl/worksheets/sheet1.xml".
    const std::pair<QString, QString> rels[] = {{QStringLiteral("_rels/.rels"), QString()},
                                                {QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("xl/")}};
    for (const auto &[relsPart, base] : rels) {
        ASSERT_TRUE(parts.count(relsPart)) << relsPart.toStdString();
        for (const XmlNode &r : parts[relsPart].children)
            EXPECT_TRUE(parts.count(base + r.attribute(QStringLiteral("Target"))))
                << r.attribute(QStringLiteral("Target")).toStdString();
    }
    XmlNode &workbook = parts[QStringLiteral("xl/workbook.xml")];
    ASSERT_NE(workbook.child(QStringLiteral("sheets")), nullptr);
    // Only the first sheet is checked; its r:id must match a workbook relationship whose Target is
    // sheet1.xml.
    const XmlNode &sheet = workbook.child(QStringLiteral("sheets"))->children.at(0);
    bool sheetRelated = false;
    for (const XmlNode &r : parts[QStringLiteral("xl/_rels/workbook.xml.rels")].children)
        sheetRelated = sheetRelated
            || (r.attribute(QStringLiteral("Id")) == sheet.attribute(QStringLiteral("r:id"))
                && r.attribute(QStringLiteral("Target")) == QLatin1String("worksheets/sheet1.xml"));
    EXPECT_TRUE(sheetRelated);

    XmlNode &styles = parts[QStringLiteral("xl/styles.xml")];
    ASSERT_NE(styles.child(QStringLiteral("cellXfs")), nullptr);
    // The cellXfs entry at index 1 is the one the expected bold cells name with s="1"; its fontId
    // indexes the fonts list, and that font must carry a b element.
    const XmlNode &boldFormat = styles.child(QStringLiteral("cellXfs"))->children.at(1);
    const int font = boldFormat.attribute(QStringLiteral("fontId")).toInt();
    ASSERT_NE(styles.child(QStringLiteral("fonts")), nullptr);
    EXPECT_NE(styles.child(QStringLiteral("fonts"))->children.at(size_t(font)).child(QStringLiteral("b")), nullptr);
}

// The cells of sheet1: reference → (style, type, value or text).
std::map<QString, std::tuple<QString, QString, QString>> Cells(std::map<QString, XmlNode> &parts)
{
    // Keyed by the r reference such as "B2"; the tuple holds the s and t attributes and the value,
    // with an absent attribute expected as an empty string.
    std::map<QString, std::tuple<QString, QString, QString>> cells;
    XmlNode *data = parts[QStringLiteral("xl/worksheets/sheet1.xml")].child(QStringLiteral("sheetData"));
    EXPECT_NE(data, nullptr);
    if (!data)
        return cells;
    for (XmlNode &row : data->children)
        for (XmlNode &c : row.children) {
            const XmlNode *v = c.child(QStringLiteral("v"));
            XmlNode *is = c.child(QStringLiteral("is"));
            // Numbers carry their value in <v> and inline strings in <is><t>; a cell with neither
            // is recorded with empty text.
            const QString value = v ? v->text : is && is->child(QStringLiteral("t")) ? is->child(QStringLiteral("t"))->text : QString();
            cells[c.attribute(QStringLiteral("r"))] = {c.attribute(QStringLiteral("s")), c.attribute(QStringLiteral("t")), value};
        }
    return cells;
}

} // namespace

// Both exports write the same kind of workbook around their own cells.
TEST(SingleSheetWorkbook, ListAndReportExportsWriteConsistentWorkbooks)
{
    QTemporaryDir dir;
    TextSheet list;
    // The name mixes XML-special characters and runs past 31 characters, so the expected sheet
    // name (its first 31 characters) requires the writer to both escape and truncate it.
    list.sheetName = QStringLiteral("往来<对帐> & \"汇总\" 一二三四五六七八九十一二三四五六七八九十");
    // Row 0 is bold, so its cells expect style "1"; "1,234.50" in the numeric column is expected
    // as the bare number 1234.50 with no t attribute.
    list.rows = {{QStringLiteral("客户"), QStringLiteral("金额")}, {QStringLiteral("张'三 & <甲>"), QStringLiteral("1,234.50")}};
    list.numericColumns = {false, true};
    list.boldRows = {0};

    PreparedReport report;
    PreparedPage page;
    PreparedItem title;
    title.rect = QRectF(10, 10, 40, 6);
    title.text = QStringLiteral("销售明细");
    title.style.bold = true;
    // The amount copies the title's style and then clears bold, so only the title is expected with
    // style "1"; the two rectangles are expected to land in A1 and B2.
    PreparedItem amount = title;
    amount.rect = QRectF(60, 20, 40, 6);
    amount.text = QStringLiteral("390.50");
    amount.style.bold = false;
    page.items << title << amount;
    report.pages << page;

    struct Case {
        const char *name;
        std::function<bool(const QString &, QString *)> write;
        QString sheetName;
        std::map<QString, std::tuple<QString, QString, QString>> cells;
    };
    const Case cases[] = {
        {"list",
         [&](const QString &path, QString *error) { return WriteSheetXlsx(list, path, error); },
         list.sheetName.left(31),
         {{QStringLiteral("A1"), {QStringLiteral("1"), QStringLiteral("inlineStr"), QStringLiteral("客户")}},
          {QStringLiteral("B1"), {QStringLiteral("1"), QStringLiteral("inlineStr"), QStringLiteral("金额")}},
          {QStringLiteral("A2"), {QString(), QStringLiteral("inlineStr"), QStringLiteral("张'三 & <甲>")}},
          {QStringLiteral("B2"), {QString(), QString(), QStringLiteral("1234.50")}}}},
        {"report",
         [&](const QString &path, QString *error) { return ReportExport::toXlsx(report, path, error); },
         QStringLiteral("报表"),
         {{QStringLiteral("A1"), {QStringLiteral("1"), QStringLiteral("inlineStr"), QStringLiteral("销售明细")}},
          {QStringLiteral("B2"), {QString(), QString(), QStringLiteral("390.50")}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
        QString error;
        // An ASSERT here ends the whole test at the first writer that fails, skipping the other
        // case.
        ASSERT_TRUE(c.write(path, &error)) << error.toStdString();
        auto parts = Parts(path);
        ExpectConsistentWorkbook(parts);
        EXPECT_EQ(parts[QStringLiteral("xl/workbook.xml")].child(QStringLiteral("sheets"))->children.at(0).attribute(QStringLiteral("name")),
                  c.sheetName);
        EXPECT_EQ(Cells(parts), c.cells);

        // A file in a missing folder fails, naming the file.
        const QString missing = dir.filePath(QStringLiteral("无此目录/") + QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
        // The second write targets a subfolder that does not exist; it must fail and overwrite
        // error with a message naming the full path.
        EXPECT_FALSE(c.write(missing, &error));
        EXPECT_EQ(error, QStringLiteral("无法创建文件 %1").arg(missing));
    }
}

// Widths come before the rows, rows keep their numbers across gaps, columns past Z get two
// letters, and a sheet without rows still has its (empty) cell data.
TEST(SingleSheetWorkbook, WorksheetWriterPlacesColumnsRowsAndCells)
{
    Xlsx::WorksheetWriter sheet;
    // Column indices are zero-based: index 27 becomes min="28" and cell letters AB, and width
    // 12.25 is expected written as "12.3".
    sheet.setColumnWidth(0, 12.25);
    sheet.setColumnWidth(27, 4);
    // startRow(0) is row "1" and startRow(4) is row "5"; the skipped rows are not written, yet the
    // second row keeps its real number.
    sheet.startRow(0);
    // With both flags clear the cell is inline text whose leading and trailing spaces survive;
    // with both set, as below, it becomes a <v> value with style 1.
    sheet.addCell(0, QStringLiteral("  前后空格  "), false, false);
    sheet.startRow(4);
    sheet.addCell(27, QStringLiteral("-12.5"), true, true);
    XmlNode root;
    ASSERT_TRUE(XmlNode::parse(sheet.finish(), root));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, QStringLiteral("cols"));
    ASSERT_EQ(root.children[0].children.size(), 2u);
    EXPECT_EQ(root.children[0].children[1].attribute(QStringLiteral("min")), QStringLiteral("28"));
    EXPECT_EQ(root.children[0].children[0].attribute(QStringLiteral("width")), QStringLiteral("12.3"));
    const XmlNode &data = root.children[1];
    ASSERT_EQ(data.children.size(), 2u);
    EXPECT_EQ(data.children[1].attribute(QStringLiteral("r")), QStringLiteral("5"));
    const XmlNode &number = data.children[1].children.at(0);
    EXPECT_EQ(number.attribute(QStringLiteral("r")), QStringLiteral("AB5"));
    EXPECT_EQ(number.attribute(QStringLiteral("s")), QStringLiteral("1"));
    ASSERT_NE(number.child(QStringLiteral("v")), nullptr);
    EXPECT_EQ(number.child(QStringLiteral("v"))->text, QStringLiteral("-12.5"));
    const XmlNode &text = data.children[0].children.at(0);
    ASSERT_NE(text.child(QStringLiteral("is")), nullptr);
    EXPECT_EQ(text.child(QStringLiteral("is"))->child(QStringLiteral("t"))->text, QStringLiteral("  前后空格  "));

    // A writer with no widths and no rows yields only an empty sheetData, with no cols element.
    Xlsx::WorksheetWriter empty;
    ASSERT_TRUE(XmlNode::parse(empty.finish(), root));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, QStringLiteral("sheetData"));

    for (const char *plain : {"0", "-12", "390.50"})
        EXPECT_TRUE(Xlsx::isPlainNumber(QString::fromLatin1(plain))) << plain;
    // By these cases, a plain number is an optional minus followed by digits, with an optional
    // fraction that has digits on both sides; thousands separators, exponents, spaces, a doubled
    // sign and the empty string are all rejected.
    for (const char *other : {"", "1,234", "1.", ".5", "1e5", " 1", "12 件", "--1"})
        EXPECT_FALSE(Xlsx::isPlainNumber(QString::fromLatin1(other))) << other;
}
