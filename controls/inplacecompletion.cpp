/*
 * Pure steps of list-backed typing. TypingStateOf reads an edit box, CompleteTyping or
 * CompleteBackspace turns that state and one key into a new text, selection and list row, and
 * ApplyCaret writes the selection back. Only the typing step consults the list.
 */
#include "inplacecompletion.h"

#include <QLineEdit>

#include "inplacegrid.h"

TypingResult CompleteTyping(const TInplaceGrid &list, const TypingState &state, const QString &chars,
                            bool canInput)
{
    TypingResult result;
    const QString typed = state.text.left(state.selStart) + chars;
    // Codes are tried before the second column. Example: text 'ABC' with the caret at 1 and chars
    // 'B' gives typed 'AB'; a code 'ABX' yields text 'ABX', selStart 2, selLength 1.
    int row = list.FindStr(typed, 0);
    QString found;
    if (row >= 0) {
        found = list.Cells(0, row);
    } else {
        row = list.FindStr(typed, 1);
        if (row >= 0)
            found = list.Cells(1, row);
    }
    if (row >= 0) {
        result.accepted = true;
        result.highlight = true;
        result.row = row;
        result.text = found;
        result.selStart = int(typed.size());
        result.selLength = int(found.size() - typed.size());
    } else if (canInput) {
        result.accepted = true;
        result.highlight = true;
        result.row = -1;
        // Free text keeps at most 200 characters from after the old selection, and the list
        // highlight is cleared.
        result.text = typed + state.text.mid(state.selStart + state.selLength).left(200);
        result.selStart = int(typed.size());
        result.selLength = 0;
    } else {
        // Refused: the old text and selection are returned with accepted and textChanged both
        // false.
        result.text = state.text;
        result.selStart = state.selStart;
        result.selLength = state.selLength;
        return result;
    }
    result.textChanged = result.text != state.text;
    return result;
}

TypingResult CompleteBackspace(const TypingState &state)
{
    TypingResult result;
    result.accepted = true;
    // With the caret at 0 the whole text goes and the caret is 0. Otherwise, for example, 'ABCD'
    // with the caret at 3 keeps its text and gets caret 2 with 'CD' selected.
    if (state.selStart <= 0) {
        result.text.clear();
        result.textChanged = !state.text.isEmpty();
        return result;
    }
    result.text = state.text;
    result.selStart = state.selStart - 1;
    result.selLength = int(state.text.size()) - result.selStart;
    return result;
}

TypingState TypingStateOf(const QLineEdit &edit)
{
    TypingState state;
    state.text = edit.text();
    state.selStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    state.selLength = edit.hasSelectedText() ? int(edit.selectedText().size()) : 0;
    return state;
}

void ApplyCaret(QLineEdit &edit, const TypingResult &result)
{
    // The negative length leaves the cursor at selStart, with the selection running after it.
    if (result.selLength > 0)
        edit.setSelection(result.selStart + result.selLength, -result.selLength);
    else
        edit.setCursorPosition(result.selStart);
}
