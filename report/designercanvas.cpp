/*
 * Draws and edits a report design on a grey widget. Horizontal bands are stacked top to bottom,
 * each under a caption strip, and column bands are laid over them as translucent vertical strips.
 * Every geometry helper derives pixels from design units through m_scale and the page margins, so
 * painting, hit testing and sizing agree. The selection is a band index plus an object index (-1
 * for none). Edits go straight into the shared ReportTemplate and end in changed(), which resizes,
 * repaints and emits modified, while selection changes emit selectionChanged.
 */
#include "designercanvas.h"

#include "dialogservice.h"
#include "reportpainter.h"
#include "textmeasure.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Rounds to the nearest half unit: 3.26 gives qRound(6.52)/2 = 3.5. Mouse moves, resizes and band
// heights all snap this way.
double snap(double mm) { return qRound(mm * 2) / 2.0; }

} // namespace

DesignerCanvas::DesignerCanvas(ReportTemplate &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    // Strong focus lets the canvas take the keys for nudging, deleting and Tab.
    setFocusPolicy(Qt::StrongFocus);
    // Tracking moves without a held button lets the cursor change over the resize handle.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
    reload();
}

void DesignerCanvas::reload()
{
    // The previous indices may not exist in a replaced design, so the selection resets to the
    // first band with no object.
    m_band = m_design.bands.isEmpty() ? -1 : 0;
    m_object = -1;
    resize(sizeHint());
    updateGeometry();
    update();
    emit selectionChanged();
}

QSize DesignerCanvas::sizeHint() const
{
    int height = stripsTop() + Margin;
    // Each horizontal band adds its caption, its scaled height and a 4-pixel gap; column bands add
    // no height. The result is at least 200 pixels tall.
    for (int b : horizontalBands())
        height += CaptionHeight + qRound(m_design.bands[b].height * m_scale) + 4;
    return QSize(qRound(m_design.page.pageSize().width() * m_scale) + 2 * Margin, qMax(height, 200));
}

QVector<int> DesignerCanvas::horizontalBands() const
{
    QVector<int> out;
    for (int i = 0; i < m_design.bands.size(); ++i)
        if (!m_design.bands[i].isColumn())
            out << i;
    return out;
}

bool DesignerCanvas::hasColumnBands() const
{
    for (const ReportBand &band : m_design.bands)
        if (band.isColumn())
            return true;
    return false;
}

// Column band captions take the first caption-high row, so the strips start lower when any column
// band exists.
int DesignerCanvas::stripsTop() const { return Margin + (hasColumnBands() ? CaptionHeight : 0); }

QRect DesignerCanvas::bandRect(int band) const
{
    const int top = stripsTop();
    // y accumulates down the strips. The second strip's body starts at top + caption + first
    // height × scale + 4 + caption.
    int y = top;
    const int x = Margin + qRound(m_design.page.leftMargin * m_scale);
    const int width = qRound(m_design.page.printableWidth() * m_scale);
    for (int b : horizontalBands()) {
        const int h = qRound(m_design.bands[b].height * m_scale);
        if (b == band)
            return QRect(x, y + CaptionHeight, width, h);
        y += CaptionHeight + h + 4;
    }
    // A column band runs from the top of the strips to the bottom of the last one, which is where
    // y stands after the loop, and is shifted right by its own left.
    if (band >= 0 && band < m_design.bands.size() && m_design.bands[band].isColumn()) {
        const ReportBand &c = m_design.bands[band];
        return QRect(x + qRound(c.left * m_scale), top, qRound(c.width * m_scale), y - top);
    }
    // An unknown index gives a null rect, which callers test for to skip the band.
    return {};
}

QRect DesignerCanvas::captionRect(int band) const
{
    const QRect body = bandRect(band);
    if (body.isNull())
        return {};
    return QRect(body.x(), body.y() - CaptionHeight, body.width(), CaptionHeight);
}

QRect DesignerCanvas::objectRect(int band, int object) const
{
    const QRect body = bandRect(band);
    if (body.isNull() || object < 0 || object >= m_design.bands[band].objects.size())
        return {};
    const QRectF r = m_design.bands[band].objects[object].rect;
    // normalized turns a negative width or height into a positive rect, so hit tests still work.
    return QRectF(body.x() + r.x() * m_scale, body.y() + r.y() * m_scale, r.width() * m_scale, r.height() * m_scale).toRect().normalized();
}

ReportBand *DesignerCanvas::currentBand()
{
    return m_band >= 0 && m_band < m_design.bands.size() ? &m_design.bands[m_band] : nullptr;
}

ReportObject *DesignerCanvas::currentObject()
{
    ReportBand *band = currentBand();
    return band && m_object >= 0 && m_object < band->objects.size() ? &band->objects[m_object] : nullptr;
}

void DesignerCanvas::select(int band, int object)
{
    m_band = band;
    m_object = object;
    update();
    emit selectionChanged();
}

void DesignerCanvas::changed()
{
    resize(sizeHint());
    update();
    emit modified();
}

void DesignerCanvas::addObject(ReportObject::Kind kind, const QString &text, const QImage &picture)
{
    // Objects go only into horizontal bands. With no band or a column band selected, the first
    // horizontal band is used, and a master data band is added first when there is none.
    if (!currentBand() || currentBand()->isColumn()) {
        const QVector<int> strips = horizontalBands();
        if (strips.isEmpty())
            addBand(ReportBand::MasterData);
        m_band = horizontalBands().first();
    }
    ReportBand &band = m_design.bands[m_band];
    ReportObject o;
    o.kind = kind;
    o.text = text;
    o.picture = picture;
    o.name = QStringLiteral("Memo%1").arg(band.objects.size() + 1);
    // The default height is the band height clamped to 1..6: a 10-unit band gives 6, and a 0.5
    // band gives 1.
    const double h = qMin(6.0, qMax(1.0, band.height));
    // A line is 40 wide and flat at mid height. Other objects start at the band's top-left,
    // pictures 20 wide and the rest 30.
    o.rect = kind == ReportObject::Line ? QRectF(0, h / 2, 40, 0) : QRectF(0, 0, kind == ReportObject::Picture ? 20 : 30, h);
    if (kind == ReportObject::Rectangle)
        o.style.frame = ReportStyle::FrameAll;
    band.objects << o;
    select(m_band, int(band.objects.size()) - 1);
    changed();
}

void DesignerCanvas::addBand(ReportBand::Kind kind)
{
    ReportBand band;
    band.kind = kind;
    band.name = ReportBand::kindName(kind) + QString::number(m_design.bands.size() + 1);
    band.height = kind == ReportBand::ColumnData ? 0 : 10;
    // Master data takes the first dataset name offered and detail data the second, each with a
    // fixed fallback when fewer names are set.
    if (kind == ReportBand::MasterData || kind == ReportBand::DetailData)
        band.dataset = kind == ReportBand::MasterData ? m_datasetNames.value(0, QStringLiteral("RowDataSet"))
                                                      : m_datasetNames.value(1, QStringLiteral("DetailDataSet"));
    if (kind == ReportBand::ColumnData) {
        band.dataset = QStringLiteral("ColDataSet");
        band.width = 30;
    }
    // Keep a sensible order: page header and title at the top, footers at the bottom.
    int at = int(m_design.bands.size());
    // Title and page header go to index 0, while page footer and column bands are appended. Any
    // other kind goes just before the first page footer or column band, so a footer at index 3
    // puts it at 3.
    if (kind == ReportBand::ReportTitle || kind == ReportBand::PageHeader)
        at = 0;
    else if (kind != ReportBand::PageFooter && kind != ReportBand::ColumnData)
        for (int i = 0; i < m_design.bands.size(); ++i)
            if (m_design.bands[i].kind == ReportBand::PageFooter || m_design.bands[i].kind == ReportBand::ColumnData) {
                at = i;
                break;
            }
    m_design.bands.insert(at, band);
    // The band is selected by its insert position, since the bands after it have shifted.
    select(at, -1);
    changed();
}

void DesignerCanvas::deleteSelectedObject()
{
    if (!currentObject())
        return;
    m_design.bands[m_band].objects.remove(m_object);
    select(m_band, -1);
    changed();
}

void DesignerCanvas::deleteSelectedBand()
{
    if (!currentBand())
        return;
    m_design.bands.remove(m_band);
    // The band that took the deleted one's place is selected, or the new last band when the last
    // one was deleted.
    select(m_design.bands.isEmpty() ? -1 : qMin(m_band, int(m_design.bands.size()) - 1), -1);
    changed();
}

int DesignerCanvas::bandAt(const QPoint &pos) const
{
    for (int b : horizontalBands()) {
        const QRect r = bandRect(b);
        // A band is hit from its caption's top down to 2 pixels below its body, so clicking the
        // caption selects it too.
        if (pos.y() >= r.top() - CaptionHeight && pos.y() <= r.bottom() + 2)
            return b;
    }
    return -1;
}

QRect DesignerCanvas::handleRect() const
{
    const QRect r = objectRect(m_band, m_object);
    // A 7-pixel square centred on the selected object's bottom-right corner, or null when no
    // object is selected.
    return r.isNull() ? QRect() : QRect(r.bottomRight() - QPoint(3, 3), QSize(7, 7));
}

void DesignerCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSizeF page = m_design.page.pageSize();
    // The white page runs the whole canvas height, not the page's length.
    painter.fillRect(QRect(Margin, Margin, qRound(page.width() * m_scale), height() - 2 * Margin), Qt::white);
    for (int b : horizontalBands()) {
        const ReportBand &band = m_design.bands[b];
        const QRect body = bandRect(b);
        const QRect caption = captionRect(b);
        // A caption is highlighted when the band itself, not one of its objects, is selected.
        painter.fillRect(caption, b == m_band && m_object < 0 ? QColor(255, 220, 150) : QColor(225, 230, 240));
        painter.setPen(Qt::darkGray);
        QString title = ReportBand::kindCaption(band.kind) + QStringLiteral(": ") + band.name;
        if (!band.dataset.isEmpty())
            title += QStringLiteral("  [%1]").arg(band.dataset);
        painter.setFont(QFont(ReportStyle::defaultFontFamily(), 8));
        painter.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.setPen(QPen(QColor(180, 180, 180), 1, Qt::DashLine));
        painter.drawRect(body.adjusted(0, 0, -1, -1));
        // The band's objects become a prepared page drawn by ReportPainter::drawPage at the body's
        // origin.
        PreparedPage preview;
        for (const ReportObject &o : band.objects) {
            PreparedItem item;
            item.kind = o.kind == ReportObject::Text ? PreparedItem::Text
                : o.kind == ReportObject::Picture  ? PreparedItem::Image
                : o.kind == ReportObject::Line     ? PreparedItem::Line
                                                   : PreparedItem::Rectangle;
            item.rect = o.rect;
            item.text = o.text;
            item.style = o.style;
            item.image = o.picture;
            // In the preview only, a picture without a frame gets one; the design's style is left
            // unchanged.
            if (o.kind == ReportObject::Picture && !item.style.frame)
                item.style.frame = ReportStyle::FrameAll;
            preview.items << item;
        }
        painter.save();
        // The clip is one pixel wider than the body on each side, so frames lying on the edge stay
        // visible.
        painter.setClipRect(body.adjusted(-1, -1, 1, 1));
        ReportPainter::drawPage(painter, preview, m_scale, body.topLeft());
        painter.restore();
    }
    // Column bands are drawn after all strips as translucent overlays, shown stronger when
    // selected.
    for (int b = 0; b < m_design.bands.size(); ++b)
        if (m_design.bands[b].isColumn()) {
            const QRect r = bandRect(b);
            const QRect caption = captionRect(b);
            painter.fillRect(r, QColor(80, 140, 220, b == m_band ? 60 : 30));
            painter.fillRect(caption, b == m_band && m_object < 0 ? QColor(255, 220, 150) : QColor(200, 215, 240));
            painter.save();
            painter.setClipRect(caption);
            painter.setPen(QColor(40, 90, 170));
            painter.setFont(QFont(ReportStyle::defaultFontFamily(), 8));
            painter.drawText(caption.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                             ReportBand::kindCaption(ReportBand::ColumnData));
            painter.restore();
        }
    const QRect selected = objectRect(m_band, m_object);
    if (!selected.isNull()) {
        painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(selected.adjusted(-1, -1, 1, 1));
        painter.fillRect(handleRect(), Qt::blue);
    }
}

void DesignerCanvas::mousePressEvent(QMouseEvent *event)
{
    // Hits are tried in order: the resize handle, then objects (last added first, with a 2-pixel
    // margin), then a strip's bottom edge within 3 pixels for a height drag, then column bands,
    // and finally the strip under the point.
    setFocus();
    const QPoint pos = event->position().toPoint();
    // The press position and the starting rect or height are kept so that each move is computed
    // from them rather than from the previous move, and snapping never accumulates.
    m_pressPos = pos;
    m_drag = None;
    if (!handleRect().isNull() && handleRect().contains(pos)) {
        m_drag = Resize;
        m_startRect = currentObject()->rect;
        return;
    }
    for (int b : horizontalBands())
        for (int o = int(m_design.bands[b].objects.size()) - 1; o >= 0; --o)
            if (objectRect(b, o).adjusted(-2, -2, 2, 2).contains(pos)) {
                select(b, o);
                m_drag = Move;
                m_startRect = currentObject()->rect;
                return;
            }
    for (int b : horizontalBands())
        if (qAbs(pos.y() - bandRect(b).bottom()) <= 3) {
            select(b, -1);
            m_drag = BandHeight;
            m_startHeight = m_design.bands[b].height;
            return;
        }
    for (int b = 0; b < m_design.bands.size(); ++b)
        if (m_design.bands[b].isColumn()
            && (captionRect(b).contains(pos) || (bandRect(b).contains(pos) && bandAt(pos) < 0))) {
            select(b, -1);
            return;
        }
    // Empty space selects nothing (-1).
    select(bandAt(pos), -1);
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Without a held left button or an active drag, only the cursor follows the handle.
    if (!(event->buttons() & Qt::LeftButton) || m_drag == None) {
        setCursor(!handleRect().isNull() && handleRect().contains(pos) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        return;
    }
    // Pixel offsets become design units: 10 pixels at scale 2 is 5 units.
    const double dx = (pos.x() - m_pressPos.x()) / m_scale;
    const double dy = (pos.y() - m_pressPos.y()) / m_scale;
    if (m_drag == Move && currentObject()) {
        currentObject()->rect.moveTo(snap(m_startRect.x() + dx), snap(m_startRect.y() + dy));
    } else if (m_drag == Resize && currentObject()) {
        const bool line = currentObject()->kind == ReportObject::Line;
        const double minimum = line ? 0.0 : 1.0;
        // A line may collapse to 0 in either direction; other objects keep at least 1.
        currentObject()->rect.setWidth(qMax(minimum, snap(m_startRect.width() + dx)));
        currentObject()->rect.setHeight(qMax(minimum, snap(m_startRect.height() + dy)));
    } else if (m_drag == BandHeight && currentBand()) {
        currentBand()->height = qMax(1.0, snap(m_startHeight + dy));
        // A height change grows or shrinks the canvas at once.
        resize(sizeHint());
    }
    update();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const Drag drag = m_drag;
    m_drag = None;
    // A click that did not move changes nothing and emits nothing.
    if (drag == None || event->position().toPoint() == m_pressPos)
        return;
    if (drag == Move)
        moveObjectToBandAt(objectRect(m_band, m_object).topLeft() + QPoint(1, 1));
    changed();
    emit selectionChanged();
}

void DesignerCanvas::moveObjectToBandAt(const QPoint &pos)
{
    const int target = bandAt(pos);
    ReportObject *object = currentObject();
    if (!object || target < 0 || target == m_band)
        return;
    const QRect from = bandRect(m_band);
    const QRect to = bandRect(target);
    // The object is copied first, because removing it from the source band invalidates the
    // pointer.
    ReportObject moved = *object;
    // Keeps the object where it was on screen. Moving from a band body at 100 to one at 160, at
    // scale 2, lowers y by 30 units, clamped at 0.
    moved.rect.moveTop(qMax(0.0, snap(moved.rect.y() + (from.y() - to.y()) / m_scale)));
    m_design.bands[m_band].objects.remove(m_object);
    m_design.bands[target].objects << moved;
    select(target, int(m_design.bands[target].objects.size()) - 1);
}

void DesignerCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press handler does the selection. The drag it started is cancelled so that the release
    // edits nothing.
    mousePressEvent(event);
    m_drag = None;
    if (currentObject() && currentObject()->kind == ReportObject::Text)
        editText();
}

void DesignerCanvas::editText()
{
    QString text = currentObject()->text;
    // A cancel leaves the object's text unchanged.
    if (!DialogService::instance().inputText(QStringLiteral("编辑文本"), QStringLiteral("文本:"), text))
        return;
    currentObject()->text = text;
    changed();
    emit selectionChanged();
}

void DesignerCanvas::keyPressEvent(QKeyEvent *event)
{
    ReportObject *object = currentObject();
    // Shift turns the arrow keys from moving by 1 unit to resizing by 1 unit.
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Delete:
        if (object)
            deleteSelectedObject();
        return;
    case Qt::Key_Tab: {
        ReportBand *band = currentBand();
        // Tab cycles through the band's objects; from no object (-1) it goes to the first.
        if (band && !band->objects.isEmpty())
            select(m_band, (m_object + 1) % int(band->objects.size()));
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (object && object->kind == ReportObject::Text)
            editText();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow keys with no object selected do nothing.
    if (!object)
        return;
    if (resize) {
        // Keyboard resizing keeps the same minimums as dragging but does not snap.
        object->rect.setWidth(qMax(object->kind == ReportObject::Line ? 0.0 : 1.0, object->rect.width() + dx));
        object->rect.setHeight(qMax(object->kind == ReportObject::Line ? 0.0 : 1.0, object->rect.height() + dy));
    } else {
        object->rect.translate(dx, dy);
    }
    changed();
    emit selectionChanged();
}

// Returning false keeps Tab from moving the focus, so it reaches keyPressEvent and cycles the
// objects.
bool DesignerCanvas::focusNextPrevChild(bool) { return false; }
