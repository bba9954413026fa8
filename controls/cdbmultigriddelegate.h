#pragma once

#include <QStyledItemDelegate>

class QPainter;
class TCDBCustomGrid;

// The digits a cbJinE cell shows in its boxes: the amount with exactly two decimals and the
// decimal point removed ("12.5" → "1250", "3" → "300").
QString JinEDigits(const QString &text);

// Draws one cell of the bill grid: row colours, digit boxes, pictures, alignment, focus frame.
// totalsRow draws the pinned totals row (texts centred).
void PaintGridCell(QPainter *painter, const TCDBCustomGrid &grid, int col, int row, const QRect &rect,
                   bool totalsRow);

class TCDBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TCDBGridDelegate(TCDBCustomGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TCDBCustomGrid *m_grid;
};
