#pragma once

#include <QWidget>

class TCDBCustomGrid;

// The totals row of the bill grid, pinned below the scrolling lines whatever the scroll position.
class TCDBGridTotalsBar : public QWidget {
    Q_OBJECT

public:
    explicit TCDBGridTotalsBar(TCDBCustomGrid *grid);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TCDBCustomGrid *m_grid;
};
