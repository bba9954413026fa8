/*
 * Checks three limits of the xlsx reading code: relationship targets must resolve inside the
 * package, a part's expanded size is capped while it is read, and XML nesting depth is capped.
 * WriteZip and Rels build small packages on disk from the Workbook and Sheet parts, so each test
 * decides exactly which paths and sizes the reader meets. Targets are checked directly through
 * Xlsx::resolveTarget and end to end through TemplateExport::write, whose failure must also leave
 * no output file behind.
 */
#include "templateexport.h"
#include "xlsxpackage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Writes each name/data pair as one zip entry, in the given order. A failed ASSERT here returns
// only from this helper, so the calling test goes on and fails later when it reads the package.
void WriteZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &parts)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto &[name, data] : parts) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(data);
        file.close();
    }
    zip.close();
}

// A one-sheet workbook whose sheet is reached through relationship rId1 and whose defined name
// points at A1, where Sheet keeps the bracketed placeholder that setValue fills.
const QByteArray Workbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"单据\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
    "<definedNames><definedName name=\"单号\">单据!$A$1</definedName></definedNames></workbook>";
const QByteArray Sheet =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>[单号]</t></is></c></row></sheetData></worksheet>";

// Builds the workbook's relationship part with rId1 pointing at the given target, so each package
// can place the sheet anywhere, including above its root.
QByteArray Rels(const QByteArray &target)
{
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"" + target + "\"/></Relationships>";
}

} // namespace

// A relationship that climbs above the package's root is refused (it emptied the path list and
// removed from it once more); a target inside the package still resolves.
TEST(TemplateBounds, TargetsAboveThePackageRootAreRefused)
{
    // The target is resolved against the folder of the referring part: xl/worksheets plus ".."
    // gives xl, then drawings/drawing1.xml is appended.
    EXPECT_EQ(Xlsx::resolveTarget(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("../drawings/drawing1.xml")),
              QStringLiteral("xl/drawings/drawing1.xml"));
    // From xl/workbook.xml the base is xl: in "../../sheet1.xml" the first ".." reaches the root
    // and the second would go above it; "worksheets/../../../x.xml" goes xl/worksheets, xl, root,
    // then above.
    for (const char *target : {"../../sheet1.xml", "../../../../etc/passwd", "worksheets/../../../x.xml"})
        EXPECT_THROW(Xlsx::resolveTarget(QStringLiteral("xl/workbook.xml"), QString::fromLatin1(target)), Xlsx::Error) << target;

    QTemporaryDir dir;
    TemplateExport data;
    data.setValue(QStringLiteral("单号"), QStringLiteral("XS-1"));
    QString error;
    const QString escaping = dir.filePath(QStringLiteral("escaping.xlsx"));
    // The relationship climbs three levels from xl, so write must fail before it produces
    // anything.
    WriteZip(escaping, {{QStringLiteral("xl/workbook.xml"), Workbook},
                        {QStringLiteral("xl/_rels/workbook.xml.rels"), Rels("../../../sheet1.xml")},
                        {QStringLiteral("sheet1.xml"), Sheet}});
    EXPECT_FALSE(data.write(escaping, dir.filePath(QStringLiteral("a.xlsx")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("指向工作簿之外"))) << error.toStdString();
    // A refused template must not leave a partial output file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.xlsx"))));

    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    // A ".." that stays inside the package is normalised away, resolving to
    // xl/worksheets/sheet1.xml, where this package stores the sheet.
    WriteZip(good, {{QStringLiteral("xl/workbook.xml"), Workbook},
                    {QStringLiteral("xl/_rels/workbook.xml.rels"), Rels("worksheets/../worksheets/sheet1.xml")},
                    {QStringLiteral("xl/worksheets/sheet1.xml"), Sheet}});
    EXPECT_TRUE(data.write(good, dir.filePath(QStringLiteral("b.xlsx")), &error)) << error.toStdString();
}

// What a part expands to is held to a limit while it is read: a small zip of a large part is
// refused with the part named instead of being expanded whole.
TEST(TemplateBounds, PartsExpandingBeyondTheLimitAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.xlsx"));
    // Three MiB of zero bytes compress to a few KiB, so the zip on disk stays small while its part
    // is large.
    WriteZip(path, {{QStringLiteral("xl/workbook.xml"), Workbook},
                    {QStringLiteral("xl/media/filler.bin"), QByteArray(3 * 1024 * 1024, '\0')}});
    ASSERT_LT(QFile(path).size(), 64 * 1024);
    try {
        // With a 2 MiB limit the 3 MiB part has to be refused while it is being expanded.
        Xlsx::readPackage(path, 2 * 1024 * 1024);
        ADD_FAILURE() << "read whole";
    } catch (const Xlsx::Error &e) {
        EXPECT_TRUE(e.reason.contains(QStringLiteral("xl/media/filler.bin"))) << e.reason.toStdString();
        EXPECT_TRUE(e.reason.contains(QStringLiteral("过大"))) << e.reason.toStdString();
    }
    // With a 4 MiB limit the same package reads fully and yields both entries.
    EXPECT_EQ(Xlsx::readPackage(path, 4 * 1024 * 1024).entries.size(), 2u);
}

// Nesting deeper than any workbook does is refused rather than recursed through.
TEST(TemplateBounds, DeeplyNestedPartsAreRefused)
{
    // 100000 opening tags and no closing ones, far deeper than any workbook, so a parser that
    // recursed per level could exhaust the stack.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    XmlNode root;
    QString error;
    EXPECT_FALSE(XmlNode::parse(deep, root, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("嵌套"))) << error.toStdString();
}
