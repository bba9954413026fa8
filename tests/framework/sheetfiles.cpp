/*
 * Writes small spreadsheet packages and text files for the import tests. WriteXlsx turns rows of
 * QVariant cells into a worksheet and a shared-string table, then zips them with a fixed workbook,
 * relationships and styles. WriteXlsxSheetData wraps raw row XML in a one-sheet workbook. WriteCsv
 * encodes lines with CRLF endings. Each writer creates its archive or file anew at the given path,
 * and a failed open records a gtest failure that returns only from the helper it happens in.
 */
#include "sheetfiles.h"

#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Adds one member named name to an open archive. A failed open returns from Entry only, so the
// caller still goes on to the next member.
void Entry(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    file.write(data);
    file.close();
}

// Uses bijective base 26: c is made one-based, each step takes a letter from (c-1)%26 and then
// divides. Example: c=27 becomes 28, giving B, then 27/26=1 gives A, so AB. c=25 gives Z.
QString ColumnName(int c)
{
    QString name;
    for (++c; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

} // namespace

// The worksheet is built first because the shared-string table is complete only after every string
// cell has been seen. Null cells are skipped without shifting later cells, since each cell carries
// its own reference.
void WriteXlsx(const QString &path, const QList<QVariantList> &rows)
{
    QStringList strings;
    QByteArray sheet;
    QXmlStreamWriter xml(&sheet);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    xml.writeStartElement(QStringLiteral("sheetData"));
    for (int r = 0; r < rows.size(); ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant v = rows[r][c];
            if (v.isNull())
                continue;
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), ColumnName(c) + QString::number(r + 1));
            // A string gets its index in order of first appearance, and a repeat reuses that
            // index. Example: the second distinct string is written as v 1.
            if (v.typeId() == QMetaType::QString) {
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                if (!strings.contains(v.toString()))
                    strings << v.toString();
                xml.writeTextElement(QStringLiteral("v"), QString::number(strings.indexOf(v.toString())));
            } else if (v.typeId() == QMetaType::QDate) {
                xml.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
                xml.writeTextElement(QStringLiteral("v"), QString::number(QDate(1899, 12, 30).daysTo(v.toDate())));
            } else {
                xml.writeTextElement(QStringLiteral("v"), v.toString());
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    QByteArray shared;
    QXmlStreamWriter sx(&shared);
    sx.writeStartDocument();
    sx.writeStartElement(QStringLiteral("sst"));
    sx.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    for (const QString &s : strings) {
        sx.writeStartElement(QStringLiteral("si"));
        sx.writeTextElement(QStringLiteral("t"), s);
        sx.writeEndElement();
    }
    sx.writeEndElement();
    sx.writeEndDocument();

    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    Entry(zip, QStringLiteral("[Content_Types].xml"),
          "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    Entry(zip, QStringLiteral("xl/workbook.xml"),
          "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
          "<sheet name=\"资料\" sheetId=\"1\" r:id=\"rId3\"/><sheet name=\"其他\" sheetId=\"2\" r:id=\"rId4\"/></sheets></workbook>");
    // rId3 targets sheet2.xml, the reverse of the sheets' order in workbook.xml. A reader
    // therefore reaches the generated rows only by following the first sheet element's r:id.
    Entry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
          "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId4\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/>"
          "<Relationship Id=\"rId3\" Type=\"worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>");
    // The first sheet of the workbook is stored as sheet2.xml; sheet1.xml is the second one.
    Entry(zip, QStringLiteral("xl/worksheets/sheet2.xml"), sheet);
    // Holds a single inline string, so reading this sheet by mistake shows up as a wrong first
    // cell.
    Entry(zip, QStringLiteral("xl/worksheets/sheet1.xml"),
          "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>错表</t></is></c></row></sheetData></worksheet>");
    Entry(zip, QStringLiteral("xl/sharedStrings.xml"), shared);
    Entry(zip, QStringLiteral("xl/styles.xml"),
          "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/></numFmts>"
          "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>");
    zip.close();
}

// sheetData is spliced in unescaped, so crafted or out-of-range references reach the reader
// exactly as given. No shared strings or styles are written.
void WriteXlsxSheetData(const QString &path, const QByteArray &sheetData)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    Entry(zip, QStringLiteral("xl/workbook.xml"),
          "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
          "<sheet name=\"资料\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    Entry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
          "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    Entry(zip, QStringLiteral("xl/worksheets/sheet1.xml"),
          "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<sheetData>" + sheetData + "</sheetData></worksheet>");
    zip.close();
}

// Every line, the last included, ends in CRLF. The mark, when asked for, is the UTF-8 byte-order
// mark placed before the encoded text.
void WriteCsv(const QString &path, const QStringList &lines, const char *encoding, bool bom)
{
    QStringEncoder encoder(encoding);
    QByteArray data = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    data += encoder.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}
