/*
 * Simulates an operator's input for widget tests. Each character goes either as a QTest key click
 * or as an input-method commit, and the typing helpers decide which widget receives it. The window
 * helpers activate the top-level window or the MDI sub-window first. Each of them pumps events, so
 * the focus change has taken effect before the next call runs.
 */
#include "operatorinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

void TypeCharacter(QWidget *target, QChar ch)
{
    // Code points below 128 go through QTest::keyClicks. Anything else is sent as a committed
    // input-method string instead; for example 'é' (233) is not sent as a key.
    if (ch.unicode() < 128) {
        QTest::keyClicks(target, QString(ch));
    } else {
        QInputMethodEvent event;
        event.setCommitString(QString(ch));
        QCoreApplication::sendEvent(target, &event);
    }
}

void TypeText(QWidget *fallback, const QString &text)
{
    for (const QChar ch : text)
        if (QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback)
            TypeCharacter(target, ch);
}

void TypeTextInto(QWidget *target, const QString &text)
{
    for (const QChar ch : text)
        TypeCharacter(target, ch);
}

void ActivateWindowOf(QWidget *widget)
{
    if (QApplication::activeWindow() != widget->window()) {
        widget->window()->activateWindow();
        QApplication::setActiveWindow(widget->window());
        QApplication::processEvents();
    }
}

void BringToFront(QWidget *widget)
{
    // Walks up the parents to the nearest QMdiSubWindow and stops there, even when it is already
    // active. A widget that is not inside any sub-window is left as it is.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub) {
                area->setActiveSubWindow(sub);
                QApplication::processEvents();
            }
            return;
        }
}

void TypeIntoCell(QAbstractItemView *grid, int row, int column, const QString &text)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    TypeText(grid, text);
    // Return goes to whatever took the focus after the click, such as an editor the grid opened,
    // and not to the grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}
