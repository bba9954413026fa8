/*
 * Converts a ReportTemplate to and from XML. write emits a root element carrying the format
 * version, then one page element with paper size, orientation and margins, then one band element
 * per band, with the band's objects as child elements named by their kind. read walks the same
 * structure with a streaming reader and throws ReportFormatError when it rejects the root,
 * version, paper size, a band kind, an object element or the XML itself. Pictures are stored
 * inside the XML as Base64 PNG text through imageToText and imageFromText, so a single file holds
 * the whole template.
 */
#include "templateformat.h"

#include "reportformaterror.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// read rejects any document whose first element has a different name.
const QString RootName = QStringLiteral("paxmor-report");

// Must stay in step with objectKind: an element name that objectKind does not know makes readBand
// throw when the file is read back.
QString objectElement(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Text: return QStringLiteral("text");
    case ReportObject::Picture: return QStringLiteral("picture");
    case ReportObject::Line: return QStringLiteral("line");
    case ReportObject::Rectangle: return QStringLiteral("rect");
    }
    return {};
}

// On an unknown name it returns false and leaves kind unchanged; readBand turns that into an
// error.
bool objectKind(QStringView element, ReportObject::Kind &kind)
{
    if (element == QLatin1String("text"))
        kind = ReportObject::Text;
    else if (element == QLatin1String("picture"))
        kind = ReportObject::Picture;
    else if (element == QLatin1String("line"))
        kind = ReportObject::Line;
    else if (element == QLatin1String("rect"))
        kind = ReportObject::Rectangle;
    else
        return false;
    return true;
}

void writeRect(QXmlStreamWriter &xml, const QRectF &r)
{
    xml.writeAttribute(QStringLiteral("x"), NumberText(r.x()));
    xml.writeAttribute(QStringLiteral("y"), NumberText(r.y()));
    xml.writeAttribute(QStringLiteral("w"), NumberText(r.width()));
    xml.writeAttribute(QStringLiteral("h"), NumberText(r.height()));
}

QRectF readRect(const QXmlStreamAttributes &a)
{
    return QRectF(AttributeNumber(a, QStringLiteral("x")), AttributeNumber(a, QStringLiteral("y")),
                  AttributeNumber(a, QStringLiteral("w")), AttributeNumber(a, QStringLiteral("h")));
}

void writeObject(QXmlStreamWriter &xml, const ReportObject &o)
{
    xml.writeStartElement(objectElement(o.kind));
    if (!o.name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), o.name);
    writeRect(xml, o.rect);
    o.style.write(xml);
    if (o.stretch)
        xml.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
    // The keepAspect attribute is written for every picture, including the "0" case, because
    // readObject passes true as the default when the attribute is absent.
    if (o.kind == ReportObject::Picture) {
        xml.writeAttribute(QStringLiteral("keepAspect"), o.keepAspect ? QStringLiteral("1") : QStringLiteral("0"));
        if (!o.picture.isNull())
            xml.writeAttribute(QStringLiteral("image"), TemplateFormat::imageToText(o.picture));
    }
    // The text goes last because QXmlStreamWriter accepts attributes only before any character
    // data in an element.
    if (!o.text.isEmpty())
        xml.writeCharacters(o.text);
    xml.writeEndElement();
}

ReportObject readObject(QXmlStreamReader &xml, ReportObject::Kind kind)
{
    ReportObject o;
    o.kind = kind;
    const QXmlStreamAttributes a = xml.attributes();
    o.name = a.value(QStringLiteral("name")).toString();
    o.rect = readRect(a);
    o.style.read(a);
    o.stretch = AttributeFlag(a, QStringLiteral("stretch"));
    o.keepAspect = AttributeFlag(a, QStringLiteral("keepAspect"), true);
    if (a.hasAttribute(QStringLiteral("image")))
        o.picture = TemplateFormat::imageFromText(a.value(QStringLiteral("image")).toString());
    // This consumes the object's end tag, so readBand's loop continues with the next sibling. A
    // child element here raises a reader error, which read reports after its loop.
    o.text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    return o;
}

ReportBand readBand(QXmlStreamReader &xml)
{
    ReportBand band;
    const QXmlStreamAttributes a = xml.attributes();
    const QString kind = a.value(QStringLiteral("kind")).toString();
    if (!ReportBand::kindFromName(kind, band.kind))
        throw ReportFormatError(QStringLiteral("未知的带区类型 \"%1\"").arg(kind));
    band.name = a.value(QStringLiteral("name")).toString();
    // 10 is passed as the default height when the attribute is absent. Height and width are
    // clamped so that a negative value in the file becomes 0.
    band.height = qMax(0.0, AttributeNumber(a, QStringLiteral("height"), 10.0));
    band.dataset = a.value(QStringLiteral("dataset")).toString();
    band.condition = a.value(QStringLiteral("condition")).toString();
    band.left = AttributeNumber(a, QStringLiteral("left"));
    band.width = qMax(0.0, AttributeNumber(a, QStringLiteral("width")));
    // Returns false at the band's end tag, so every child element until then must be an object.
    while (xml.readNextStartElement()) {
        ReportObject::Kind k;
        if (!objectKind(xml.name(), k))
            throw ReportFormatError(QStringLiteral("未知的报表对象 \"%1\"").arg(xml.name().toString()));
        band.objects.append(readObject(xml, k));
    }
    return band;
}

} // namespace

namespace TemplateFormat {

QString imageToText(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps the pixels lossless, and Base64 turns the bytes into Latin-1 text that fits in an
    // attribute value.
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QImage imageFromText(const QString &text)
{
    QImage image;
    // Text that does not decode to an image leaves a null picture rather than raising an error.
    image.loadFromData(QByteArray::fromBase64(text.toLatin1()));
    return image;
}

QByteArray write(const ReportTemplate &report)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(RootName);
    xml.writeAttribute(QStringLiteral("version"), QString::number(Version));
    const ReportPageSetup &p = report.page;
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("width"), NumberText(p.paperWidth));
    xml.writeAttribute(QStringLiteral("height"), NumberText(p.paperHeight));
    // landscape takes precedence over autoLandscape. For example, with both set the file says
    // "landscape", and reading it back clears autoLandscape.
    xml.writeAttribute(QStringLiteral("orientation"), p.landscape ? QStringLiteral("landscape")
                                                      : p.autoLandscape ? QStringLiteral("auto")
                                                                        : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("left"), NumberText(p.leftMargin));
    xml.writeAttribute(QStringLiteral("top"), NumberText(p.topMargin));
    xml.writeAttribute(QStringLiteral("right"), NumberText(p.rightMargin));
    xml.writeAttribute(QStringLiteral("bottom"), NumberText(p.bottomMargin));
    xml.writeEndElement();
    for (const ReportBand &band : report.bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("kind"), ReportBand::kindName(band.kind));
        if (!band.name.isEmpty())
            xml.writeAttribute(QStringLiteral("name"), band.name);
        xml.writeAttribute(QStringLiteral("height"), NumberText(band.height));
        if (!band.dataset.isEmpty())
            xml.writeAttribute(QStringLiteral("dataset"), band.dataset);
        if (!band.condition.isEmpty())
            xml.writeAttribute(QStringLiteral("condition"), band.condition);
        // left and width are written only for column bands. readBand reads them for every band, so
        // other bands get whatever AttributeNumber yields for an absent attribute.
        if (band.isColumn()) {
            xml.writeAttribute(QStringLiteral("left"), NumberText(band.left));
            xml.writeAttribute(QStringLiteral("width"), NumberText(band.width));
        }
        for (const ReportObject &o : band.objects)
            writeObject(xml, o);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

ReportTemplate read(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    ReportTemplate report;
    if (!xml.readNextStartElement() || xml.name() != RootName)
        throw ReportFormatError(QStringLiteral("不是报表格式文件"));
    bool ok = false;
    // The version must be a positive integer no greater than Version; lower versions are accepted.
    const int version = xml.attributes().value(QStringLiteral("version")).toInt(&ok);
    if (!ok || version < 1)
        throw ReportFormatError(QStringLiteral("报表格式文件没有版本号"));
    if (version > Version)
        throw ReportFormatError(QStringLiteral("报表格式文件的版本 %1 比本程序新").arg(version));
    while (xml.readNextStartElement()) {
        // A second page element is not rejected: its values overwrite those of the first.
        if (xml.name() == QLatin1String("page")) {
            const QXmlStreamAttributes a = xml.attributes();
            ReportPageSetup &p = report.page;
            // When attributes are absent, A4 portrait (210 by 297) and margins of 10 are passed as
            // defaults. Each side must fall within 20 to 5000, so a width of 10 throws.
            p.paperWidth = AttributeNumber(a, QStringLiteral("width"), 210);
            p.paperHeight = AttributeNumber(a, QStringLiteral("height"), 297);
            p.landscape = a.value(QStringLiteral("orientation")) == QLatin1String("landscape");
            p.autoLandscape = a.value(QStringLiteral("orientation")) == QLatin1String("auto");
            p.leftMargin = AttributeNumber(a, QStringLiteral("left"), 10);
            p.topMargin = AttributeNumber(a, QStringLiteral("top"), 10);
            p.rightMargin = AttributeNumber(a, QStringLiteral("right"), 10);
            p.bottomMargin = AttributeNumber(a, QStringLiteral("bottom"), 10);
            if (p.paperWidth < 20 || p.paperHeight < 20 || p.paperWidth > 5000 || p.paperHeight > 5000)
                throw ReportFormatError(QStringLiteral("纸张尺寸无效"));
            // Skipping consumes the page's end tag, so the loop moves on to the next sibling.
            // Unknown elements are dropped the same way, together with their contents.
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("band")) {
            report.bands.append(readBand(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    // A malformed document makes readNextStartElement return false and ends the loop early. This
    // check turns that case into a ReportFormatError that gives the reader's message and line
    // number.
    if (xml.hasError())
        throw ReportFormatError(QStringLiteral("报表格式文件已损坏: %1 (行 %2)").arg(xml.errorString()).arg(xml.lineNumber()));
    return report;
}

} // namespace TemplateFormat
