/*
 * Draws each body cell of the report grid itself unless WDraw is off. It picks the highlight from
 * the grid's selection mode, and lets OnGetCellColor handlers change the colours of ordinary
 * cells. Editors come from the standard delegate; numeric columns also get a number validator.
 */
#include "cdgriddelegate.h"

#include "cdgrid.h"
#include "cellnumbertext.h"
#include "numbervalidator.h"

#include <QLineEdit>
#include <QPainter>

TCDGridDelegate::TCDGridDelegate(TCDGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TCDGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_grid->WDraw) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int col = index.column();
    // Model rows count from the first line, while grid rows count the header as row 0, so model
    // row 0 is grid row 1.
    const int row = index.row() + 1;
    const QModelIndex current = m_grid->currentIndex();
    bool highlight;
    // With multi-select the highlight follows the selected-line set rather than the current cell;
    // with row select the whole current row lights up; otherwise only the current cell does.
    if (m_grid->MultiSelect())
        highlight = m_grid->IsSelected(row);
    else if (m_grid->RowSelect())
        highlight = current.isValid() && current.row() == index.row();
    else
        highlight = current == index;

    QColor brush, font;
    if (highlight) {
        brush = QColor(115, 135, 157);
        font = Qt::white;
    } else if (col < m_grid->FixedCols) {
        brush = m_grid->palette().color(QPalette::Button);
        font = Qt::black;
    } else {
        // Odd lines get JiColor and even lines OuColor. Connected handlers may then change either
        // colour by reference. Highlighted and fixed cells never reach the signal.
        brush = row % 2 ? m_grid->JiColor : m_grid->OuColor;
        font = Qt::black;
        emit m_grid->OnGetCellColor(m_grid, col, row, brush, font);
    }
    painter->save();
    painter->fillRect(option.rect, brush);
    painter->setClipRect(option.rect);
    const TCDColumnInfo &info = m_grid->Model()->Column(col);
    if (info.DataType == cdImage) {
        const QImage image = m_grid->Images(col, row);
        if (!image.isNull()) {
            QSize size = image.size();
            // Pictures are only shrunk, keeping their aspect ratio; smaller ones keep their size
            // and are centred in the cell.
            if (size.width() > option.rect.width() || size.height() > option.rect.height())
                size.scale(option.rect.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(), size);
            target.moveCenter(option.rect.center());
            painter->drawImage(target, image);
        }
    } else {
        painter->setPen(font);
        painter->setFont(m_grid->font());
        const Qt::Alignment align = (info.Alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QRect inner = option.rect.adjusted(2, 0, -2, 0);
        painter->drawText(inner, int(align | Qt::TextSingleLine), FitNumberText(m_grid->Cells(col, row), painter->fontMetrics(), inner.width()));
    }
    painter->restore();
}

QWidget *TCDGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // Only line edits of numeric columns get the validator; any other editor is returned as
        // created.
        if (m_grid->Model()->Column(index.column()).DataType == cdNumeric)
            edit->setValidator(new NumberTextValidator(edit));
    }
    return editor;
}
