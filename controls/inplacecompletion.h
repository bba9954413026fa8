#pragma once

#include <QString>

class QLineEdit;
class TInplaceGrid;

// What the operator sees in a list-backed edit box: its text and selection.
struct TypingState {
    QString text;
    int selStart = 0;   // caret when nothing is selected
    int selLength = 0;
};

// The outcome of one typed character or Backspace.
struct TypingResult {
    bool accepted = false;   // false: the character is dropped and nothing changes
    bool textChanged = false;
    int row = -1;            // list row to highlight (-1 none); only meaningful when highlight is set
    bool highlight = false;  // whether the list's highlight follows row
    QString text;
    int selStart = 0;        // caret
    int selLength = 0;       // selected characters after the caret
};

// Completes typed text from the list: typed = text before the caret + chars; the first entry whose
// code (column 0), or else whose second column, begins with it becomes the text with the rest
// selected. With no match the text is typed + the text after the selection (canInput), or the
// characters are dropped.
TypingResult CompleteTyping(const TInplaceGrid &list, const TypingState &state, const QString &chars,
                            bool canInput);
// Backspace: at the start the text is emptied; otherwise the caret moves one left and everything
// from there to the end is selected.
TypingResult CompleteBackspace(const TypingState &state);

// The text and selection of an edit box, and putting a result's caret and selection back into it.
TypingState TypingStateOf(const QLineEdit &edit);
void ApplyCaret(QLineEdit &edit, const TypingResult &result);
