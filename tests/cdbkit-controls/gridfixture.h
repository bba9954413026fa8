#pragma once

#include "cdgrid.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

// A list of texts written as UTF-8 literals.
inline QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Fills a report grid with titles and lines given as rows of texts.
inline void FillGrid(TCDGrid &grid, const QStringList &titles, const std::vector<QStringList> &lines)
{
    grid.SetColCount(int(titles.size()));
    grid.SetRowCount(int(lines.size()) + 1);
    for (int c = 0; c < titles.size(); ++c)
        grid.SetCells(c, 0, titles[c]);
    for (size_t r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c)
            grid.SetCells(c, int(r) + 1, lines[r][c]);
}

// The lines of the grid, each as its cells joined by "|".
inline QStringList GridLines(const TCDGrid &grid)
{
    QStringList out;
    for (int r = 1; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells << grid.Cells(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
