/*
 * Drives forms through their widgets with bad input and records what reaches the operator.
 * FormSweep types each bad value into every input of a form, presses its save or confirm control,
 * and inspects three things: the new messages and questions held by the fake dialog service, the
 * guarded application's count of caught exceptions, and a database snapshot taken around the
 * press. A 40 ms timer calls watchModals, which sweeps any modal dialog that opens and then
 * rejects or closes it so the step that opened it can return. m_depth limits this nesting. Results
 * accumulate in findings, formsSwept and messagesSeen.
 */
#include "formsweep.h"

#include "cdbmultigrid.h"
#include "fakedialogservice.h"
#include "guardedapplication.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {

bool HasChinese(const QString &text)
{
    // Only the CJK Unified Ideographs block U+4E00..U+9FFF is tested; a message with no character
    // from it counts as lacking Chinese.
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

bool RawDatabaseError(const QString &text)
{
    // Case-insensitive substring match on driver names and typical database error wording; any hit
    // marks the text as coming straight from the database.
    for (const char *mark : {"ERROR:", "QPSQL", "QSQLITE", "QODBC", "constraint failed", "syntax for type"})
        if (text.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    return false;
}

// Keeps finding labels short: a 300-character run of W becomes "WWW…(300)", while values of 12
// characters or fewer stay whole.
QString Short(const QString &value) { return value.size() > 12 ? value.left(3) + QStringLiteral("…(%1)").arg(value.size()) : value; }

void Settle()
{
    // The second pass handles events posted while the first was running, such as focus changes and
    // queued calls triggered by the typing.
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

FormSweep::FormSweep(FakeDialogService &dialogs, QSqlDatabase db) : m_dialogs(dialogs), m_db(std::move(db))
{
    // The timer keeps firing inside the nested event loop of any modal exec(), so dialogs opened
    // by a step are swept while that step is still blocked.
    m_modalWatch.setInterval(40);
    QObject::connect(&m_modalWatch, &QTimer::timeout, [this] { watchModals(); });
    m_modalWatch.start();
}

FormSweep::~FormSweep() { m_modalWatch.stop(); }

const QStringList &FormSweep::badValues()
{
    static const QStringList values = {
        QStringLiteral("SK26129999"),        // letters where a number or a date belongs
        QStringLiteral("1e15"),              // an exponent
        QStringLiteral("1000000000000000"),  // beyond any amount
        QStringLiteral("-0"),
        QStringLiteral("-"),
        QStringLiteral("'"),
        QString(300, QLatin1Char('W')),      // longer than any column
        QStringLiteral("2027-02-30"),        // an impossible date
    };
    return values;
}

QList<QWidget *> FormSweep::inputsOf(QWidget *form) const
{
    QList<QWidget *> inputs;
    // Hidden, disabled and unfocusable widgets are skipped, and so are widgets in another window,
    // such as a dialog opened over the form.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || w->window() != form->window())
            continue;
        bool inner = false;
        // Editors living inside a view, spin box or combo box are skipped, because the outer
        // widget is fed as a whole.
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
                inner = true;
        if (inner)
            continue;
        // Read-only boxes are left out; combo boxes and the grid are taken whenever they pass the
        // checks above.
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!e->isReadOnly())
                inputs << w;
        } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
            if (!s->isReadOnly())
                inputs << w;
        } else if (qobject_cast<QComboBox *>(w)) {
            inputs << w;
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            if (!p->isReadOnly())
                inputs << w;
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            if (!t->isReadOnly())
                inputs << w;
        } else if (qobject_cast<TCDBCustomGrid *>(w)) {
            inputs << w;
        }
    }
    return inputs;
}

void FormSweep::feed(QWidget *form, QWidget *input, const QString &value)
{
    if (qobject_cast<TCDBCustomGrid *>(input)) {
        feedGrid(form, input, value);
        return;
    }
    if (!input->isVisible() || !input->isEnabled())
        return;
    // Tabbing into the box, selecting all and typing over it.
    input->setFocus(Qt::TabFocusReason);
    Settle();
    QWidget *focus = QApplication::focusWidget();
    // If focus left the form's window, for example because a dialog opened, typing is abandoned
    // for this input.
    if (!focus || focus->window() != form->window())
        return;
    // Ctrl+A selects the old content so the value replaces it; Tab then leaves the box so its exit
    // checks run.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, value);
    if ((focus = QApplication::focusWidget()))
        QTest::keyClick(focus, Qt::Key_Tab);
    Settle();
}

void FormSweep::feedGrid(QWidget *form, QWidget *input, const QString &value)
{
    // A QPointer ends the loop if a click or key press deletes the grid.
    QPointer<TCDBCustomGrid> grid = qobject_cast<TCDBCustomGrid *>(input);
    for (int c = 0; grid && c < grid->ColCount(); ++c) {
        if (!grid->isVisible() || !grid->Columns(c).Visible || grid->Columns(c).ReadOnly || grid->isColumnHidden(c))
            continue;
        // Only row 0 of each visible, editable column is edited; a cell that has no valid
        // rectangle even after scrolling is skipped.
        const QModelIndex index = grid->model()->index(0, c);
        grid->scrollTo(index);
        const QRect cell = grid->visualRect(index);
        if (!cell.isValid())
            continue;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        Settle();
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != form->window())
            continue;
        // The click is expected to open the cell editor and take focus; Return then commits the
        // typed value.
        QTest::keyClicks(focus, value);
        if ((focus = QApplication::focusWidget()))
            QTest::keyClick(focus, Qt::Key_Return);
        Settle();
    }
}

bool FormSweep::storesSomething(QWidget *form)
{
    // An enabled aSave decides yes; failing that, an enabled aRefresh decides no; failing both, a
    // visible 确定 or 保存 button decides yes. Ampersands are removed so mnemonic markers do not break
    // the text comparison.
    if (QAction *save = form->findChild<QAction *>(QStringLiteral("aSave")); save && save->isEnabled())
        return true;
    if (QAction *refresh = form->findChild<QAction *>(QStringLiteral("aRefresh")); refresh && refresh->isEnabled())
        return false;
    for (QPushButton *b : form->findChildren<QPushButton *>()) {
        const QString text = b->text().remove(QLatin1Char('&'));
        if (b->isVisible() && (text == QStringLiteral("确定") || text == QStringLiteral("保存")))
            return true;
    }
    return false;
}

bool FormSweep::pressSave(QWidget *form)
{
    // aSave is tried before aRefresh, and only the first enabled one is pressed. A visible tool
    // button bound to the action is clicked in preference to a bare trigger; if several match, the
    // last one found wins.
    for (const char *name : {"aSave", "aRefresh"}) {
        QAction *action = form->findChild<QAction *>(QString::fromLatin1(name));
        if (!action || !action->isEnabled())
            continue;
        QToolButton *button = nullptr;
        for (QToolButton *b : form->findChildren<QToolButton *>())
            if (b->defaultAction() == action && b->isVisible())
                button = b;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
        Settle();
        return true;
    }
    // 查询 is pressed here but is not counted by storesSomething, so a query press is never given a
    // snapshot to compare against.
    for (QPushButton *b : form->findChildren<QPushButton *>()) {
        const QString text = b->text().remove(QLatin1Char('&'));
        if (b->isVisible() && b->isEnabled() && b->window() == form->window()
            && (text == QStringLiteral("确定") || text == QStringLiteral("保存") || text == QStringLiteral("查询"))) {
            QTest::mouseClick(b, Qt::LeftButton);
            Settle();
            return true;
        }
    }
    return false;
}

void FormSweep::pressOpeners(QWidget *form, const QString &name)
{
    // What a list or report reaches from its tool bar: the editor of a new or the current row,
    // and the condition dialog. They open modally and are swept by the modal watch.
    for (const char *opener : {"aAdd", "aEdit", "aAdvance"}) {
        QAction *action = form->findChild<QAction *>(QString::fromLatin1(opener));
        if (!action || !action->isEnabled())
            continue;
        // The counts are taken before the trigger, so the check sees only what this opener and any
        // dialog it showed produced.
        const int messages = m_dialogs.messages.size();
        const int questions = m_dialogs.questions.size();
        const int caught = GuardedApplication::caughtCount();
        action->trigger();
        Settle();
        checkStep(name + QStringLiteral(" ") + QString::fromLatin1(opener), messages, questions, caught, {}, false);
    }
}

void FormSweep::sweep(QWidget *form, const QString &name)
{
    // m_depth is 1 for a form swept from outside and 2 for a dialog opened during that sweep;
    // openers are pressed only at depth 1.
    ++m_depth;
    formsSwept << name;
    QPointer<QWidget> alive(form);
    if (m_depth == 1)
        pressOpeners(form, name);
    // Inputs are gathered once as QPointers, so any input deleted during later steps is skipped
    // rather than touched.
    QList<QPointer<QWidget>> inputs;
    if (alive)
        for (QWidget *w : inputsOf(form))
            inputs << w;
    for (const QString &value : badValues()) {
        // The sweep stops as soon as the form is deleted or hidden, for example by a successful
        // save that closed it.
        if (!alive || !alive->isVisible())
            break;
        const QString where = name + QStringLiteral(" [") + Short(value) + QLatin1Char(']');
        int messages = m_dialogs.messages.size();
        int questions = m_dialogs.questions.size();
        int caught = GuardedApplication::caughtCount();
        for (const QPointer<QWidget> &input : std::as_const(inputs))
            if (input && alive)
                feed(alive, input, value);
        checkStep(where + QStringLiteral(" typed"), messages, questions, caught, {}, false);
        if (!alive)
            break;
        // Only a form that stores something can change the database by its press (a report's
        // refresh reads); the snapshot is taken for those alone.
        const QString before = storesSomething(alive) ? snapshot() : QString();
        // The counts are reset so the save check sees only what the press produced, not what the
        // typing produced.
        messages = m_dialogs.messages.size();
        questions = m_dialogs.questions.size();
        caught = GuardedApplication::caughtCount();
        const bool pressed = pressSave(alive);
        checkStep(where + QStringLiteral(" saved"), messages, questions, caught, before, pressed);
    }
    --m_depth;
}

void FormSweep::checkStep(const QString &where, int messagesBefore, int questionsBefore, int caughtBefore,
                          const QString &snapshotBefore, bool saved)
{
    const QStringList messages = m_dialogs.messages.mid(messagesBefore);
    // Questions are checked for wording alongside messages, but only messages feed the
    // refused-save test below.
    const QStringList shown = messages + m_dialogs.questions.mid(questionsBefore);
    for (const QString &m : shown) {
        if (!messagesSeen.contains(m))
            messagesSeen << m;
        if (!HasChinese(m))
            findings << where + QStringLiteral(": a message without Chinese: ") + m;
        // A database's own refusal of a typed value is a sentence in English the operator cannot
        // act on: the value should have been refused in its box or by the check before saving.
        else if (RawDatabaseError(m))
            findings << where + QStringLiteral(": a database error reached the operator: ") + m;
    }
    // A rise in the guard's count means an exception escaped some handler during this step.
    if (GuardedApplication::caughtCount() != caughtBefore)
        findings << where + QStringLiteral(": an exception reached the guard of the event loop");
    // A save counts as refused only if something was pressed, at least one message appeared, a
    // snapshot was taken, and no message contains 成功; only then is a changed database reported.
    if (saved && !messages.isEmpty() && !snapshotBefore.isEmpty()
        && !std::any_of(messages.begin(), messages.end(), [](const QString &m) { return m.contains(QStringLiteral("成功")); })
        && snapshot() != snapshotBefore)
        findings << where + QStringLiteral(": the refused save changed the database (") + messages.join(QLatin1Char('|')) + u')';
}

QString FormSweep::snapshot() const
{
    QStringList tables = m_db.tables(QSql::Tables);
    tables.sort();
    QStringList parts;
    // Tables are sorted so the snapshot text does not depend on the order the driver lists them
    // in.
    for (const QString &table : std::as_const(tables)) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        // A table whose SELECT fails is left out of the snapshot and does not count as a change.
        if (!q.exec(QStringLiteral("SELECT * FROM ") + m_db.driver()->escapeIdentifier(table, QSqlDriver::TableName)))
            continue;
        quint64 sum = 0;
        int rows = 0;
        while (q.next()) {
            QString row;
            for (int i = 0; i < q.record().count(); ++i)
                row += q.value(i).toString() + QChar(0x1f);
            // Summing the row hashes makes the result independent of the order SELECT returns rows
            // in; the unsigned sum simply wraps on overflow.
            sum += qHash(row);
            ++rows;
        }
        parts << table + QLatin1Char(':') + QString::number(rows) + QLatin1Char(':') + QString::number(sum);
    }
    return parts.join(QLatin1Char('\n'));
}

void FormSweep::watchModals()
{
    // An open popup, such as a combo list, is closed first so it does not swallow the sweep's
    // input.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QWidget *modal = QApplication::activeModalWidget();
    // m_sweeping stops later ticks, which fire inside this dialog's own nested loops, from
    // sweeping the same dialog again.
    if (!modal || m_sweeping.contains(modal))
        return;
    QPointer<QWidget> alive(modal);
    m_sweeping.insert(modal);
    // A dialog opened from a depth-2 sweep is not swept; it is only closed below.
    if (m_depth < 2)
        sweep(modal, QStringLiteral("dialog %1 “%2”").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
    // The dialog is rejected or closed so its exec() returns and the step that opened it can go
    // on; alive guards against a dialog that the sweep already deleted.
    if (alive && alive->isVisible()) {
        if (auto *dialog = qobject_cast<QDialog *>(alive.data()))
            dialog->reject();
        else
            alive->close();
    }
    // The raw pointer still serves as the key to remove, even if the widget no longer exists.
    m_sweeping.remove(modal);
}
