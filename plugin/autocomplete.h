#pragma once

class QComboBox;
class QKeyEvent;
class QObject;

// Typing completion of an editable drop-down list. Backspace clears the text when the caret is at
// the start, else moves the selection start one character left and selects to the end. A printable
// character is appended to the text before the selection; when a list entry begins with that probe
// (without regard to case) the box shows the entry and selects its completed tail; otherwise the
// keystroke has no effect. Returns whether the key was consumed (Enter and keys without text are
// not; neither is anything while the list is empty, so that a name can still be typed).
bool AutoCompleteKey(QComboBox *box, const QKeyEvent *event);

// Installs AutoCompleteKey on an editable combo box, for the keys typed while it has the focus.
void InstallAutoComplete(QComboBox *box);
