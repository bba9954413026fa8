/*
 * Cell text and objects are kept per row behind pointers that stay null until the row's first
 * write. Each row's arrays grow to the column count only when a cell past their end is set, and
 * reads past the end return empty text or a null object. Row insertion and removal shift the rows
 * while RowCount stays fixed. MoveRow and MoveColumn reorder the rows and cells by moving them,
 * not copying them.
 */
#include "cdbmultigridcells.h"

#include <algorithm>

void CDBGridCells::SetRowCount(int n)
{
    m_rows.resize(size_t(std::max(0, n)));
}

// Shrinking trims each row's arrays and frees the objects beyond the new count. Growing leaves the
// arrays short, and reads treat the missing cells as empty.
void CDBGridCells::SetColCount(int n)
{
    m_cols = std::max(0, n);
    for (auto &row : m_rows) {
        if (!row)
            continue;
        if (row->texts.size() > m_cols)
            row->texts.resize(m_cols);
        if (int(row->objects.size()) > m_cols)
            row->objects.resize(size_t(m_cols));
    }
}

QString CDBGridCells::Text(int col, int row) const
{
    if (!valid(col, row) || !m_rows[size_t(row)])
        return {};
    return m_rows[size_t(row)]->texts.value(col);
}

CDBGridCells::Row &CDBGridCells::ensureRow(int row)
{
    auto &r = m_rows[size_t(row)];
    if (!r)
        r = std::make_unique<Row>();
    return *r;
}

void CDBGridCells::SetText(int col, int row, const QString &text)
{
    if (!valid(col, row))
        return;
    // Writing empty text to an unallocated row changes nothing, so the row stays unallocated.
    if (text.isEmpty() && !m_rows[size_t(row)])
        return;
    Row &r = ensureRow(row);
    if (r.texts.size() <= col)
        r.texts.resize(m_cols);
    r.texts[col] = text;
}

TCellObject *CDBGridCells::Object(int col, int row) const
{
    if (!valid(col, row) || !m_rows[size_t(row)])
        return nullptr;
    const auto &objects = m_rows[size_t(row)]->objects;
    return size_t(col) < objects.size() ? objects[size_t(col)].get() : nullptr;
}

void CDBGridCells::SetObject(int col, int row, std::unique_ptr<TCellObject> object)
{
    if (!valid(col, row))
        return;
    // Setting no object on a cell that has none changes nothing, so no row is allocated for it.
    if (!object && !Object(col, row))
        return;
    Row &r = ensureRow(row);
    if (r.objects.size() <= size_t(col))
        r.objects.resize(size_t(m_cols));
    r.objects[size_t(col)] = std::move(object);
}

void CDBGridCells::ClearRow(int row)
{
    if (row >= 0 && row < RowCount())
        m_rows[size_t(row)].reset();
}

void CDBGridCells::InsertRowAt(int at)
{
    if (at < 0 || at >= RowCount())
        return;
    m_rows.pop_back();
    m_rows.insert(m_rows.begin() + at, nullptr);
}

void CDBGridCells::RemoveRowAt(int at)
{
    if (at < 0 || at >= RowCount())
        return;
    m_rows.erase(m_rows.begin() + at);
    m_rows.emplace_back();
}

// The row is erased before it is inserted at to, so moving 0 to 2 in A B C D gives B C A D.
void CDBGridCells::MoveRow(int from, int to)
{
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to)
        return;
    auto row = std::move(m_rows[size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(row));
}

void CDBGridCells::MoveColumn(int from, int to)
{
    if (from < 0 || from >= m_cols || to < 0 || to >= m_cols || from == to)
        return;
    for (auto &row : m_rows) {
        if (!row)
            continue;
        // Both arrays are padded to the column count first, so from and to are in range.
        // Unallocated rows hold only empty cells and need no move.
        row->texts.resize(m_cols);
        row->objects.resize(size_t(m_cols));
        QString text = row->texts.takeAt(from);
        row->texts.insert(to, text);
        auto object = std::move(row->objects[size_t(from)]);
        row->objects.erase(row->objects.begin() + from);
        row->objects.insert(row->objects.begin() + to, std::move(object));
    }
}
