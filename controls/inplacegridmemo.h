#pragma once

#include <QPlainTextEdit>

class TCDBCustomGrid;

// The in-cell editor of cbMemo columns: multi-line, grown to its text, Enter stays in it.
// Tab, Ctrl+Enter, Esc, Page Up and Page Down go to the grid's key rules; every change of the
// text is handed to the cell at once.
class TInplaceMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TInplaceMemo(TCDBCustomGrid *grid);

    int EditCol = -1;
    int EditRow = -1;
    // Text from the grid for the cell being edited, caret at the end, nothing selected.
    void UpdateContents();
    // Places the editor on a cell rectangle, enlarged to the extent of its text.
    void PlaceOn(const QRect &cell);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    TCDBCustomGrid *m_grid;
    QRect m_cell;
    bool m_updating = false;
};
