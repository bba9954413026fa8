/*
 * Converts a ReportStyle to and from XML attributes and builds the QFont used to draw it. write
 * leaves out the attributes that hold their default, such as bold, italic, underline, black
 * colour, no fill and no frame. read turns every missing or invalid attribute back into that
 * default, so a style survives a write/read round trip. AttributeNumber, AttributeFlag and
 * NumberText parse and format the numbers and flags for both file formats.
 */
#include "reportstyle.h"

#include <cmath>

namespace {

// Right takes precedence over centre, and anything else is written as left. Vertical centre,
// meaning neither top nor bottom, is written as "center". For example, AlignRight|AlignBottom
// gives "right bottom".
QString alignmentText(Qt::Alignment a)
{
    QString h = (a & Qt::AlignRight) ? QStringLiteral("right") : (a & Qt::AlignHCenter) ? QStringLiteral("center") : QStringLiteral("left");
    QString v = (a & Qt::AlignTop) ? QStringLiteral("top") : (a & Qt::AlignBottom) ? QStringLiteral("bottom") : QStringLiteral("center");
    return h + QLatin1Char(' ') + v;
}

// Reverses alignmentText. Unknown words or missing parts fall back to left and vertical centre, so
// an empty attribute gives the default alignment.
Qt::Alignment alignmentFromText(const QString &text)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > 0) {
        if (parts[0] == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (parts[0] == QLatin1String("center"))
            h = Qt::AlignHCenter;
    }
    if (parts.size() > 1) {
        if (parts[1] == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (parts[1] == QLatin1String("bottom"))
            v = Qt::AlignBottom;
    }
    return h | v;
}

} // namespace

QString ReportStyle::defaultFontFamily() { return QStringLiteral("Noto Sans CJK SC"); }

QFont ReportStyle::font(double pixelsPerMm) const
{
    QFont f(fontFamily);
    // Points become millimetres (× 25.4 / 72) and then pixels. For example, 10 pt at 3.78 px/mm is
    // 3.53 mm, about 13.3 px, rounded to 13. The qMax keeps a tiny size at 1 pixel or more.
    const double pixels = fontSize * 25.4 / 72.0 * pixelsPerMm;
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void ReportStyle::write(QXmlStreamWriter &xml) const
{
    xml.writeAttribute(QStringLiteral("font"), fontFamily);
    xml.writeAttribute(QStringLiteral("size"), NumberText(fontSize));
    if (bold)
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (italic)
        xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (underline)
        xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
    // Black is the default and is not written; read restores black when the attribute is absent.
    if (color != QColor(Qt::black))
        xml.writeAttribute(QStringLiteral("color"), color.name());
    // An invalid fill means transparent and is omitted; on read, an absent attribute yields an
    // invalid QColor again.
    if (fill.isValid())
        xml.writeAttribute(QStringLiteral("fill"), fill.name());
    xml.writeAttribute(QStringLiteral("align"), alignmentText(alignment));
    xml.writeAttribute(QStringLiteral("wrap"), wordWrap ? QStringLiteral("1") : QStringLiteral("0"));
    // The width is written only together with a frame; read falls back to 0.2 mm when it is
    // missing.
    if (frame) {
        xml.writeAttribute(QStringLiteral("frame"), QString::number(frame));
        xml.writeAttribute(QStringLiteral("frameWidth"), NumberText(frameWidth));
    }
}

void ReportStyle::read(const QXmlStreamAttributes &a)
{
    if (a.hasAttribute(QStringLiteral("font")))
        fontFamily = a.value(QStringLiteral("font")).toString();
    // A size that does not parse, or that lies outside (0, 400] points, becomes 10.
    fontSize = AttributeNumber(a, QStringLiteral("size"), 10.0);
    if (fontSize <= 0 || fontSize > 400)
        fontSize = 10.0;
    bold = AttributeFlag(a, QStringLiteral("bold"));
    italic = AttributeFlag(a, QStringLiteral("italic"));
    underline = AttributeFlag(a, QStringLiteral("underline"));
    const QColor c(a.value(QStringLiteral("color")).toString());
    color = c.isValid() ? c : QColor(Qt::black);
    fill = QColor(a.value(QStringLiteral("fill")).toString());
    alignment = alignmentFromText(a.value(QStringLiteral("align")).toString());
    // Wrapping defaults to on when the attribute is missing, unlike the other flags.
    wordWrap = AttributeFlag(a, QStringLiteral("wrap"), true);
    // Masking keeps only the four frame-line bits; for example, 31 reads as 15.
    frame = int(AttributeNumber(a, QStringLiteral("frame"), 0)) & FrameAll;
    frameWidth = AttributeNumber(a, QStringLiteral("frameWidth"), 0.2);
}

double AttributeNumber(const QXmlStreamAttributes &attributes, const QString &name, double fallback)
{
    bool ok = false;
    const double v = attributes.value(name).toDouble(&ok);
    // Missing, non-numeric, infinite and NaN values all give the fallback.
    return ok && std::isfinite(v) ? v : fallback;
}

bool AttributeFlag(const QXmlStreamAttributes &attributes, const QString &name, bool fallback)
{
    if (!attributes.hasAttribute(name))
        return fallback;
    // Only the exact text "1" is true once the attribute is present; "true" or "yes" read as
    // false.
    return attributes.value(name) == QLatin1String("1");
}

// Up to 10 significant digits, without trailing zeros: 10 gives "10", 2.5 gives "2.5".
QString NumberText(double value) { return QString::number(value, 'g', 10); }
