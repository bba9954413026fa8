#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;

// What an operator's hands do, shared by every test program.

// Sends one character as a keyboard does: ASCII as a key press, any other character committed by
// the input method (as Chinese arrives).
void TypeCharacter(QWidget *target, QChar ch);
// Types text into the widget that has the focus at each character (fallback when none has it;
// with neither, the character goes nowhere and the test sees the text missing).
void TypeText(QWidget *fallback, const QString &text);
// Types text into one widget, whichever has the focus.
void TypeTextInto(QWidget *target, const QString &text);
// Makes the widget's top-level window the active one, as a click on a window not active does.
void ActivateWindowOf(QWidget *widget);
// Makes the MDI sub-window holding the widget the active one, as a click on it does.
void BringToFront(QWidget *widget);
// Clicks a cell of a grid (model row and column) at the centre of its rectangle, types text into
// whatever took the focus and confirms with Enter.
void TypeIntoCell(QAbstractItemView *grid, int row, int column, const QString &text);
