#pragma once

#include <QHeaderView>

class TCDGrid;

// The header row of the report grid: raised cells in TopColor and TopFont, the sort triangle,
// and with MultiTitle two levels: titles "A|B" of adjacent columns share one upper cell "A".
class TCDGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit TCDGridHeader(TCDGrid *grid);

    // The span of columns around col whose titles share the prefix before "|"; first == last
    // when the title has no prefix shared with a neighbour.
    void GroupSpan(int col, int &first, int &last) const;
    static QString UpperTitle(const QString &title);
    static QString LowerTitle(const QString &title);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sizeHint() const override;

private:
    void paintCell(QPainter *painter, const QRect &rect, const QString &text, bool drawRaised) const;
    TCDGrid *m_grid;
};
