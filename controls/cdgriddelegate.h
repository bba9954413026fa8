#pragma once

#include <QStyledItemDelegate>

class TCDGrid;

// Paints the lines of the report grid (highlight, alternate colours, OnGetCellColor, pictures,
// alignment 2 pixels from the edge) and edits numeric cells with digits, "." and "-" only.
class TCDGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TCDGridDelegate(TCDGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TCDGrid *m_grid;
};
