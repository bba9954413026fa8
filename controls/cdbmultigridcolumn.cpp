/*
 * Column setters write through to the owning grid: the title goes to its header cell, and
 * type-driven widths and visibility go to the grid's layout.
 */
#include "cdbmultigridcolumn.h"

#include "cdbmultigrid.h"

QString TCDBColumn::DispText() const
{
    return m_grid->GetCells(m_index, 0);
}

void TCDBColumn::SetDispText(const QString &text)
{
    m_grid->SetCells(m_index, 0, text);
}

void TCDBColumn::SetDataType(TCDBColumnDataType type)
{
    m_dataType = type;
    // A column past the grid's ColCount only records its type.
    if (m_index >= m_grid->ColCount())
        return;
    if (type == cbJinE) {
        m_grid->SetColWidths(m_index, 121);
    } else if (type == cbSequence) {
        m_grid->SetColWidths(m_index, 40);
        ReadOnly = true;
    }
    m_grid->columnLayoutChanged();
}

void TCDBColumn::SetVisible(bool visible)
{
    Visible = visible;
    m_grid->columnLayoutChanged();
}
