/*
 * Lets text committed by an input method open a cell's editor and land in it; the constructor lets
 * every edit trigger start editing and makes Tab move between cells.
 */
#include "entrytable.h"

#include <QApplication>
#include <QInputMethodEvent>

namespace basedata {

EntryTable::EntryTable(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent)
{
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
}

void EntryTable::inputMethodEvent(QInputMethodEvent *event)
{
    const QModelIndex index = currentIndex();
    if (state() != EditingState && !event->commitString().isEmpty() && index.isValid()
        && (model()->flags(index) & Qt::ItemIsEditable) && edit(index, AnyKeyPressed, event)) {
        // A successful edit() moves focus to the new editor, so the event is rebuilt with its
        // commit string and sent there; otherwise Qt's default handling applies.
        if (QWidget *editor = QApplication::focusWidget(); editor && editor != this && editor != viewport()) {
            QInputMethodEvent replay(event->preeditString(), event->attributes());
            replay.setCommitString(event->commitString());
            QApplication::sendEvent(editor, &replay);
            event->accept();
            return;
        }
    }
    QTableWidget::inputMethodEvent(event);
}

} // namespace basedata
