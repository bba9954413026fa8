/*
 * Runs a multi-line editor inside a grid cell on the grid's viewport. UpdateContents loads the
 * cell's text from the grid. After that, each edit is written straight back with SetEditText, and
 * PlaceOn refits the box to the new text. Keys that mean something to the grid are rerouted to
 * GridKeyDown. If focus goes anywhere other than the editor or the grid, the grid hides the
 * editor. EditCol and EditRow must be set before UpdateContents.
 */
#include "inplacegridmemo.h"

#include "cdbmultigrid.h"

#include <QApplication>
#include <QKeyEvent>

TInplaceMemo::TInplaceMemo(TCDBCustomGrid *grid) : QPlainTextEdit(grid->viewport()), m_grid(grid)
{
    // Starts hidden, with no wrap and no scroll bars: PlaceOn grows the box to show the whole text
    // instead.
    hide();
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // m_updating is set while UpdateContents loads the grid's own text, so that load is not
        // written back into the cell.
        if (m_updating)
            return;
        m_grid->SetEditText(EditCol, EditRow, toPlainText());
        PlaceOn(m_cell);
    });
}

void TInplaceMemo::UpdateContents()
{
    m_updating = true;
    setPlainText(m_grid->GetEditText(EditCol, EditRow));
    moveCursor(QTextCursor::End);
    m_updating = false;
}

void TInplaceMemo::PlaceOn(const QRect &cell)
{
    m_cell = cell;
    const QFontMetrics metrics(font());
    // The 10000 by 10000 box leaves the text room to lay out unwrapped, so the result is its
    // natural extent.
    const QRect text = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, toPlainText());
    // The box is never smaller than the cell, and adds 16 and 10 pixels to the text. Example: a
    // cell of 80×20 with text of 120×45 gives 136×55; text of 40×15 keeps 80×20.
    const int width = std::max(cell.width(), text.width() + 16);
    const int height = std::max(cell.height(), text.height() + 10);
    setGeometry(cell.x(), cell.y(), width, height);
}

void TInplaceMemo::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A key matching the grid's shortcut reloads the cell through LoadData and is not typed.
    if (!m_grid->ShortCutKey.isEmpty() && QKeySequence(event->keyCombination()) == m_grid->ShortCutKey) {
        m_grid->LoadData(EditCol, EditRow);
        return;
    }
    if (key == Qt::Key_Tab) {
        // Tab reaches the grid as a plain Return.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        m_grid->GridKeyDown(&enter);
        return;
    }
    if (key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
        ((key == Qt::Key_Return || key == Qt::Key_Enter) && ctrl)) {
        // Ctrl is stripped, so Ctrl+Enter reaches the grid as a plain Enter. A plain Enter falls
        // through below and adds a line to the text.
        QKeyEvent plain(QEvent::KeyPress, key, event->modifiers() & ~Qt::ControlModifier, event->text());
        m_grid->GridKeyDown(&plain);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TInplaceMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Switching windows or opening a popup keeps the editor open.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget *next = QApplication::focusWidget();
    // A null focus widget also counts as focus leaving, so the editor is hidden then too.
    if (isVisible() && next != this && next != m_grid)
        m_grid->HideEditor();
}
