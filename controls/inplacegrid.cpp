/*
 * A small read-only table behind a drop-down list. TInplaceGrid stores the texts in its model's
 * per-column vectors and keeps the widths and the current row itself; the model reads them back
 * for display. The current row is painted in its own colours, so SetRow repaints the old and new
 * rows and reports the change through rowChanged. Writing a cell can widen its column and request
 * a re-fit, and a mouse press or drag moves the highlight. FindStr does the case-insensitive
 * prefix and whole-entry lookups that typing relies on.
 */
#include "inplacegrid.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {
const QString LineBreak = QStringLiteral("\r\n");
const QColor HighlightBack(115, 135, 157);
}

TInplaceGridModel::TInplaceGridModel(TInplaceGrid *grid) : QAbstractTableModel(grid), m_grid(grid)
{
    // Starts with one column whose vector stays empty until a row count is set; Cells reads
    // missing entries as empty text through value.
    m_columns.resize(1);
}

int TInplaceGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TInplaceGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TInplaceGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The colours follow the grid's current row, not the view's selection, which is switched off.
    const bool current = index.row() == m_grid->Row();
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->Cells(index.column(), index.row());
    case Qt::BackgroundRole:
        return current ? HighlightBack : QColor(Qt::white);
    case Qt::ForegroundRole:
        return current ? QColor(Qt::white) : QColor(Qt::black);
    default:
        return {};
    }
}

TInplaceGrid::TInplaceGrid(QWidget *parent) : QTableView(parent), m_model(new TInplaceGridModel(this))
{
    setModel(m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    horizontalHeader()->setMinimumSectionSize(0);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #d0d0d0; } QTableView::item { padding-left: 2px; padding-right: 2px; }"));
    m_widths.resize(1);
    m_widths[0] = 64;
    horizontalHeader()->resizeSection(0, 64);
}

void TInplaceGrid::SetRowCount(int n)
{
    n = std::max(0, n);
    m_model->beginResetModel();
    // Every column vector keeps exactly m_rows entries, and added entries are empty.
    m_model->m_rows = n;
    for (auto &column : m_model->m_columns)
        column.resize(n);
    m_model->endResetModel();
    // The stored widths are applied again after the reset, using 64 for a column without one.
    for (int c = 0; c < ColCount(); ++c)
        horizontalHeader()->resizeSection(c, m_widths.value(c, 64));
    // A current row past the new end is cleared, which emits rowChanged(-1).
    if (m_row >= n)
        SetRow(-1);
}

void TInplaceGrid::SetColCount(int n)
{
    // At least one column is always kept. Columns that are new, or whose width is 0 or less, get
    // 64 pixels, so an explicit width of 0 does not survive this call.
    n = std::max(1, n);
    m_model->beginResetModel();
    m_model->m_columns.resize(n);
    for (auto &column : m_model->m_columns)
        column.resize(m_model->m_rows);
    m_model->endResetModel();
    m_widths.resize(n);
    for (int c = 0; c < n; ++c) {
        if (m_widths[c] <= 0)
            m_widths[c] = 64;
        horizontalHeader()->resizeSection(c, m_widths[c]);
    }
}

QString TInplaceGrid::Cells(int c, int r) const
{
    if (c < 0 || c >= ColCount() || r < 0 || r >= RowCount())
        return {};
    return m_model->m_columns[c].value(r);
}

void TInplaceGrid::SetCells(int c, int r, const QString &text)
{
    if (c < 0 || c >= ColCount() || r < 0 || r >= RowCount())
        return;
    // Repaints only that cell, then widens the column if the text needs more room.
    m_model->m_columns[c][r] = text;
    const QModelIndex i = m_model->index(r, c);
    emit m_model->dataChanged(i, i);
    widenFor(c, text);
}

QStringList TInplaceGrid::Column(int c) const
{
    QStringList texts;
    for (int r = 0; r < RowCount(); ++r)
        texts << Cells(c, r);
    return texts;
}

void TInplaceGrid::SetColumn(int c, const QStringList &texts)
{
    // Rows beyond the end of texts are set to empty, and extra texts are dropped.
    for (int r = 0; r < RowCount(); ++r)
        SetCells(c, r, texts.value(r));
}

int TInplaceGrid::ColWidths(int c) const
{
    return m_widths.value(c, 0);
}

void TInplaceGrid::SetColWidths(int c, int width)
{
    if (c < 0 || c >= ColCount())
        return;
    m_widths[c] = std::max(0, width);
    horizontalHeader()->resizeSection(c, m_widths[c]);
}

void TInplaceGrid::SetDefaultRowHeight(int h)
{
    m_rowHeight = std::max(8, h);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
}

void TInplaceGrid::widenFor(int c, const QString &text)
{
    // The text's advance plus 8 pixels. Example: a 100-pixel text needs 108, so a 64-pixel column
    // becomes 108 and a re-fit is requested. Columns only grow here.
    const int needed = fontMetrics().horizontalAdvance(text) + 8;
    if (needed > m_widths.value(c)) {
        SetColWidths(c, needed);
        emit refitRequested();
    }
}

void TInplaceGrid::SetRow(int r)
{
    // Choosing the same row again causes no repaint and no rowChanged.
    if (r < -1 || r >= RowCount() || r == m_row)
        return;
    const int old = m_row;
    m_row = r;
    // Both rows are repainted across all columns because data picks the colours by Row().
    if (old >= 0)
        emit m_model->dataChanged(m_model->index(old, 0), m_model->index(old, ColCount() - 1));
    if (r >= 0) {
        emit m_model->dataChanged(m_model->index(r, 0), m_model->index(r, ColCount() - 1));
        scrollTo(m_model->index(r, 0));
    }
    emit rowChanged(r);
}

bool TInplaceGrid::ListKeyDown(int key)
{
    if (RowCount() == 0)
        return false;
    const int last = RowCount() - 1;
    // From row -1, Up and Down both land on row 0 and Page Down on row page. Example: with 20
    // rows, page 8 and row 15, Page Down gives min(19, 23) = 19.
    const int page = std::max(1, PageRows);
    switch (key) {
    case Qt::Key_Up:
        SetRow(std::max(0, m_row - 1));
        return true;
    case Qt::Key_Down:
        SetRow(std::min(last, m_row + 1));
        return true;
    case Qt::Key_PageUp:
        SetRow(std::max(0, m_row - page));
        return true;
    case Qt::Key_PageDown:
        SetRow(std::min(last, std::max(0, m_row) + page));
        return true;
    default:
        return false;
    }
}

int TInplaceGrid::FindStr(const QString &text, int col) const
{
    // An empty text, a bare CR LF, a bad column or an empty list finds nothing.
    if (text.isEmpty() || text == LineBreak || col < 0 || col >= ColCount() || RowCount() == 0)
        return -1;
    const QString wanted = text.toUpper();
    // Row 0 is tested alone because the joined search below needs a CR LF before each match.
    if ((Cells(col, 0) + LineBreak).toUpper().startsWith(wanted))
        return 0;
    QString joined;
    for (int r = 0; r < RowCount(); ++r)
        joined += Cells(col, r) + LineBreak;
    joined = joined.toUpper();
    // Each row is followed by CR LF, so searching for CR LF plus wanted hits only the start of a
    // row, and a wanted ending in CR LF matches only a whole row. Example: with rows 'ABC' and
    // 'AB', the text 'ab' plus CR LF fails row 0 and finds 'AB' in the joined text.
    const qsizetype at = joined.indexOf(LineBreak + wanted);
    if (at < 0)
        return -1;
    const qsizetype start = at + LineBreak.size();
    const qsizetype end = joined.indexOf(LineBreak, start);
    const QString entry = joined.mid(start, end - start);
    // The matched entry is mapped back to the first row with the same upper-case text, so
    // duplicates give the earliest row.
    for (int r = 0; r < RowCount(); ++r)
        if (Cells(col, r).toUpper() == entry)
            return r;
    return -1;
}

void TInplaceGrid::mousePressEvent(QMouseEvent *event)
{
    // Pressing on a row highlights it without going through the table view's own press handling.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        SetRow(index.row());
}

void TInplaceGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Moving without a held button does nothing; while a button is held, the highlight follows the
    // pointer.
    if (event->buttons() == Qt::NoButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        SetRow(index.row());
}

void TInplaceGrid::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}
