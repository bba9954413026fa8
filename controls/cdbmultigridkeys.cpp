// Keyboard and mouse of the bill grid.
#include "cdbmultigrid.h"

#include "cdbmultigridpicture.h"
#include "dberror.h"
#include "inplacegrideditor.h"
#include "popupphoto.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

// Looks to the right of c for a visible column, but only among columns below the smaller of
// ColCount and DispRight, and returns -1 when there is none. With 6 columns and DispRight 4,
// starting at c=2 only column 3 is checked.
int TCDBCustomGrid::nextVisibleCol(int c) const
{
    const int last = std::min(ColCount(), DispRight);
    for (int i = c + 1; i < last; ++i)
        if (m_columns[size_t(i)]->Visible)
            return i;
    return -1;
}

// Searches left from one column before c, with c clamped to the same limit. Passing the limit
// itself therefore finds the last visible displayed column, which is how the End keys use it.
// Returns -1 when there is none.
int TCDBCustomGrid::prevVisibleCol(int c) const
{
    for (int i = std::min(c, std::min(ColCount(), DispRight)) - 1; i >= 0; --i)
        if (m_columns[size_t(i)]->Visible)
            return i;
    return -1;
}

// Gives the first visible column that is not a sequence column, or 0 when no such column exists.
int TCDBCustomGrid::firstLineCol() const
{
    const int last = std::min(ColCount(), DispRight);
    for (int i = 0; i < last; ++i)
        if (m_columns[size_t(i)]->Visible && m_columns[size_t(i)]->DataType() != cbSequence)
            return i;
    return 0;
}

void TCDBCustomGrid::moveLineStart(int r)
{
    // Column 0 is tried first; when MoveTo refuses it, the first data column is used.
    if (!MoveTo(0, r))
        MoveTo(firstLineCol(), r);
}

void TCDBCustomGrid::moveEnter()
{
    // Enter on the last column, or at or beyond MaxRight, wraps to the start of the next line.
    if (m_col == ColCount() - 1 || m_col >= MaxRight) {
        moveLineStart(m_row + 1);
        return;
    }
    const int next = nextVisibleCol(m_col);
    if (next >= 0)
        MoveTo(next, m_row);
    else
        MoveTo(firstLineCol(), m_row + 1);
}

bool TCDBCustomGrid::moveTab(bool forward)
{
    const int cols = std::min(ColCount(), DispRight);
    const int rows = RowCount();
    int c = m_col;
    int r = m_row;
    for (int step = 0; step < cols * rows; ++step) {
        if (forward) {
            if (++c >= cols) {
                c = 0;
                if (++r >= rows)
                    r = 1;
            }
        } else {
            if (--c < 0) {
                c = cols - 1;
                if (--r < 1)
                    r = rows - 1;
            }
        }
        if (selectCell(c, r))
            return MoveTo(c, r);
    }
    return false;
}

int TCDBCustomGrid::topVisibleLine() const
{
    const int row = rowAt(0);
    return row < 0 ? 1 : row + 1;
}

int TCDBCustomGrid::lastFullyVisibleLine() const
{
    const int height = viewport()->height();
    int row = rowAt(height - 1);
    // When no line lies under the bottom pixel, the result is m_entryRow clamped to the line count
    // and to at least 1.
    if (row < 0)
        return std::max(1, std::min(m_entryRow, modelRowCount()));
    // A line cut off by the bottom edge does not count as fully visible, so the line above it is
    // used.
    if (rowViewportPosition(row) + rowHeight(row) > height && row > 0)
        --row;
    return row + 1;
}

bool TCDBCustomGrid::handleCtrlKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        MoveTo(m_col, topVisibleLine());
        return true;
    case Qt::Key_PageDown:
        // Ctrl+PageDown never moves past the entry line.
        MoveTo(m_col, std::min(lastFullyVisibleLine(), m_entryRow));
        return true;
    case Qt::Key_Home:
        moveLineStart(1);
        return true;
    case Qt::Key_End: {
        const int last = prevVisibleCol(std::min(ColCount(), DispRight));
        MoveTo(last, m_entryRow);
        return true;
    }
    case Qt::Key_Left:
        // Ctrl+Left and Ctrl+Right scroll a page sideways without changing the current cell.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Up:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Insert:
        InsertLine(m_row);
        return true;
    case Qt::Key_Delete:
        DeleteLine(m_row);
        return true;
    case Qt::Key_S:
        ExportFile();
        return true;
    case Qt::Key_V:
        // Ctrl+V pastes only into an editable picture column, but the key is consumed in every
        // column.
        if (m_columns[size_t(m_col)]->DataType() == cbImage && !m_columns[size_t(m_col)]->ReadOnly)
            LoadImageFromClipboard(m_col, m_row);
        return true;
    default:
        return false;
    }
}

bool TCDBCustomGrid::handlePlainKey(QKeyEvent *event)
{
    const TCDBColumn &column = *m_columns[size_t(m_col)];
    const bool picture = column.DataType() == cbImage && !column.ReadOnly;
    const int page = std::max(1, lastFullyVisibleLine() - topVisibleLine());
    switch (event->key()) {
    case Qt::Key_Tab:
        // Alt+Tab and Alt+Backtab are left unhandled.
        if (event->modifiers() & Qt::AltModifier)
            return false;
        moveTab(true);
        return true;
    case Qt::Key_Backtab:
        if (event->modifiers() & Qt::AltModifier)
            return false;
        moveTab(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveEnter();
        // The editor opens at the cell Enter moved to.
        if (!EditorVisible())
            ShowEditor();
        return true;
    case Qt::Key_Right: {
        const int next = nextVisibleCol(m_col);
        // Right from the last visible column wraps to the start of the next line, as Enter does.
        if (next >= 0)
            MoveTo(next, m_row);
        else
            MoveTo(firstLineCol(), m_row + 1);
        return true;
    }
    case Qt::Key_Left:
        if (const int prev = prevVisibleCol(m_col); prev >= 0)
            MoveTo(prev, m_row);
        return true;
    case Qt::Key_Up:
        MoveTo(m_col, m_row - 1);
        return true;
    case Qt::Key_Down:
        MoveTo(m_col, m_row + 1);
        return true;
    case Qt::Key_PageUp:
        MoveTo(m_col, std::max(1, m_row - page));
        return true;
    case Qt::Key_PageDown:
        MoveTo(m_col, std::min(m_entryRow, m_row + page));
        return true;
    case Qt::Key_Home:
        moveLineStart(m_row);
        return true;
    case Qt::Key_End:
        MoveTo(prevVisibleCol(std::min(ColCount(), DispRight)), m_row);
        return true;
    case Qt::Key_Delete:
        // Delete is handled only in editable picture columns; elsewhere it is passed on to
        // character handling.
        if (!picture)
            return false;
        DeleteImage(m_col, m_row);
        return true;
    case Qt::Key_F2:
        ShowEditor();
        return true;
    case Qt::Key_F4:
        if (picture)
            LoadImage(m_col, m_row);
        // F4 counts as handled only in picture columns.
        return picture;
    case Qt::Key_Escape:
        HideEditor();
        return true;
    default:
        return false;
    }
}

bool TCDBCustomGrid::AcceptsChar(QChar ch) const
{
    if (!HasColumn(m_col))
        return false;
    const TCDBColumn &column = *m_columns[size_t(m_col)];
    if (column.ReadOnly)
        return false;
    // Numeric columns take digits, '.', '-', '/' and backspace (character 8). Other columns take
    // any character, and read-only columns take none.
    if (IsNumericKind(column.DataType()))
        return ch.isDigit() || ch == u'.' || ch == u'-' || ch == u'/' || ch == QChar(8);
    return true;
}

bool TCDBCustomGrid::handleCharKey(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar ch = text.at(0);
    const TCDBColumn &column = *m_columns[size_t(m_col)];
    // Space in a check column toggles the mark instead of starting an edit.
    if (ch == u' ' && column.DataType() == cbCheck) {
        ToggleCheck(m_col, m_row);
        return true;
    }
    // Control characters other than backspace are left unhandled.
    const bool printable = ch.unicode() > 31 && ch.unicode() != 127;
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (!printable && !backspace)
        return false;
    // Characters the cell refuses still return true, so they are swallowed and not passed on.
    if (!AcceptsChar(backspace ? QChar(8) : ch))
        return true;
    if (!CanEditCell(m_col, m_row))
        return true;
    ShowEditor();
    if (EditorVisible())
        QCoreApplication::sendEvent(ActiveEditor(), event);
    return true;
}

void TCDBCustomGrid::ToggleCheck(int c, int r)
{
    if (!HasColumn(c) || r < 1 || IsTotalRow(r))
        return;
    // A cell holding CheckMark is cleared, and any other text becomes CheckMark; OnCheck receives
    // the new state.
    const bool marked = GetCells(c, r) != CheckMark;
    SetCells(c, r, marked ? CheckMark : QString());
    if (OnCheck)
        OnCheck(this, c, r, marked);
}

bool TCDBCustomGrid::GridKeyDown(QKeyEvent *event)
{
    // The shortcut is tested before any grid key, so it overrides them.
    if (!ShortCutKey.isEmpty() && QKeySequence(event->keyCombination()) == ShortCutKey) {
        LoadData(m_col, m_row);
        return true;
    }
    try {
        if (event->modifiers() & Qt::ControlModifier)
            return handleCtrlKey(event);
        return handlePlainKey(event);
    } catch (const std::exception &e) {
        reportError(e);
        return true;
    }
}

void TCDBCustomGrid::keyPressEvent(QKeyEvent *event)
{
    if (!HasColumn(m_col))
        return;
    if (GridKeyDown(event))
        return;
    // Character input is tried only without Ctrl; anything still unhandled is ignored so the
    // parent widget can take it.
    if (!(event->modifiers() & Qt::ControlModifier) && handleCharKey(event))
        return;
    event->ignore();
}

void TCDBCustomGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // whole characters from the input method open the editor like typed ones
    const QString committed = event->commitString();
    // Only the first committed character is checked, and refused input is accepted so that it is
    // dropped, just as refused typed characters are.
    if (committed.isEmpty() || !HasColumn(m_col) || !AcceptsChar(committed.at(0)) || !CanEditCell(m_col, m_row)) {
        event->accept();
        return;
    }
    ShowEditor();
    if (EditorVisible())
        QCoreApplication::sendEvent(ActiveEditor(), event);
}

void TCDBCustomGrid::LoadData(int c, int r)
{
    if (OnLoadData)
        OnLoadData(this, c, r);
}

QPoint TCDBCustomGrid::MouseToCell(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {-1, -1};
    // Returns the column and the grid line (model row + 1), or (-1, -1) outside the cells.
    return {index.column(), index.row() + 1};
}

void TCDBCustomGrid::mousePressEvent(QMouseEvent *event)
{
    // Any open editor is closed before the current cell moves.
    HideEditor();
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = MouseToCell(event->position().toPoint());
    if (cell.x() >= 0)
        MoveTo(cell.x(), cell.y());
}

void TCDBCustomGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint cell = MouseToCell(event->position().toPoint());
    // Toggles only on data lines before the entry line and never in column 0.
    if (cell.x() > 0 && cell.y() > 0 && cell.y() < m_entryRow && m_columns[size_t(cell.x())]->DataType() == cbCheck)
        ToggleCheck(cell.x(), cell.y());
}

void TCDBCustomGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint cell = MouseToCell(event->position().toPoint());
    const bool dataLine = cell.x() >= 0 && cell.y() > 0 && cell.y() < m_entryRow;
    // The tooltip shows the full text of a data cell and is cleared everywhere else.
    viewport()->setToolTip(dataLine ? GetCells(cell.x(), cell.y()) : QString());
    const bool hand = dataLine && cell.x() > 0 && m_columns[size_t(cell.x())]->DataType() == cbCheck;
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TCDBCustomGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint cell = MouseToCell(event->position().toPoint());
    if (cell.x() < 0)
        return;
    // The handler is told whether the line lies before the entry line; from the entry line on,
    // valid is false.
    const bool valid = cell.y() < m_entryRow;
    if (OnCellDblClick)
        OnCellDblClick(this, cell.x(), cell.y(), valid);
    if (valid && m_columns[size_t(cell.x())]->DataType() == cbImage) {
        const TCellPicture *picture = Picture(cell.x(), cell.y());
        // A picture wider than 2 pixels is shown enlarged; otherwise an editable cell asks for a
        // file. Picture cells return here, so no editor opens on them.
        if (picture && picture->image.width() > 2)
            PopupPhoto(picture->image);
        else if (!m_columns[size_t(cell.x())]->ReadOnly)
            LoadImage(cell.x(), cell.y());
        return;
    }
    if (cell.x() == m_col && cell.y() == m_row)
        ShowEditor();
}

void TCDBCustomGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // The viewport is repainted once focus has left the grid.
    viewport()->update();
}
