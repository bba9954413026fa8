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

// The same completion for a combo box of a form, also over an empty list: a printable character
// that completes no entry is dropped, unless allowFree, when the text becomes the probe with the
// caret at its end. A completed entry also becomes the current item
// (AutoCompleteKey leaves the current item alone).
bool AutoCompleteCombo(QComboBox *box, const QKeyEvent *event, bool allowFree);

// Installs the completion on an editable combo box (the box has the keyboard focus and hands keys
// to its line edit past any filter there, so both are watched): AutoCompleteKey, or with
// free set AutoCompleteCombo with free typing.
void InstallAutoComplete(QComboBox *box);
void InstallAutoCompleteCombo(QComboBox *box, bool allowFree);
