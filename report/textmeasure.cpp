/*
 * Measures and fits report text against a private 1×1 image set to 10 pixels per millimetre, so
 * that every font metric is taken at one fixed resolution and turned back into millimetres by
 * dividing by that scale. textHeight and lineWidth build their metrics on that image. fitLine
 * measures on whatever device the caller paints on and works in that device's pixels.
 */
#include "textmeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace {

constexpr double MeasurePixelsPerMm = 10.0;

const QImage &measureDevice()
{
    // Built once, on the first call, as a function-local static; 10 pixels per millimetre is
    // 10,000 dots per metre on each axis.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(MeasurePixelsPerMm * 1000));
        i.setDotsPerMeterY(int(MeasurePixelsPerMm * 1000));
        return i;
    }();
    return image;
}

} // namespace

namespace TextMeasure {

int textFlags(const ReportStyle &style)
{
    int flags = int(style.alignment);
    if (style.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

double textHeight(const QString &text, const ReportStyle &style, double widthMm)
{
    const QFontMetricsF metrics(style.font(MeasurePixelsPerMm), &measureDevice());
    // The box width leaves out the padding on both sides and is at least one pixel; for example,
    // 20 mm gives (20 − 1.2) × 10 = 188 pixels. The height of 1e6 leaves room for any amount of
    // wrapping.
    const double inner = qMax(1.0, (widthMm - 2 * Padding) * MeasurePixelsPerMm);
    // Vertical alignment is dropped because only the height of the wrapped text is wanted. An
    // empty text is measured as one space, so it still takes one line's height.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, inner, 1e6), textFlags(style) & ~Qt::AlignVertical_Mask, text.isEmpty() ? QStringLiteral(" ") : text);
    return box.height() / MeasurePixelsPerMm + 2 * Padding;
}

double lineWidth(const QString &text, const ReportStyle &style)
{
    const QFontMetricsF metrics(style.font(MeasurePixelsPerMm), &measureDevice());
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest / MeasurePixelsPerMm;
}

FittedLine fitLine(const QString &text, const QFont &font, double innerWidth, QPaintDevice *device)
{
    FittedLine line{text, font};
    const auto width = [&](const QFont &f) { return QFontMetricsF(f, device).horizontalAdvance(text); };
    const double natural = width(font);
    if (natural <= innerWidth || natural <= 0 || font.pixelSize() <= 0)
        return line;
    const int smallest = qMax(1, qRound(font.pixelSize() * SmallestShrink));
    // Starts at the size scaled by the width ratio, then steps down one pixel while the line is
    // still too wide; for example, a 20 px font whose line is 160 px wide in a 100 px box starts
    // at 12, with 8 as the floor.
    int size = qMax(smallest, int(font.pixelSize() * innerWidth / natural));
    line.font.setPixelSize(size);
    while (size > smallest && width(line.font) > innerWidth)
        line.font.setPixelSize(--size);
    if (width(line.font) <= innerWidth)
        return line;
    // Only reached when the smallest size is still too wide. A plain number (optional sign, digits
    // and commas, optional decimals and percent) goes back to the original font and shows as
    // "###". Other text keeps the shrunk font.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9][0-9,]*(\\.[0-9]+)?%?\\s*$"));
    if (number.match(text).hasMatch()) {
        line.font = font;
        line.text = QStringLiteral("###");
    }
    return line;
}

} // namespace TextMeasure
