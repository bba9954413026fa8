/*
 * Draws the header row of the report grid and turns clicks near a title's left edge into sorts. A
 * press stores the column in m_pressed, which paintSection reads to draw that cell sunken. The
 * release clears it and calls the grid's headerClicked only when it is still on that cell within
 * SortReach of its left edge. With MultiTitle each section paints its lower title plus its own
 * slice of the group's upper cell, so neighbouring sections together draw one continuous upper
 * cell.
 */
#include "cdgridheader.h"

#include "cdgrid.h"
#include "columntitle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

TCDGridHeader::TCDGridHeader(TCDGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignCenter);
}

QString TCDGridHeader::UpperTitle(const QString &title) { return ColumnTitle::upper(title); }

QString TCDGridHeader::LowerTitle(const QString &title) { return ColumnTitle::lower(title); }

// Walks outward from col while a neighbour's title gives the same upper part; an empty upper part
// returns at once, so titles without one never merge.
void TCDGridHeader::GroupSpan(int col, int &first, int &last) const
{
    first = last = col;
    const QString upper = UpperTitle(m_grid->Cells(col, 0));
    if (upper.isEmpty())
        return;
    auto shares = [&](int c) { return UpperTitle(m_grid->Cells(c, 0)) == upper; };
    while (first > 0 && shares(first - 1))
        --first;
    while (last + 1 < m_grid->ColCount() && shares(last + 1))
        ++last;
}

QSize TCDGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // One row height, or two with MultiTitle so the upper and lower titles each get a row; e.g. 20
    // becomes 40.
    size.setHeight(m_grid->DefaultRowHeight() * (m_grid->MultiTitle() ? 2 : 1));
    return size;
}

int TCDGridHeader::sectionLeft(int logicalIndex) const { return sectionViewportPosition(logicalIndex); }

void TCDGridHeader::setPressed(int logicalIndex)
{
    // Repaints only when the pressed column actually changes.
    if (m_pressed == logicalIndex)
        return;
    m_pressed = logicalIndex;
    viewport()->update();
}

void TCDGridHeader::mousePressEvent(QMouseEvent *event)
{
    // Clears any earlier press first; without CanSort, with another button or near an edge, no
    // column stays pressed.
    setPressed(-1);
    if (m_grid->CanSort && event->button() == Qt::LeftButton) {
        const int x = event->position().toPoint().x();
        const int col = logicalIndexAt(x);
        if (col >= 0) {
            const int left = sectionLeft(col);
            const int right = left + sectionSize(col);
            // Example: for a section from x 0 to 100, presses at x 8 to 92 mark it; x 5 or 95 is
            // left to resizing.
            if (x - left > PressMargin && right - x > PressMargin)
                setPressed(col);
        }
    }
    // The view keeps the mouse until the release (implicit grab); a press at an edge goes on to
    // resize the column as usual.
    QHeaderView::mousePressEvent(event);
}

void TCDGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is copied before it is cleared, so the cell is repainted raised whatever the
    // checks below decide.
    const int pressed = m_pressed;
    setPressed(-1);
    QHeaderView::mouseReleaseEvent(event);
    if (pressed < 0 || event->button() != Qt::LeftButton || !m_grid->CanSort)
        return;
    const QPoint pos = event->position().toPoint();
    // A release dragged off the header or onto another section is not a click.
    if (pos.y() < 0 || pos.y() >= height() || logicalIndexAt(pos.x()) != pressed)
        return;
    const int fromLeft = pos.x() - sectionLeft(pressed);
    // Only the left part counts, 0 to 18 pixels from the edge; a release farther right just ends
    // the press without sorting.
    if (fromLeft >= 0 && fromLeft <= SortReach)
        m_grid->headerClicked(pressed);
}

void TCDGridHeader::paintCell(QPainter *painter, const QRect &rect, const QString &text, bool drawRaised) const
{
    // An invalid TopColor falls back to the palette's button colour.
    const QColor face = m_grid->TopColor.isValid() ? m_grid->TopColor : palette().color(QPalette::Button);
    painter->fillRect(rect, face);
    // Light top and left edges with dark bottom and right edges look raised; swapping the pens
    // makes the cell look sunken.
    painter->setPen(drawRaised ? Qt::white : Qt::gray);
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->setPen(drawRaised ? Qt::gray : Qt::white);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setPen(Qt::black);
    painter->setFont(m_grid->TopFont);
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TCDGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!m_grid->WDraw) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    const QString title = m_grid->Cells(logicalIndex, 0);
    int first = logicalIndex, last = logicalIndex;
    if (m_grid->MultiTitle())
        GroupSpan(logicalIndex, first, last);
    if (m_grid->MultiTitle() && first != last) {
        const int half = rect.height() / 2;
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const QRect upper(left, rect.top(), right - left, half);
        // The upper cell spans the whole group but is clipped to this section's upper half, so
        // each section paints only its own slice.
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), half));
        paintCell(painter, upper.adjusted(0, 0, -1, -1), UpperTitle(title), true);
        painter->setClipRect(rect);
        paintCell(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half).adjusted(0, 0, -1, -1),
                  LowerTitle(title), logicalIndex != m_pressed);
    } else {
        // Under MultiTitle a column outside any group still shows only LowerTitle of its title.
        paintCell(painter, rect.adjusted(0, 0, -1, -1), m_grid->MultiTitle() ? LowerTitle(title) : title,
                  logicalIndex != m_pressed);
    }
    if (logicalIndex == m_grid->SortColumn()) {
        painter->setClipRect(rect);
        // The triangle sits 8 pixels in from the top-left corner, inside the SortReach area;
        // ascending points up, descending points down.
        const QPoint o = rect.topLeft() + QPoint(8, 8);
        QPolygon triangle;
        if (m_grid->SortAscending())
            triangle << o + QPoint(0, 5) << o + QPoint(8, 5) << o + QPoint(4, 0);
        else
            triangle << o << o + QPoint(8, 0) << o + QPoint(4, 5);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::darkGray);
        painter->drawPolygon(triangle);
    }
    painter->restore();
}
