/*
 * Gives editable combo boxes typing completion. Install hangs one event filter, owned by the box,
 * on both the box and its line edit. The filter hands each key press, and each committed
 * input-method text, to a handler. Both public handlers end in Complete, which rewrites the line
 * edit's text and selection from the box's entries. AutoCompleteCombo also moves the current item,
 * while AutoCompleteKey first refuses an empty list.
 */
#include "autocomplete.h"

#include <QComboBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

namespace {

class AutoCompleteFilter final : public QObject {
public:
    // Parented to the box, so the filter lives and dies with it.
    AutoCompleteFilter(QComboBox *box, std::function<bool(QComboBox *, const QKeyEvent *)> handler)
        : QObject(box), m_box(box), m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return m_handler(m_box, static_cast<QKeyEvent *>(event));
        // Chinese arrives from an input method as committed text, not as key presses: it
        // completes like the same text typed on the keys.
        if (event->type() == QEvent::InputMethod) {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            // Only a finished commit counts; text still being composed is left to the input
            // method, so the box never completes from a half-built composition.
            if (!input->commitString().isEmpty() && input->preeditString().isEmpty()) {
                // The synthetic key carries the whole committed text, so a commit of several
                // characters goes into one probe.
                const QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input->commitString());
                if (m_handler(m_box, &typed))
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_box;
    std::function<bool(QComboBox *, const QKeyEvent *)> m_handler;
};

void Install(QComboBox *box, std::function<bool(QComboBox *, const QKeyEvent *)> handler)
{
    // A non-editable box has no line edit and gets no filter. Qt's own completer is removed so
    // that it does not act alongside this one.
    if (box->lineEdit()) {
        box->setCompleter(nullptr);
        // Keys reach the line edit, or the box when it has the focus itself (it hands them on
        // to the line edit past any filter).
        auto *filter = new AutoCompleteFilter(box, std::move(handler));
        box->lineEdit()->installEventFilter(filter);
        box->installEventFilter(filter);
    }
}

bool Complete(QComboBox *box, const QKeyEvent *event, bool allowFree, bool selectItem)
{
    QLineEdit *edit = box ? box->lineEdit() : nullptr;
    if (!edit)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return false;
    if (key == Qt::Key_Backspace) {
        // When text is selected, the start of the selection counts as the caret, so backspace
        // widens back from the completed tail.
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (start == 0) {
            edit->clear();
            return true;
        }
        const int from = start - 1;
        // Selects from the end back to one character before start, leaving the cursor there: text
        // "abcd" with caret 3 gives from 2 and setSelection(4, -2), selecting "cd".
        edit->setSelection(int(edit->text().size()), from - int(edit->text().size()));
        return true;
    }
    const QString typed = event->text();
    // Ctrl and Alt combinations, and keys without printable text, are left to the box.
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString text = edit->text();
    // The probe is the text before any selected tail, plus the new character: "ab" followed by a
    // selected "cd", with "x" typed, gives "abx".
    const QString probe = (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + typed;
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        if (!entry.startsWith(probe, Qt::CaseInsensitive))
            continue;
        if (selectItem && box->currentIndex() != i)
            box->setCurrentIndex(i);
        edit->setText(entry);
        // The selection runs from the entry's end back to the probe's end, so the next key
        // replaces the completed tail.
        edit->setSelection(int(entry.size()), int(probe.size()) - int(entry.size()));
        return true;
    }
    if (allowFree) {
        edit->setText(probe);
        edit->setCursorPosition(int(probe.size()));
    }
    // Returns true even when nothing matched and free typing is off, so the keystroke is
    // swallowed.
    return true;
}

} // namespace

bool AutoCompleteCombo(QComboBox *box, const QKeyEvent *event, bool allowFree)
{
    return Complete(box, event, allowFree, true);
}

bool AutoCompleteKey(QComboBox *box, const QKeyEvent *event)
{
    if (!box || box->count() == 0)
        return false;
    return Complete(box, event, false, false);
}

void InstallAutoComplete(QComboBox *box)
{
    Install(box, AutoCompleteKey);
}

void InstallAutoCompleteCombo(QComboBox *box, bool allowFree)
{
    Install(box, [allowFree](QComboBox *b, const QKeyEvent *e) { return AutoCompleteCombo(b, e, allowFree); });
}
