#include "reportexport.h"

#include "preparedreport.h"

#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <algorithm>
#include <quazip.h>
#include <quazipfile.h>

namespace ReportExport {

namespace {

// Positions closer than this (millimetres) share a row or column of the sheet.
constexpr double Snap = 1.5;

struct Cell {
    QString text;
    bool bold = false;
};

QVector<double> clusters(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    QVector<double> out;
    for (double v : values)
        if (out.isEmpty() || v - out.last() > Snap)
            out << v;
    return out;
}

int indexOf(const QVector<double> &starts, double v)
{
    int best = 0;
    for (int i = 0; i < starts.size(); ++i)
        if (starts[i] <= v + Snap)
            best = i;
    return best;
}

QString columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

bool writeEntry(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const bool ok = file.write(data) == data.size();
    file.close();
    return ok && file.getZipError() == 0;
}

QByteArray sheetXml(const QMap<int, QMap<int, Cell>> &rows, const QVector<double> &columns, double width)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    if (!columns.isEmpty()) {
        xml.writeStartElement(QStringLiteral("cols"));
        for (int c = 0; c < columns.size(); ++c) {
            const double right = c + 1 < columns.size() ? columns[c + 1] : width;
            xml.writeStartElement(QStringLiteral("col"));
            xml.writeAttribute(QStringLiteral("min"), QString::number(c + 1));
            xml.writeAttribute(QStringLiteral("max"), QString::number(c + 1));
            xml.writeAttribute(QStringLiteral("width"), QString::number(qMax(2.0, (right - columns[c]) / 2.0), 'f', 1));
            xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("sheetData"));
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(row.key() + 1));
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), columnName(cell.key()) + QString::number(row.key() + 1));
            if (cell->bold)
                xml.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
            if (number.match(cell->text).hasMatch()) {
                xml.writeTextElement(QStringLiteral("v"), cell->text);
            } else {
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                xml.writeStartElement(QStringLiteral("is"));
                xml.writeStartElement(QStringLiteral("t"));
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                xml.writeCharacters(cell->text);
                xml.writeEndElement();
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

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

const char *Workbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"报表\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

const char *WorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";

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

} // namespace

bool toXlsx(const PreparedReport &report, const QString &path, QString *error)
{
    QVector<double> lefts;
    double width = 0;
    for (const PreparedPage &page : report.pages) {
        width = qMax(width, page.size.width());
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Text && !item.text.trimmed().isEmpty())
                lefts << item.rect.left();
    }
    const QVector<double> columns = clusters(lefts);
    QMap<int, QMap<int, Cell>> rows;
    int rowBase = 0;
    for (const PreparedPage &page : report.pages) {
        QVector<double> tops;
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Text && !item.text.trimmed().isEmpty())
                tops << item.rect.top();
        const QVector<double> pageRows = clusters(tops);
        for (const PreparedItem &item : page.items) {
            if (item.kind != PreparedItem::Text || item.text.trimmed().isEmpty())
                continue;
            Cell &cell = rows[rowBase + indexOf(pageRows, item.rect.top())][indexOf(columns, item.rect.left())];
            const QString text = item.text.simplified();
            cell.text = cell.text.isEmpty() ? text : cell.text + QLatin1Char(' ') + text;
            cell.bold = cell.bold || item.style.bold;
        }
        rowBase += int(pageRows.size());
    }

    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) {
        if (error)
            *error = QStringLiteral("无法创建文件 %1").arg(path);
        return false;
    }
    const bool ok = writeEntry(zip, QStringLiteral("[Content_Types].xml"), ContentTypes)
        && writeEntry(zip, QStringLiteral("_rels/.rels"), RootRels)
        && writeEntry(zip, QStringLiteral("xl/workbook.xml"), QByteArray(Workbook))
        && writeEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels)
        && writeEntry(zip, QStringLiteral("xl/styles.xml"), QByteArray(Styles))
        && writeEntry(zip, QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(rows, columns, width));
    zip.close();
    if (!ok || zip.getZipError() != 0) {
        if (error)
            *error = QStringLiteral("写入文件 %1 失败").arg(path);
        return false;
    }
    return true;
}

} // namespace ReportExport
