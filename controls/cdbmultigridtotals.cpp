/*
 * Paints the grid's last row as a bar that stays fixed below the scrolling lines. Each cell is
 * placed at its header section's viewport position, so the bar follows horizontal scrolling, and
 * the cell is drawn by the shared PaintGridCell with its totals flag set. Rules at y 0 and y 2
 * form a double line above the cells, which start at y 3.
 */
#include "cdbmultigridtotals.h"

#include "cdbmultigrid.h"
#include "cdbmultigriddelegate.h"

#include <QHeaderView>
#include <QPainter>

TCDBGridTotalsBar::TCDBGridTotalsBar(TCDBCustomGrid *grid) : QWidget(grid), m_grid(grid) {}

void TCDBGridTotalsBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_grid->OuColor);
    const int row = m_grid->RowCount() - 1;
    const QHeaderView *header = m_grid->horizontalHeader();
    const int height = m_grid->DefaultRowHeight();
    const bool sequenceFirst = m_grid->ColCount() > 1 && m_grid->Columns(0).DataType() == cbSequence;
    for (int c = 0; c < m_grid->ColCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        QRect cell(header->sectionViewportPosition(c), 3, header->sectionSize(c), height);
        // When column 0 is a sequence column, its cell is widened over column 1 and column 1 is
        // skipped, so the total's text spans both. For example, widths 40 and 100 give one
        // 140-pixel cell. If column 1 is hidden, it is skipped by the hidden test above and column
        // 0 keeps its own width.
        if (c == 0 && sequenceFirst && !header->isSectionHidden(1))
            cell.setWidth(cell.width() + header->sectionSize(1));
        if (c == 1 && sequenceFirst)
            continue;
        PaintGridCell(&p, *m_grid, c, row, cell, true);
        p.setPen(QColor(160, 160, 160));
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, width(), 0);
    p.drawLine(0, 2, width(), 2);
}
