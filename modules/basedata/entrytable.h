#pragma once

#include <QTableWidget>

namespace basedata {

// The line table of the module's editors: a cell starts editing with whatever is typed into it,
// text committed by an input method included (Qt's view drops such text when no editor is open
// yet, so the first Chinese word typed into a cell was lost).
class EntryTable : public QTableWidget {
    Q_OBJECT
public:
    EntryTable(int rows, int columns, QWidget *parent = nullptr);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace basedata
