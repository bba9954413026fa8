/*
 * Paints the program's icons with QPainter at any size s, every length being a fraction of s, and
 * wraps them in QIcons holding one pixmap per standard size. PaintIcon draws a gradient tile and a
 * ruled sheet, then one badge: a gear path built by Gear or a pencil drawn by DrawPencil.
 */
#include "programicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

const QColor kTileTop(0x2f, 0x6d, 0xb5);
const QColor kTileBottom(0x1d, 0x4e, 0x89);
const QColor kSheet(0xff, 0xff, 0xff);
const QColor kRule(0x9d, 0xb7, 0xd5);
const QColor kGear(0xf2, 0x8c, 0x28);
const QColor kWood(0xf6, 0xd9, 0xa8);

// A gear of eight teeth around (cx, cy) with outer radius r, as one path with a hole.
QPainterPath Gear(qreal cx, qreal cy, qreal r)
{
    QPainterPath teeth;
    const int count = 8;
    const qreal inner = r * 0.72;
    // Sixteen arcs of π/8 alternate between radius r (teeth) and 0.72 r (gaps), and the lineTo to
    // each arc's start draws the radial flank; for r = 24 the teeth reach 24, the gaps 17.28, and
    // the hole radius is 7.2.
    for (int i = 0; i < count * 2; ++i) {
        const qreal from = (i * M_PI) / count;
        const qreal to = ((i + 1) * M_PI) / count;
        const qreal radius = (i % 2 == 0) ? r : inner;
        const QPointF a(cx + radius * qCos(from), cy + radius * qSin(from));
        const QPointF b(cx + radius * qCos(to), cy + radius * qSin(to));
        if (i == 0)
            teeth.moveTo(a);
        else
            teeth.lineTo(a);
        teeth.lineTo(b);
    }
    teeth.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(cx, cy), r * 0.3, r * 0.3);
    return teeth.subtracted(hole);
}

// A pencil lying from the lower right towards the upper left, its tip at (x, y), length l.
void DrawPencil(QPainter &p, qreal x, qreal y, qreal l, qreal pen)
{
    p.save();
    p.translate(x, y);
    // With y pointing down, 45° turns the x axis towards the lower right, so the body runs from
    // the tip at the origin down and to the right.
    p.rotate(45);
    const qreal w = l * 0.26;
    const qreal tip = l * 0.28;
    p.setPen(QPen(kTileBottom, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kWood);
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(tip, -w / 2);
    point.lineTo(tip, w / 2);
    point.closeSubpath();
    p.drawPath(point);
    p.setBrush(kGear);
    p.drawRect(QRectF(tip, -w / 2, l - tip, w));
    p.restore();
}

} // namespace

void PaintIcon(QPainter &p, qreal s, IconBadge badge)
{
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, kTileTop);
    tile.setColorAt(1, kTileBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    // Inset by 3% of s on every side, with corners of 18% of s.
    p.drawRoundedRect(QRectF(0, 0, s, s).adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03), s * 0.18, s * 0.18);

    const QRectF sheet(s * 0.2, s * 0.14, s * 0.48, s * 0.62);
    p.setBrush(kSheet);
    p.drawRoundedRect(sheet, s * 0.04, s * 0.04);
    // Pens stay at least one pixel wide: at s = 16 this rule would otherwise be 0.72.
    p.setPen(QPen(kRule, qMax<qreal>(1.0, s * 0.045), Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const qreal y = sheet.top() + sheet.height() * (0.2 + 0.18 * line);
        p.drawLine(QPointF(sheet.left() + s * 0.07, y), QPointF(sheet.right() - s * 0.07, y));
    }

    const qreal pen = qMax<qreal>(1.0, s * 0.03);
    if (badge == IconBadge::Gear) {
        p.setPen(QPen(kTileBottom, pen));
        p.setBrush(kGear);
        // Centred on the sheet's right edge at 0.68 s, so the gear overlaps the sheet's lower
        // right part.
        p.drawPath(Gear(s * 0.68, s * 0.68, s * 0.24));
    } else {
        DrawPencil(p, s * 0.44, s * 0.44, s * 0.58, pen);
    }
}

namespace {

QIcon Draw(IconBadge badge)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        // The transparent fill keeps everything outside the rounded tile see-through.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        PaintIcon(p, size, badge);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon ProgramIcon() { return Draw(IconBadge::Gear); }

QIcon ReportDesignerIcon() { return Draw(IconBadge::Pencil); }
