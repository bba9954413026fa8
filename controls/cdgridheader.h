#pragma once

#include <QHeaderView>

class TCDGrid;

// The header row of the report grid: raised cells in TopColor and TopFont, the sort triangle,
// and with MultiTitle two levels: titles "A|B" of adjacent columns share one upper cell "A".
// With CanSort, a press well inside a cell (more than PressMargin pixels from both edges) marks
// it pressed and drawn sunken; releasing on that cell no further than SortReach pixels from its
// left edge (where the sort triangle sits) sorts by it. Presses near an edge only resize.
class TCDGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit TCDGridHeader(TCDGrid *grid);

    // The span of columns around col whose titles share the prefix before "|"; first == last
    // when the title has no prefix shared with a neighbour.
    void GroupSpan(int col, int &first, int &last) const;
    static QString UpperTitle(const QString &title);
    static QString LowerTitle(const QString &title);

    static constexpr int PressMargin = 7;
    static constexpr int SortReach = 18;
    int PressedColumn() const { return m_pressed; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintCell(QPainter *painter, const QRect &rect, const QString &text, bool drawRaised) const;
    int sectionLeft(int logicalIndex) const;
    void setPressed(int logicalIndex);
    TCDGrid *m_grid;
    int m_pressed = -1;
};
