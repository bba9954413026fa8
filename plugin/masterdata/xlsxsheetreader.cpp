#include "sheetreader.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace {

bool ReadEntry(QuaZip &zip, const QString &name, QByteArray &data)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    file.close();
    return true;
}

// The text of an element with rich-text runs: every <t> below it.
QString ElementText(QXmlStreamReader &xml)
{
    QString text;
    const QStringView end = xml.name();
    const QString endName = end.toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isStartElement() && (xml.name() == QLatin1String("rPh")))
            xml.skipCurrentElement();  // phonetic hints are not part of the text
        else if (xml.isEndElement() && xml.name() == endName)
            break;
    }
    return text;
}

QStringList SharedStrings(const QByteArray &data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << ElementText(xml);
    }
    return strings;
}

// The style indexes whose number format shows a date.
QSet<int> DateStyles(const QByteArray &data)
{
    static const QRegularExpression dateCode(QStringLiteral("[dy]|m+[^\\]]*[dy]|[dy][^\\]]*m"),
                                             QRegularExpression::CaseInsensitiveOption);
    QSet<int> customDates;
    QSet<int> styles;
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    int index = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            QString code = xml.attributes().value(QLatin1String("formatCode")).toString();
            code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
            if (dateCode.match(code).hasMatch())
                customDates << xml.attributes().value(QLatin1String("numFmtId")).toInt();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || customDates.contains(id))
                styles << index;
            ++index;
        }
    }
    return styles;
}

// "BC12" → column 54 (0-based), row 11 (0-based); false when malformed.
bool CellReference(QStringView ref, int &row, int &column)
{
    int c = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

QVariant NumberValue(const QString &text, bool date)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        return text;
    if (date) {
        // Serial days since 1899-12-30 (the 1900 system as spreadsheets count it).
        const qint64 ms = qRound64(d * 86400000.0);
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
    }
    if (d == double(qint64(d)) && qAbs(d) < 1e15)
        return qint64(d);
    return d;
}

// The worksheet that the workbook lists first.
QString FirstSheetPath(QuaZip &zip)
{
    QByteArray workbook;
    QByteArray rels;
    if (!ReadEntry(zip, QStringLiteral("xl/workbook.xml"), workbook))
        return {};
    QString relId;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd() && relId.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    relId = a.value().toString();
    }
    if (relId.isEmpty() || !ReadEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels))
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QLatin1String("Id")) == relId) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

bool ReadXlsxSheet(const QString &path, SheetTable &out, QString *error)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        if (error)
            *error = QStringLiteral("不是可读的 Excel 文件");
        return false;
    }
    QByteArray data;
    QStringList strings;
    if (ReadEntry(zip, QStringLiteral("xl/sharedStrings.xml"), data))
        strings = SharedStrings(data);
    QSet<int> dateStyles;
    if (ReadEntry(zip, QStringLiteral("xl/styles.xml"), data))
        dateStyles = DateStyles(data);
    const QString sheet = FirstSheetPath(zip);
    if (sheet.isEmpty() || !ReadEntry(zip, sheet, data)) {
        if (error)
            *error = QStringLiteral("Excel 文件中没有工作表");
        return false;
    }
    QXmlStreamReader xml(data);
    int rowIndex = -1;
    int columnIndex = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            rowIndex = r > 0 ? r - 1 : rowIndex + 1;
            columnIndex = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        int r = rowIndex;
        int c = columnIndex + 1;
        CellReference(attributes.value(QLatin1String("r")), r, c);
        rowIndex = qMax(r, 0);
        columnIndex = c;
        const QString type = attributes.value(QLatin1String("t")).toString();
        const bool date = dateStyles.contains(attributes.value(QLatin1String("s")).toInt());
        QVariant value;
        if (type == QLatin1String("inlineStr")) {
            value = ElementText(xml);
        } else {
            QString v;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                    v = xml.readElementText();
                else if (xml.isStartElement())
                    xml.skipCurrentElement();
                else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
            }
            if (v.isEmpty())
                value = QVariant();
            else if (type == QLatin1String("s"))
                value = strings.value(v.toInt());
            else if (type == QLatin1String("str") || type == QLatin1String("e"))
                value = v;
            else if (type == QLatin1String("b"))
                value = qint64(v.toInt());
            else
                value = NumberValue(v, date);
        }
        if (out.rows.size() <= rowIndex)
            out.rows.resize(rowIndex + 1);
        QVector<QVariant> &row = out.rows[rowIndex];
        if (row.size() <= columnIndex)
            row.resize(columnIndex + 1);
        row[columnIndex] = value;
    }
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return false;
    }
    return true;
}
