/*
 * Builds a minimal one-sheet .xlsx. WorksheetWriter streams the worksheet XML through a
 * QXmlStreamWriter into its own buffer. Three flags track whether cols, sheetData and a row are
 * open, so each is closed before the next begins. writeSingleSheetWorkbook packs that XML with
 * fixed content-types, relationship and styles parts and a workbook part naming the sheet, then
 * saves them through savePackage. The fixed parts refer to each other by part name and
 * relationship id, so a renamed part must be changed in all of them together.
 */
#include "xlsxsheetwriter.h"

#include "xlsxpackage.h"
#include "xlsxreferences.h"

#include <QRegularExpression>

namespace Xlsx {

namespace {

const QString SpreadsheetNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// The defaults cover every .rels and .xml part. The overrides give the workbook, the one worksheet
// and the styles their own types and must match the part names in writeSingleSheetWorkbook.
const char *ContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

const char *RootRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

// rId1 is the id the sheet element in WorkbookXml names; rId2 ties in the styles part.
const char *WorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";

// Cell format 1 is the bold one.
const char *Styles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"宋体\"/></font><font><b/><sz val=\"11\"/><name val=\"宋体\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
    "</styleSheet>";

QByteArray WorkbookXml(const QString &sheetName)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // The second argument writes standalone="yes" in the declaration.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("workbook"));
    // QXmlStreamWriter attaches namespace declarations to the element just opened, so they follow
    // writeStartElement here.
    xml.writeDefaultNamespace(SpreadsheetNs);
    xml.writeNamespace(RelationshipsNs, QStringLiteral("r"));
    xml.writeStartElement(QStringLiteral("sheets"));
    xml.writeStartElement(QStringLiteral("sheet"));
    // A longer name is cut rather than refused.
    xml.writeAttribute(QStringLiteral("name"), sheetName.left(31));
    xml.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    // r:id links this sheet to the rId1 relationship in WorkbookRels.
    xml.writeAttribute(RelationshipsNs, QStringLiteral("id"), QStringLiteral("rId1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

bool isPlainNumber(const QString &text)
{
    // Accepts an optional minus, digits and an optional fraction with digits on both sides. "-12"
    // and "390.50" match; ".5", "1.", "+1" and "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch();
}

// m_xml can take &m_out here because m_out is declared before m_xml and so is built first.
WorksheetWriter::WorksheetWriter()
    : m_xml(&m_out)
{
    m_xml.writeStartDocument(QStringLiteral("1.0"), true);
    m_xml.writeStartElement(QStringLiteral("worksheet"));
    m_xml.writeDefaultNamespace(SpreadsheetNs);
}

void WorksheetWriter::setColumnWidth(int column, double width)
{
    // The first width opens cols and later ones add to it. All widths must come before the first
    // startRow, because openSheetData closes this one cols element.
    if (!m_inColumns) {
        m_xml.writeStartElement(QStringLiteral("cols"));
        m_inColumns = true;
    }
    m_xml.writeStartElement(QStringLiteral("col"));
    // Columns are 0-based here and 1-based in the file, one col element per column: column 0 gives
    // min="1" max="1".
    m_xml.writeAttribute(QStringLiteral("min"), QString::number(column + 1));
    m_xml.writeAttribute(QStringLiteral("max"), QString::number(column + 1));
    // One decimal is kept: 12.34 is written as "12.3".
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(width, 'f', 1));
    m_xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
    m_xml.writeEndElement();
}

void WorksheetWriter::openSheetData()
{
    // Idempotent, so startRow and finish can both call it.
    if (m_inSheetData)
        return;
    if (m_inColumns) {
        m_xml.writeEndElement();
        m_inColumns = false;
    }
    m_xml.writeStartElement(QStringLiteral("sheetData"));
    m_inSheetData = true;
}

void WorksheetWriter::startRow(int row)
{
    openSheetData();
    // Each new row closes the previous one. Rows must be started in ascending order, since nothing
    // sorts them.
    if (m_inRow)
        m_xml.writeEndElement();
    m_xml.writeStartElement(QStringLiteral("row"));
    m_xml.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
    m_inRow = true;
    m_row = row;
}

void WorksheetWriter::addCell(int column, const QString &text, bool asNumber, bool bold)
{
    m_xml.writeStartElement(QStringLiteral("c"));
    // The reference is built 1-based from 0-based indices: column 2 of row 0 gives "C1".
    m_xml.writeAttribute(QStringLiteral("r"), columnName(column + 1) + QString::number(m_row + 1));
    if (bold)
        m_xml.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
    if (asNumber) {
        // A number is stored as the bare value without a t attribute, so text must already be a
        // plain number (see isPlainNumber).
        m_xml.writeTextElement(QStringLiteral("v"), text);
    } else {
        // Inline strings keep the text in the sheet itself, so the package needs no shared-strings
        // part.
        m_xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        m_xml.writeStartElement(QStringLiteral("is"));
        m_xml.writeStartElement(QStringLiteral("t"));
        // preserve keeps leading and trailing blanks of the text.
        m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        m_xml.writeCharacters(text);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

QByteArray WorksheetWriter::finish()
{
    // Opens sheetData even when no row was written, and closes cols if still open, so a sheet
    // without rows is still complete.
    openSheetData();
    if (m_inRow)
        m_xml.writeEndElement();
    m_inRow = false;
    // These two calls close sheetData and then worksheet.
    m_xml.writeEndElement();
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    return m_out;
}

bool writeSingleSheetWorkbook(const QString &path, const QString &sheetName, const QByteArray &sheetXml, QString *error)
{
    // The part names here must match the overrides in ContentTypes and the targets in RootRels and
    // WorkbookRels; sheetXml goes in as given.
    Package package;
    package.entries = {
        {QStringLiteral("[Content_Types].xml"), QByteArray(ContentTypes)},
        {QStringLiteral("_rels/.rels"), QByteArray(RootRels)},
        {QStringLiteral("xl/workbook.xml"), WorkbookXml(sheetName)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(WorkbookRels)},
        {QStringLiteral("xl/styles.xml"), QByteArray(Styles)},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml},
    };
    return savePackage(package, path, error);
}

} // namespace Xlsx
