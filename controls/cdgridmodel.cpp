/*
 * Holds the texts, pictures and column attributes of a report grid and shows them to Qt views as a
 * flat table. Grid row 0 is the header, so every Qt row is the grid row minus one, and the header
 * cells go out through headerData. The mutators check their bounds, change the vectors and then
 * tell the views. Between BeginUpdate and EndUpdate the counter m_updating holds back the row,
 * column and data notices, and the outermost EndUpdate resets the views once. A row stores cells
 * and images only up to the last one written.
 */
#include "cdgridmodel.h"

#include <algorithm>

namespace {
// Returned by reference for cells a row does not store, so cell() never has to build a string.
const QString kEmpty;
}

const QString &TCDGridRow::cell(int c) const
{
    return c >= 0 && c < int(cells.size()) ? cells[size_t(c)] : kEmpty;
}

void TCDGridRow::setCell(int c, const QString &text)
{
    if (c < 0)
        return;
    if (c >= int(cells.size())) {
        // Writing empty text past the stored cells leaves the row short, since unstored cells
        // already read as empty.
        if (text.isEmpty())
            return;
        cells.resize(size_t(c) + 1);
    }
    cells[size_t(c)] = text;
}

TCDGridModel::TCDGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    // The grid always keeps at least the header row and one column; SetRowCount and SetColCount
    // clamp to the same minimum.
    m_rows.resize(1);
    m_columns.resize(1);
}

void TCDGridModel::SetRowCount(int count)
{
    count = std::max(count, 1);
    const int old = RowCount();
    if (count == old)
        return;
    // Inside an update no notice is sent, because EndUpdate resets the views.
    if (m_updating) {
        m_rows.resize(size_t(count));
        return;
    }
    if (count > old) {
        // Grid rows old..count-1 are Qt rows old-1..count-2; for example, old 3 and count 5 insert
        // Qt rows 2 and 3.
        beginInsertRows({}, old - 1, count - 2);
        m_rows.resize(size_t(count));
        endInsertRows();
    } else {
        // Shrinking from 5 to 2 drops Qt rows 1 to 3, which are grid rows 2 to 4.
        beginRemoveRows({}, count - 1, old - 2);
        m_rows.resize(size_t(count));
        endRemoveRows();
    }
}

void TCDGridModel::SetColCount(int count)
{
    count = std::max(count, 1);
    const int old = ColCount();
    if (count == old)
        return;
    if (!m_updating) {
        if (count > old)
            beginInsertColumns({}, old, count - 1);
        else
            beginRemoveColumns({}, count, old - 1);
    }
    // Growing only lengthens m_columns; rows stay short and the new cells read empty.
    m_columns.resize(size_t(count));
    // Cells and images past the new last column are dropped, so raising the count again later
    // gives empty cells.
    if (count < old) {
        for (TCDGridRow &row : m_rows) {
            if (int(row.cells.size()) > count)
                row.cells.resize(size_t(count));
            if (int(row.images.size()) > count)
                row.images.resize(size_t(count));
        }
    }
    if (!m_updating) {
        if (count > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }
    // Sent even inside an update, unlike the model notices.
    emit columnsInfoChanged();
}

QString TCDGridModel::Cell(int col, int row) const
{
    if (!ValidCell(col, row))
        return {};
    // Sequence columns show the grid row number on every line, whatever text is stored; the header
    // still shows its title.
    if (row > 0 && m_columns[size_t(col)].DataType == cdSequence)
        return QString::number(row);
    return m_rows[size_t(row)].cell(col);
}

void TCDGridModel::SetCell(int col, int row, const QString &text)
{
    if (!ValidCell(col, row))
        return;
    m_rows[size_t(row)].setCell(col, text);
    cellChanged(col, row);
}

QImage TCDGridModel::Image(int col, int row) const
{
    if (!ValidCell(col, row))
        return {};
    const auto &images = m_rows[size_t(row)].images;
    return col < int(images.size()) ? images[size_t(col)] : QImage();
}

void TCDGridModel::SetImage(int col, int row, const QImage &image)
{
    if (!ValidCell(col, row))
        return;
    auto &images = m_rows[size_t(row)].images;
    if (col >= int(images.size()))
        images.resize(size_t(col) + 1);
    images[size_t(col)] = image;
    cellChanged(col, row);
}

void TCDGridModel::SetColumn(int col, const TCDColumnInfo &info)
{
    if (!ValidColumn(col))
        return;
    m_columns[size_t(col)] = info;
    if (!m_updating) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        // Qt rows 0..RowCount()-2 are all the lines; with only the header there is no range to
        // report.
        if (RowCount() > 1)
            emit dataChanged(index(0, col), index(RowCount() - 2, col));
    }
    emit columnsInfoChanged();
}

int TCDGridModel::InsertLine(int row)
{
    // Row may equal RowCount(), which appends; row 0 is refused so the header stays first. The
    // result is the row count, unchanged when the row is refused.
    if (row < 1 || row > RowCount())
        return RowCount();
    if (!m_updating)
        beginInsertRows({}, row - 1, row - 1);
    m_rows.insert(m_rows.begin() + row, TCDGridRow());
    if (!m_updating)
        endInsertRows();
    return RowCount();
}

int TCDGridModel::DeleteLine(int row)
{
    if (row < 1 || row >= RowCount())
        return RowCount();
    if (!m_updating)
        beginRemoveRows({}, row - 1, row - 1);
    m_rows.erase(m_rows.begin() + row);
    if (!m_updating)
        endRemoveRows();
    return RowCount();
}

void TCDGridModel::ReplaceRows(std::vector<TCDGridRow> rows)
{
    // An empty set becomes one empty header row, keeping RowCount() at least 1.
    if (rows.empty())
        rows.resize(1);
    if (!m_updating)
        beginResetModel();
    m_rows = std::move(rows);
    if (!m_updating)
        endResetModel();
}

void TCDGridModel::EditRows(const std::function<void(std::vector<TCDGridRow> &)> &edit)
{
    if (!m_updating)
        beginResetModel();
    edit(m_rows);
    // Whatever the edit leaves, at least an empty header row remains.
    if (m_rows.empty())
        m_rows.resize(1);
    if (!m_updating)
        endResetModel();
}

void TCDGridModel::ReorderRows(const std::vector<int> &order)
{
    const size_t count = m_rows.size();
    // An order of the wrong size, or with an index out of range or repeated, is ignored before any
    // view notice is sent.
    if (order.size() != count)
        return;
    std::vector<bool> seen(count, false);
    for (const int from : order) {
        if (from < 0 || size_t(from) >= count || seen[size_t(from)])
            return;  // not a permutation
        seen[size_t(from)] = true;
    }
    if (!m_updating)
        beginResetModel();
    // The permutation is applied cycle by cycle in place: every row is moved once and no second
    // table of rows is built. `seen` now marks the places already filled.
    std::fill(seen.begin(), seen.end(), false);
    for (size_t start = 0; start < count; ++start) {
        if (seen[start] || size_t(order[start]) == start) {
            seen[start] = true;
            continue;
        }
        // With order {0, 2, 3, 1}, the cycle from 1 moves row 2 into place 1, row 3 into place 2,
        // then the saved row 1 into place 3.
        TCDGridRow first = std::move(m_rows[start]);
        size_t to = start;
        while (true) {
            seen[to] = true;
            const size_t from = size_t(order[to]);
            if (from == start) {
                m_rows[to] = std::move(first);
                break;
            }
            m_rows[to] = std::move(m_rows[from]);
            to = from;
        }
    }
    if (!m_updating)
        endResetModel();
}

void TCDGridModel::EndUpdate()
{
    // Only the call that brings the counter back to zero resets the views; an extra call at zero
    // does nothing.
    if (m_updating > 0 && --m_updating == 0) {
        beginResetModel();
        endResetModel();
        emit columnsInfoChanged();
    }
}

void TCDGridModel::cellChanged(int col, int row)
{
    if (m_updating)
        return;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

int TCDGridModel::rowCount(const QModelIndex &parent) const
{
    // The header row is not a Qt row, and an index has no children because the table is flat.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TCDGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColCount();
}

QVariant TCDGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(col, row);
    case Qt::TextAlignmentRole:
        // Only taRightJustify aligns right; every other value, taCenter included, aligns left.
        return int((Column(col).Alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (Column(col).DataType == cdImage) {
            const QImage image = Image(col, row);
            if (!image.isNull())
                return image;
        }
        return {};
    default:
        return {};
    }
}

bool TCDGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edit-role writes are taken, and the text goes to grid row index.row() + 1.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant TCDGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && ValidColumn(section))
        return Cell(section, 0);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags TCDGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TCDColumnInfo &info = Column(index.column());
    // Check, image and sequence cells are never edited as text, even when Editing is on and the
    // column is not ReadOnly.
    const bool editableKind = info.DataType != cdCheck && info.DataType != cdImage && info.DataType != cdSequence;
    if (Editing && !info.ReadOnly && editableKind)
        f |= Qt::ItemIsEditable;
    return f;
}
