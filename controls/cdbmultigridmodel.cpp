#include "cdbmultigridmodel.h"

#include "cdbmultigrid.h"

TCDBGridModel::TCDBGridModel(TCDBCustomGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

int TCDBGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent gets zero rows.
    return parent.isValid() ? 0 : m_grid->modelRowCount();
}

int TCDBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid->ColCount();
}

QVariant TCDBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Tooltips show the same full cell text as the display role.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_grid->GetCells(index.column(), index.row() + 1);
    return {};
}

QVariant TCDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_grid->GetCells(section, 0);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

// A reset with nothing in between makes every view throw away its cached rows and columns and
// query them all again.
void TCDBGridModel::refreshAll()
{
    beginResetModel();
    endResetModel();
}

void TCDBGridModel::refreshCell(int col, int gridRow)
{
    const QModelIndex i = index(gridRow - 1, col);
    if (i.isValid())
        emit dataChanged(i, i);
}

void TCDBGridModel::refreshHeader()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
