#pragma once

#include "multistrings.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

// Sparse cell storage of a grid: a row takes memory only once one of its cells has been written;
// an unwritten cell reads as the empty text with no object. Cells own their objects.
class CDBGridCells {
public:
    int RowCount() const { return int(m_rows.size()); }
    int ColCount() const { return m_cols; }
    void SetRowCount(int n);
    void SetColCount(int n);

    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString &text);
    TCellObject *Object(int col, int row) const;
    // Takes ownership; the previous object of the cell is freed.
    void SetObject(int col, int row, std::unique_ptr<TCellObject> object);

    bool IsAllocated(int row) const { return row >= 0 && row < RowCount() && m_rows[size_t(row)]; }
    // Empties a row and frees its objects.
    void ClearRow(int row);
    // Inserts an empty row before row at (the last row is dropped, the count stays).
    void InsertRowAt(int at);
    // Removes row at (an empty row is added at the end, the count stays).
    void RemoveRowAt(int at);
    void MoveRow(int from, int to);
    void MoveColumn(int from, int to);

private:
    struct Row {
        QVector<QString> texts;
        std::vector<std::unique_ptr<TCellObject>> objects;
    };
    Row &ensureRow(int row);
    bool valid(int col, int row) const { return col >= 0 && col < m_cols && row >= 0 && row < RowCount(); }

    std::vector<std::unique_ptr<Row>> m_rows;
    int m_cols = 0;
};
