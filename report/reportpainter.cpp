/*
 * Renders prepared pages, whose items are laid out in millimetres, onto any QPainter device. Each
 * rectangle is scaled by pixels-per-millimetre and shifted by an origin. drawPage walks a page's
 * items in stored order, so later items paint over earlier ones. drawItem picks the drawing by
 * item kind and draws the frame last. printPages sizes each sheet to its page before painting it,
 * and then starts the next sheet. fittedLine shares the one-line fitting with callers outside this
 * file, so their measurements match what gets drawn.
 */
#include "reportpainter.h"

#include "textmeasure.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ReportPainter {

namespace {

// Converts millimetres to device units. For example, x = 10 mm at 11.81 units/mm with origin (0,0)
// lands at 118.1.
QRectF toDevice(const QRectF &mm, double scale, QPointF origin)
{
    return QRectF(origin.x() + mm.x() * scale, origin.y() + mm.y() * scale, mm.width() * scale, mm.height() * scale);
}

// Draws only the sides whose flags are set; a style without frame flags draws nothing.
void drawFrame(QPainter &painter, const QRectF &r, const ReportStyle &style, double scale)
{
    if (!style.frame)
        return;
    QPen pen(style.color);
    // Never thinner than one device unit, so hairline frames stay visible on low-resolution
    // previews.
    pen.setWidthF(qMax(1.0, style.frameWidth * scale));
    // Square caps extend each side by half the pen width, so adjacent sides meet without a notch
    // at the corner.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (style.frame & ReportStyle::FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (style.frame & ReportStyle::FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (style.frame & ReportStyle::FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (style.frame & ReportStyle::FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// Items are not clipped to their rectangle.
void drawItem(QPainter &painter, const PreparedItem &item, double scale, QPointF origin)
{
    const QRectF r = toDevice(item.rect, scale, origin);
    switch (item.kind) {
    case PreparedItem::Text: {
        // The fill is painted first so that both the text and the frame end up on top of it.
        if (item.style.fill.isValid())
            painter.fillRect(r, item.style.fill);
        if (!item.text.isEmpty()) {
            painter.setPen(item.style.color);
            // TextMeasure::Padding is in millimetres and is converted here. This keeps the inset
            // the same physical size at every resolution.
            const double pad = TextMeasure::Padding * scale;
            const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
            // Wrapping text, and text with explicit line breaks, is drawn at the style's scaled
            // font and laid out by Qt within the inner rectangle.
            if (item.style.wordWrap || item.text.contains(QLatin1Char('\n'))) {
                painter.setFont(item.style.font(scale));
                painter.drawText(inner, TextMeasure::textFlags(item.style), item.text);
            } else {
                // A narrow column of a wide report: smaller type, never a number with digits cut off.
                const TextMeasure::FittedLine line = fittedLine(item, scale, painter.device());
                // This uses the font and text that fittedLine picked, so preview, print and image
                // show the same shrunken type or "###".
                painter.setFont(line.font);
                painter.drawText(inner, TextMeasure::textFlags(item.style), line.text);
            }
        }
        drawFrame(painter, r, item.style, scale);
        break;
    }
    case PreparedItem::Line: {
        QPen pen(item.style.color);
        pen.setWidthF(qMax(1.0, item.style.frameWidth * scale));
        painter.setPen(pen);
        // A line runs diagonally from the rectangle's top-left to its bottom-right; a rectangle of
        // zero height gives a horizontal line.
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    case PreparedItem::Rectangle: {
        QPen pen(item.style.color);
        pen.setWidthF(qMax(1.0, item.style.frameWidth * scale));
        painter.setPen(pen);
        // An invalid fill colour means the rectangle is left unfilled.
        painter.setBrush(item.style.fill.isValid() ? QBrush(item.style.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(r);
        // The brush is reset so that later items on the same painter are not filled with this
        // colour.
        painter.setBrush(Qt::NoBrush);
        break;
    }
    case PreparedItem::Image: {
        if (!item.image.isNull()) {
            QRectF target = r;
            // With keepAspect on, the image is scaled to the largest size that fits and is
            // centred. For example, a 100×50 image in a 40×40 box becomes 40×20, with 10 left
            // above and below it.
            if (item.keepAspect) {
                QSizeF size = item.image.size();
                size.scale(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), size);
                target.moveCenter(r.center());
            }
            painter.drawImage(target, item.image);
        }
        drawFrame(painter, r, item.style, scale);
        break;
    }
    }
}

} // namespace

TextMeasure::FittedLine fittedLine(const PreparedItem &item, double pixelsPerMm, QPaintDevice *device)
{
    // This is the width left inside the padding, in device units. For a 30 mm box at 5.906 px/mm
    // it is (30 − 2·Padding)·5.906.
    const double inner = (item.rect.width() - 2 * TextMeasure::Padding) * pixelsPerMm;
    return TextMeasure::fitLine(item.text, item.style.font(pixelsPerMm), inner, device);
}

void drawPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm, QPointF origin)
{
    // Painter state is saved and restored, so the render hints and pens do not leak to the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedItem &item : page.items)
        drawItem(painter, item, pixelsPerMm, origin);
    painter.restore();
}

bool printPages(QPagedPaintDevice &device, const PreparedReport &report, int from, int to)
{
    if (report.isEmpty())
        return false;
    // Out-of-range numbers are clamped. With 10 pages, from=3 and to=20 prints pages 3–10; to=2
    // with from=3 prints only page 3; and 0 means the whole range.
    const int first = from > 0 ? qBound(1, from, report.pageCount()) : 1;
    const int last = to > 0 ? qBound(first, to, report.pageCount()) : report.pageCount();
    // QPageSize is given the portrait size plus an orientation. For example, a 297×210 page
    // becomes 210×297 marked Landscape. Margins are zero because items carry their own margins.
    auto layoutFor = [](const PreparedPage &page) {
        const bool landscape = page.size.width() > page.size.height();
        const QSizeF portrait = landscape ? page.size.transposed() : page.size;
        return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    // The first page's layout must be set before begin(), which opens the first sheet.
    device.setPageLayout(layoutFor(report.pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = first; i <= last; ++i) {
        // Each further sheet has its layout set before newPage(), so pages of mixed size or
        // orientation each get a matching sheet.
        if (i > first) {
            device.setPageLayout(layoutFor(report.pages[i - 1]));
            if (!device.newPage())
                return false;
        }
        // The scale is re-read for every page, since the logical dpi comes from the device after
        // each layout change.
        const double scale = device.logicalDpiX() / 25.4;
        // Shifting by minus the paint rectangle's offset measures item positions from the sheet's
        // edge, not from the device's printable area.
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        drawPage(painter, report.pages[i - 1], scale, QPointF(-paint.x(), -paint.y()));
    }
    painter.end();
    return true;
}

} // namespace ReportPainter
