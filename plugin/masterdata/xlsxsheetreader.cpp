/*
 * Turns an .xlsx package into a SheetTable. ReadPackage opens the zip from a file or from bytes,
 * reads the shared strings, the styles and the first listed worksheet, each through ReadAtMost,
 * and hands their texts to ReadXlsxSheetParts. That function streams the sheet XML and places each
 * cell by its reference or, lacking one, just after the previous cell. It converts values with the
 * shared-string list and the set of date styles, and a refused or malformed sheet leaves out empty
 * with a message in error.
 */
#include "sheetreader.h"

#include "boundedread.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Finds the entry case-insensitively; success then depends on ReadAtMost with the
// MaxPackagePartBytes limit, and the entry is closed either way.
bool ReadEntry(QuaZip &zip, const QString &name, QByteArray &data)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool whole = ReadAtMost(file, MaxPackagePartBytes, data);
    file.close();
    return whole;
}

// The text of an element with rich-text runs: every <t> below it.
QString ElementText(QXmlStreamReader &xml)
{
    QString text;
    // The name is copied into a QString because the view from name() belongs to the current token
    // and changes on readNext; reading stops at the matching end tag.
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

// The list position is the index a cell of type s holds in its <v>; each <si>, plain or made of
// runs, gives one entry.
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
    // Case-insensitive, and with its first alternative any d or y left in a code makes it a date:
    // yyyy-mm-dd matches, 0.00 does not.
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
            // Quoted literals and bracketed sections are dropped first, so [h]:mm becomes :mm and
            // "day" #,##0 becomes #,##0, neither of them a date.
            code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
            if (dateCode.match(code).hasMatch())
                customDates << xml.attributes().value(QLatin1String("numFmtId")).toInt();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            // The built-in ids 14–22 and 45–47 count as date formats alongside the custom ones.
            if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || customDates.contains(id))
                styles << index;
            ++index;
        }
    }
    return styles;
}

// Spreadsheet letters for a 0-based column in bijective base 26: 0 → A, 25 → Z, 26 → AA, 53 → BB.
QString ColumnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// "BC12" → column 54 (0-based), row 11 (0-based): one to three letters A–Z and a row number, both
// within the sheet's limits; false otherwise.
bool CellReference(QStringView ref, int &row, int &column)
{
    int c = 0;
    qsizetype i = 0;
    for (; i < ref.size() && i < 4; ++i) {
        const char16_t ch = QChar(ref[i]).toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            break;
        c = c * 26 + (ch - u'A' + 1);
    }
    // Three letters reach 18278 (ZZZ), so the column limit is still tested: XFD gives 16384 and
    // passes, XFE gives 16385 and is refused.
    if (i == 0 || i > 3 || c > SheetMaxColumns)
        return false;
    int r = 0;
    const qsizetype digits = ref.size() - i;
    if (digits < 1 || digits > 7)
        return false;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9')
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
    }
    if (r < 1 || r > SheetMaxRows)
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
    // Serial days since 1899-12-30 (the 1900 system as spreadsheets count it), up to the year 9999.
    if (date && d > -693594 && d < 2958466) {
        // The fraction is the time of day: 1.5 is noon of the day after the epoch, rounded to the
        // millisecond.
        const qint64 ms = qRound64(d * 86400000.0);
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
    }
    // Outside dates, whole values below 1e15 in magnitude come back as qint64 (3.0 → 3), others as
    // double.
    if (qAbs(d) < 1e15 && d == double(qint64(d)))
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
    // Only the first <sheet> is taken; its relationship id is matched by local name, so a prefixed
    // attribute such as r:id is found.
    while (!xml.atEnd() && relId.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    relId = a.value().toString();
    }
    // Without an id or the relationships part, the usual path of the first worksheet is tried.
    if (relId.isEmpty() || !ReadEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels))
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QLatin1String("Id")) == relId) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            // A Target starting with / is relative to the package root, otherwise to xl/:
            // worksheets/sheet2.xml becomes xl/worksheets/sheet2.xml.
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

namespace {

bool Fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

bool ReadPackage(QuaZip &zip, SheetTable &out, QString *error)
{
    if (!zip.open(QuaZip::mdUnzip))
        return Fail(error, QStringLiteral("不是可读的 Excel 文件"));
    QByteArray strings;
    QByteArray styles;
    // setCurrentFile tests whether the part exists: a missing shared-strings or styles part leaves
    // its text empty, while one that is present but unreadable fails the whole read.
    if (zip.setCurrentFile(QStringLiteral("xl/sharedStrings.xml"), QuaZip::csInsensitive)
        && !ReadEntry(zip, QStringLiteral("xl/sharedStrings.xml"), strings))
        return Fail(error, QStringLiteral("Excel 文件中的共享文本过大或无法读取"));
    if (zip.setCurrentFile(QStringLiteral("xl/styles.xml"), QuaZip::csInsensitive)
        && !ReadEntry(zip, QStringLiteral("xl/styles.xml"), styles))
        return Fail(error, QStringLiteral("Excel 文件中的样式过大或无法读取"));
    const QString sheet = FirstSheetPath(zip);
    QByteArray data;
    if (sheet.isEmpty() || !zip.setCurrentFile(sheet, QuaZip::csInsensitive))
        return Fail(error, QStringLiteral("Excel 文件中没有工作表"));
    if (!ReadEntry(zip, sheet, data))
        return Fail(error, QStringLiteral("Excel 文件中的工作表过大或无法读取"));
    return ReadXlsxSheetParts(data, strings, styles, out, error);
}

} // namespace

bool ReadXlsxSheet(const QString &path, SheetTable &out, QString *error)
{
    QuaZip zip(path);
    return ReadPackage(zip, out, error);
}

bool ReadXlsxSheetData(const QByteArray &bytes, SheetTable &out, QString *error)
{
    // QBuffer needs a modifiable QByteArray, so the const bytes are copied; the copy lives until
    // the read in this call is over.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    return ReadPackage(zip, out, error);
}

bool ReadXlsxSheetParts(const QByteArray &data, const QByteArray &sharedStrings, const QByteArray &styles,
                        SheetTable &out, QString *error)
{
    const QStringList strings = SharedStrings(sharedStrings);
    const QSet<int> dateStyles = DateStyles(styles);
    out.rows.clear();
    // Every refusal clears the rows already placed, so out is never left holding part of a sheet.
    const auto beyond = [&](const QString &what) {
        out.rows.clear();
        return Fail(error, QStringLiteral("Excel 文件中的%1 超出工作表的范围(最多 %2 行、%3 列、%4 个单元格),文件不能导入")
                               .arg(what)
                               .arg(SheetMaxRows)
                               .arg(SheetMaxColumns)
                               .arg(SheetMaxCells));
    };
    qint64 cells = 0;  // rows and cells held, the empty ones in front of a far cell too
    QXmlStreamReader xml(data);
    // rowIndex and columnIndex are the last placed position; a <row> or <c> without r continues
    // from them, and the first unnumbered row becomes row 0.
    int rowIndex = -1;
    int columnIndex = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            if (r.isEmpty()) {
                ++rowIndex;
            } else {
                bool ok = false;
                const int number = r.toInt(&ok);
                if (!ok || number < 1 || number > SheetMaxRows)
                    return beyond(QStringLiteral("行 ") + r.toString());
                rowIndex = number - 1;
            }
            // Reached only by counting unnumbered rows, which can pass the last permitted row.
            if (rowIndex >= SheetMaxRows)
                return beyond(QStringLiteral("行 ") + QString::number(qint64(rowIndex) + 1));
            // Cells of each row start again at column 0 unless they give a reference; a cell
            // before any <row> goes into row 0.
            columnIndex = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView ref = attributes.value(QLatin1String("r"));
        int r = qMax(rowIndex, 0);
        int c = columnIndex + 1;
        if (!ref.isEmpty() && !CellReference(ref, r, c))
            return beyond(QStringLiteral("单元格 ") + ref.toString());
        // Needed for cells without a reference: after column XFD the next implicit column would be
        // 16384.
        if (c >= SheetMaxColumns)
            return beyond(QStringLiteral("单元格 ") + ColumnName(c) + QString::number(r + 1));
        rowIndex = r;
        columnIndex = c;
        const QString type = attributes.value(QLatin1String("t")).toString();
        // A missing or non-numeric s reads as 0, so style 0 decides whether such a cell is a date.
        const bool date = dateStyles.contains(attributes.value(QLatin1String("s")).toInt());
        QVariant value;
        if (type == QLatin1String("inlineStr")) {
            // Every <t> under the cell is joined; ElementText stops at the cell's own end tag.
            value = ElementText(xml);
        } else {
            QString v;
            while (!xml.atEnd()) {
                xml.readNext();
                // Only <v> is kept; other children, such as a formula, are skipped whole.
                if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                    v = xml.readElementText();
                else if (xml.isStartElement())
                    xml.skipCurrentElement();
                else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
            }
            // Empty v gives null; s gives the shared string at that index (an empty string past
            // the list's end); str and e give the text itself; b gives 0 or 1; anything else goes
            // through NumberValue.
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
        // grow counts one for each new row and one for each new cell in the target row, the empty
        // ones before it included: a first cell at C3 adds 3 rows and 3 cells, 6 in all.
        const qint64 grow = qMax<qint64>(0, rowIndex + 1 - out.rows.size())
            + qMax<qint64>(0, columnIndex + 1 - (rowIndex < out.rows.size() ? out.rows[rowIndex].size() : 0));
        if (cells + grow > SheetMaxCells)
            return beyond(QStringLiteral("单元格 ") + ColumnName(columnIndex) + QString::number(rowIndex + 1));
        cells += grow;
        if (out.rows.size() <= rowIndex)
            out.rows.resize(rowIndex + 1);
        QVector<QVariant> &row = out.rows[rowIndex];
        if (row.size() <= columnIndex)
            row.resize(columnIndex + 1);
        row[columnIndex] = value;
    }
    // Malformed XML discards everything read and reports the reader's message.
    if (xml.hasError()) {
        out.rows.clear();
        return Fail(error, xml.errorString());
    }
    return true;
}
