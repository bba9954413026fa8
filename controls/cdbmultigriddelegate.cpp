/*
 * Paints the bill grid's cells. TCDBGridDelegate maps each model index to grid coordinates and
 * hands it to PaintGridCell, which picks colours and lets OnGetCellColor override them. It then
 * draws by column kind: digit boxes for cbJinE through JinEDigits and DrawJinE, a scaled picture
 * for cbImage, centred text for the totals row and aligned text otherwise. The focus frame is
 * drawn last, over the content.
 */
#include "cdbmultigriddelegate.h"

#include "cellnumbertext.h"
#include "cdbmultigrid.h"
#include "cdbmultigridpicture.h"

#include <QPainter>

namespace {
// Eleven boxes of 11 pixels make 121, the width SetDataType gives a cbJinE column.
constexpr int BoxWidth = 11;
constexpr int BoxCount = 11;
const QColor FocusFrame(0, 0, 255);

void DrawJinE(QPainter *p, const QRect &rect, const QString &text, const QColor &font)
{
    const QString digits = JinEDigits(text);
    p->setPen(font);
    // Digits fill the boxes from the right, so the two decimal digits sit in boxes 9 and 10. For
    // "1,234.5" the digits 123450 take boxes 5 to 10, and beyond 11 digits the leftmost are not
    // drawn.
    for (int i = 0; i < digits.size() && i < BoxCount; ++i) {
        const int box = BoxCount - 1 - i;
        const QRect cell(rect.left() + box * BoxWidth, rect.top(), BoxWidth, rect.height());
        p->drawText(cell, Qt::AlignCenter, digits.at(digits.size() - 1 - i));
    }
    p->setPen(QColor(192, 192, 192));
    for (int k = 0; k <= BoxCount; ++k) {
        const int x = rect.left() + k * BoxWidth;
        if (x <= rect.right())
            p->drawLine(x, rect.top(), x, rect.bottom());
    }
    p->setPen(Qt::red);
    // The red line at box 9 separates the two decimal digits from the whole part.
    const int red = rect.left() + 9 * BoxWidth;
    if (red <= rect.right())
        p->drawLine(red, rect.top(), red, rect.bottom());
}

void DrawPicture(QPainter *p, const QRect &rect, const QImage &image)
{
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    if (image.isNull() || inner.isEmpty())
        return;
    QSize size = image.size();
    // Images only shrink, keeping their aspect ratio. A smaller image is drawn at its own size,
    // centred.
    if (size.width() > inner.width() || size.height() > inner.height())
        size.scale(inner.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(inner.center());
    p->drawImage(target, image);
}
}  // namespace

QString JinEDigits(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return {};
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    // The fraction is cut or padded to two digits, so "12.345" gives "1234".
    QString fraction = point < 0 ? QStringLiteral("00") : t.mid(point + 1);
    fraction = fraction.left(2).leftJustified(2, u'0');
    return (whole + fraction).trimmed();
}

void PaintGridCell(QPainter *p, const TCDBCustomGrid &grid, int col, int row, const QRect &rect, bool totalsRow)
{
    const TCDBColumn &column = grid.Columns(col);
    const TCDBColumnDataType kind = column.DataType();
    // Odd rows take JiColor and even rows OuColor, and cbJinE lines below the header use
    // JinEColor.
    QColor background = row % 2 ? grid.JiColor : grid.OuColor;
    if (kind == cbJinE && row > 0)
        background = grid.JinEColor;
    QColor font = grid.palette().color(QPalette::Text);
    if (grid.OnGetCellColor)
        grid.OnGetCellColor(const_cast<TCDBCustomGrid *>(&grid), col, row, background, font);
    p->fillRect(rect, background);
    const QString text = grid.GetCells(col, row);
    if (kind == cbJinE && row > 0) {
        DrawJinE(p, rect, text, font);
    } else if (kind == cbImage && !totalsRow) {
        if (const TCellPicture *picture = grid.Picture(col, row))
            DrawPicture(p, rect, picture->image);
    } else if (totalsRow) {
        p->setPen(font);
        p->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, FitNumberText(text, p->fontMetrics(), rect.width() - 2));
    } else {
        p->setPen(font);
        const QRect inner = rect.adjusted(2, 0, -2, 0);
        int flags = column.Alignment;
        // Only top alignment wraps words; the other alignments draw a single line.
        if (column.VAlignment == tvTop)
            flags |= Qt::AlignTop | Qt::TextWordWrap;
        else if (column.VAlignment == tvBottom)
            flags |= Qt::AlignBottom | Qt::TextSingleLine;
        else
            flags |= Qt::AlignVCenter | Qt::TextSingleLine;
        p->drawText(inner, flags, IsNumericKind(kind) ? FitNumberText(text, p->fontMetrics(), inner.width()) : text);
    }
    if (!totalsRow && col == grid.Col() && row == grid.Row()) {
        p->setPen(FocusFrame);
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

TCDBGridDelegate::TCDBGridDelegate(TCDBCustomGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TCDBGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    // Model row n is grid row n + 1, because grid row 0 holds the column titles. Save and restore
    // keep the pen changes from leaking into other cells.
    PaintGridCell(painter, *m_grid, index.column(), index.row() + 1, option.rect, false);
    painter->restore();
}
