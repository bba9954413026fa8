#include "autocomplete.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class AutoCompleteFilter final : public QObject {
public:
    explicit AutoCompleteFilter(QComboBox *box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return AutoCompleteKey(m_box, static_cast<QKeyEvent *>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_box;
};

} // namespace

bool AutoCompleteKey(QComboBox *box, const QKeyEvent *event)
{
    QLineEdit *edit = box ? box->lineEdit() : nullptr;
    if (!edit || box->count() == 0)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return false;
    if (key == Qt::Key_Backspace) {
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (start == 0) {
            edit->clear();
            return true;
        }
        const int from = start - 1;
        edit->setSelection(int(edit->text().size()), from - int(edit->text().size()));
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString text = edit->text();
    const QString probe = (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + typed;
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        if (!entry.startsWith(probe, Qt::CaseInsensitive))
            continue;
        edit->setText(entry);
        edit->setSelection(int(entry.size()), int(probe.size()) - int(entry.size()));
        return true;
    }
    return true;
}

void InstallAutoComplete(QComboBox *box)
{
    // The line edit of an editable combo box hands its focus to the box, so the keyboard's keys
    // arrive at the box itself, which passes them on to the line edit without any event filter
    // of the line edit seeing them.
    if (box->lineEdit()) {
        box->setCompleter(nullptr);
        box->installEventFilter(new AutoCompleteFilter(box));
    }
}
