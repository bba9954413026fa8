/*
 * Serialises prepared reports to and from a versioned XML document, and compares and reads out
 * pages. save writes one page element per page and one element per item, named by kindElement,
 * with geometry and style as attributes and the text as character content. load walks the same
 * structure back, skips elements it does not know, and throws ReportFormatError for a foreign
 * root, an unsupported version, an implausible page size or malformed XML.
 */
#include "preparedreport.h"

#include "reportformaterror.h"
#include "templateformat.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

const QString RootName = QStringLiteral("paxmor-prepared-report");

// This is the only table between item kinds and element names; kindFromElement searches through
// this same function, so both directions stay in step.
const char *kindElement(PreparedItem::Kind kind)
{
    switch (kind) {
    case PreparedItem::Text: return "text";
    case PreparedItem::Line: return "line";
    case PreparedItem::Rectangle: return "rect";
    case PreparedItem::Image: return "image";
    }
    return "text";
}

bool kindFromElement(QStringView name, PreparedItem::Kind &kind)
{
    for (PreparedItem::Kind k : {PreparedItem::Text, PreparedItem::Line, PreparedItem::Rectangle, PreparedItem::Image})
        if (name == QLatin1String(kindElement(k))) {
            kind = k;
            return true;
        }
    return false;
}

} // namespace

bool PreparedItem::operator==(const PreparedItem &o) const
{
    // Images are compared after conversion to one format, so two pictures with the same pixels but
    // different storage formats still count as equal.
    return kind == o.kind && rect == o.rect && text == o.text && style == o.style && keepAspect == o.keepAspect
        && image.convertToFormat(QImage::Format_ARGB32) == o.image.convertToFormat(QImage::Format_ARGB32);
}

QStringList PreparedPage::texts() const
{
    QVector<const PreparedItem *> sorted;
    for (const PreparedItem &item : items)
        if (item.kind == PreparedItem::Text)
            sorted << &item;
    // Items whose tops differ by no more than 0.01mm count as one row and are ordered by left
    // edge: tops 10.000 and 10.005 with lefts 50 and 20 put the one at 20 first. The stable sort
    // keeps the original order for items at the same position.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PreparedItem *a, const PreparedItem *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PreparedItem *item : sorted)
        out << item->text;
    return out;
}

QByteArray PreparedReport::save() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(RootName);
    xml.writeAttribute(QStringLiteral("version"), QString::number(FormatVersion));
    for (const PreparedPage &page : pages) {
        xml.writeStartElement(QStringLiteral("page"));
        xml.writeAttribute(QStringLiteral("width"), NumberText(page.size.width()));
        xml.writeAttribute(QStringLiteral("height"), NumberText(page.size.height()));
        for (const PreparedItem &item : page.items) {
            xml.writeStartElement(QString::fromLatin1(kindElement(item.kind)));
            xml.writeAttribute(QStringLiteral("x"), NumberText(item.rect.x()));
            xml.writeAttribute(QStringLiteral("y"), NumberText(item.rect.y()));
            xml.writeAttribute(QStringLiteral("w"), NumberText(item.rect.width()));
            xml.writeAttribute(QStringLiteral("h"), NumberText(item.rect.height()));
            item.style.write(xml);
            // Only pictures write keepAspect and image data; load reads keepAspect for every kind,
            // with true as its default.
            if (item.kind == PreparedItem::Image) {
                xml.writeAttribute(QStringLiteral("keepAspect"), item.keepAspect ? QStringLiteral("1") : QStringLiteral("0"));
                xml.writeAttribute(QStringLiteral("data"), TemplateFormat::imageToText(item.image));
            }
            // Empty text writes no character data, which reads back as an empty string.
            if (!item.text.isEmpty())
                xml.writeCharacters(item.text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

PreparedReport PreparedReport::load(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    // The first start element must be the root; anything else, including empty data, is refused
    // before any page is built.
    if (!xml.readNextStartElement() || xml.name() != RootName)
        throw ReportFormatError(QStringLiteral("不是报表文件"));
    const int version = xml.attributes().value(QStringLiteral("version")).toInt();
    // Versions from 1 up to FormatVersion are accepted; a missing or non-numeric attribute reads
    // as 0 and is refused.
    if (version < 1 || version > FormatVersion)
        throw ReportFormatError(QStringLiteral("不支持的报表文件版本"));
    PreparedReport report;
    while (xml.readNextStartElement()) {
        // Unknown children of the root are skipped whole instead of failing the load.
        if (xml.name() != QLatin1String("page")) {
            xml.skipCurrentElement();
            continue;
        }
        PreparedPage page;
        page.size = QSizeF(AttributeNumber(xml.attributes(), QStringLiteral("width"), 210),
                           AttributeNumber(xml.attributes(), QStringLiteral("height"), 297));
        // A side outside 1 to 5000 is treated as damage rather than clamped.
        if (page.size.width() < 1 || page.size.height() < 1 || page.size.width() > 5000 || page.size.height() > 5000)
            throw ReportFormatError(QStringLiteral("报表文件的页面尺寸无效"));
        while (xml.readNextStartElement()) {
            PreparedItem item;
            if (!kindFromElement(xml.name(), item.kind)) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            item.rect = QRectF(AttributeNumber(a, QStringLiteral("x")), AttributeNumber(a, QStringLiteral("y")),
                               AttributeNumber(a, QStringLiteral("w")), AttributeNumber(a, QStringLiteral("h")));
            item.style.read(a);
            item.keepAspect = AttributeFlag(a, QStringLiteral("keepAspect"), true);
            if (item.kind == PreparedItem::Image)
                item.image = TemplateFormat::imageFromText(a.value(QStringLiteral("data")).toString());
            // readElementText consumes the item's end tag, which lets the inner loop move on to
            // the next sibling; an element nested inside an item sets a reader error instead.
            item.text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            page.items.append(item);
        }
        report.pages.append(page);
    }
    // A reader error ends both loops early, because readNextStartElement then returns false, so it
    // is caught only here.
    if (xml.hasError())
        throw ReportFormatError(QStringLiteral("报表文件已损坏: %1").arg(xml.errorString()));
    return report;
}

bool PreparedReport::saveToFile(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(save()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

PreparedReport PreparedReport::loadFromFile(const QString &path)
{
    QFile file(path);
    // An unopenable file throws like damaged content, so callers handle a single exception type.
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFormatError(QStringLiteral("无法打开文件 %1: %2").arg(path, file.errorString()));
    return load(file.readAll());
}
