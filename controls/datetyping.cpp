/*
 * Application-wide event filter that lets whole dates be typed into date-time boxes. One
 * DateTyping object watches every object, and at most one box at a time holds an open entry, kept
 * in m_edit and m_entry. Key presses grow the entry through key, show writes it into the box's
 * line edit, and commit or drop ends it: commit sets the parsed date, drop restores the box's own
 * text. Any watched event on another box first drops the open entry.
 */
#include "datetyping.h"

#include "dialogservice.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace {

bool ShowsWholeDate(const QDateTimeEdit *edit)
{
    // Only boxes that show year, month and day and can be edited take entries.
    const auto s = edit->displayedSections();
    return (s & QDateTimeEdit::YearSection) && (s & QDateTimeEdit::MonthSection) && (s & QDateTimeEdit::DaySection)
           && !edit->isReadOnly() && edit->isEnabled();
}

QLineEdit *TextOf(QDateTimeEdit *edit) { return edit->findChild<QLineEdit *>(); }

bool IsSeparator(QChar c) { return c == u'-' || c == u'/' || c == u'.'; }

} // namespace

void DateTyping::installEverywhere()
{
    // The filter is owned by the application object; the QPointer empties if it is destroyed,
    // which allows a later install.
    static QPointer<DateTyping> installed;
    if (installed || !qApp)
        return;
    installed = new DateTyping(qApp);
    qApp->installEventFilter(installed);
}

QDate DateTyping::parse(const QString &entry, const QDate &current, bool *complete)
{
    *complete = false;
    int year = current.year(), month = current.month(), day = current.day();
    bool dayNamed = false;
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d{1,8}$"));
    // A four-digit year, then an optional month and day of one or two digits after -, / or ., and
    // an optional trailing separator, as "2028-" or "2028/5/".
    static const QRegularExpression parts(QStringLiteral("^(\\d{4})(?:[-/.](\\d{1,2})(?:[-/.](\\d{1,2}))?)?[-/.]?$"));
    if (digitsOnly.match(entry).hasMatch()) {
        // Five or seven digits give an invalid date.
        if (entry.size() != 4 && entry.size() != 6 && entry.size() != 8)
            return {};
        year = entry.left(4).toInt();
        if (entry.size() >= 6)
            month = entry.mid(4, 2).toInt();
        dayNamed = entry.size() == 8;
        if (dayNamed)
            day = entry.mid(6, 2).toInt();
        *complete = dayNamed;
    } else {
        const QRegularExpressionMatch m = parts.match(entry);
        if (!m.hasMatch())
            return {};
        year = m.captured(1).toInt();
        if (!m.captured(2).isEmpty())
            month = m.captured(2).toInt();
        // Three parts with a one-digit day name a date but stay incomplete, so "2028-5-7" waits
        // for Enter, Tab or leaving the box.
        dayNamed = !m.captured(3).isEmpty();
        if (dayNamed)
            day = m.captured(3).toInt();
        *complete = m.captured(3).size() == 2;
    }
    // A year, or a year and month, keeps the day where the month has it and else takes its last.
    if (!dayNamed && QDate(year, month, 1).isValid())
        day = qMin(day, QDate(year, month, 1).daysInMonth());
    // Example: current 2028-01-31 and entry "202802" give day min(31, 29) = 29, so 2028-02-29; a
    // month of 13 skips the clamp and yields an invalid date.
    return QDate(year, month, day);
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The filter never consumes focus or mouse events.
    if (type != QEvent::KeyPress && type != QEvent::FocusOut && type != QEvent::MouseButtonPress)
        return false;
    auto *edit = qobject_cast<QDateTimeEdit *>(watched);
    if (!edit)
        return false;
    // Any of these events reaching another box ends the previous box's entry, so two boxes never
    // share one.
    if (m_edit && m_edit != edit)
        drop(m_edit.data());
    if (type == QEvent::KeyPress)
        return ShowsWholeDate(edit) && key(edit, static_cast<QKeyEvent *>(event));
    // Leaving the box commits its entry; a click on it throws the entry away.
    if (m_edit == edit) {
        if (type == QEvent::FocusOut)
            commit(edit);
        else
            drop(edit);
    }
    return false;
}

bool DateTyping::key(QDateTimeEdit *edit, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;  // a modifier on its own changes nothing yet
    default:
        break;
    }
    const QString text = event->text();
    // Keys with Ctrl, Alt or Meta held never count as entry text.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    // Only ASCII digits count; digits of other scripts end an open entry.
    const bool digit = plain && c.isDigit() && c.unicode() < 128;
    const bool separator = plain && IsSeparator(c);
    if (m_edit != edit) {
        // A new entry starts with a digit over the selected year or the whole selected text.
        QLineEdit *line = TextOf(edit);
        if (!digit || !line)
            return false;
        const bool allSelected = line->hasSelectedText() && line->selectedText() == line->text();
        // With the year section current, a selection or a cursor at the very start is enough.
        const bool yearSelected = edit->currentSection() == QDateTimeEdit::YearSection
                                  && (line->hasSelectedText() || line->cursorPosition() == 0);
        if (!allSelected && !yearSelected)
            return false;
        // The entry opens here; this first digit is appended below like any other.
        m_edit = edit;
        m_entry.clear();
    }
    switch (event->key()) {
    // Removing the last character closes the entry, and the box shows its own date again.
    case Qt::Key_Backspace:
        m_entry.chop(1);
        if (m_entry.isEmpty())
            drop(edit);
        else
            show(edit, m_entry);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The key is still passed on after the commit, so the box or dialog handles it as usual,
        // e.g. moving focus on Tab.
        commit(edit);
        return false;
    case Qt::Key_Escape:
        drop(edit);
        return true;
    default:
        break;
    }
    // Any other key ends the entry and reaches the box as usual.
    if (!digit && !separator) {
        drop(edit);
        return false;
    }
    const QString next = m_entry + c;
    // Partial entries are allowed: up to eight digits, or a year and a separator followed by up to
    // two digits, once or twice; e.g. "2028-123" fails and beeps.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{0,8}|\\d{4}[-/.]\\d{0,2}|\\d{4}[-/.]\\d{1,2}[-/.]\\d{0,2})$"));
    if (!shape.match(next).hasMatch()) {
        QApplication::beep();
        // The refused key is swallowed so the box does not act on it either.
        return true;
    }
    m_entry = next;
    bool complete = false;
    // Parsing here only decides completeness; commit sets the date.
    DateTyping::parse(m_entry, edit->date(), &complete);
    if (complete)
        commit(edit);
    else
        show(edit, m_entry);
    return true;
}

void DateTyping::show(QDateTimeEdit *edit, const QString &entry)
{
    if (QLineEdit *line = TextOf(edit)) {
        // The line edit's signals are blocked while its text is replaced, so the partial entry
        // shows without the box reacting to it.
        const QSignalBlocker block(line);
        line->setText(entry);
        line->setCursorPosition(int(entry.size()));
    }
}

void DateTyping::commit(QDateTimeEdit *edit)
{
    // Copied first because drop clears m_entry and restores the box's text before the date is set.
    const QString entry = m_entry;
    drop(edit);
    if (entry.isEmpty())
        return;
    bool complete = false;
    const QDate date = parse(entry, edit->date(), &complete);
    // A date outside the box's range is refused like an impossible one, and the box keeps its
    // date.
    if (!date.isValid() || date < edit->minimumDate() || date > edit->maximumDate()) {
        DialogService::instance().showInfo(QStringLiteral("“%1”不是有效的日期").arg(entry));
        return;
    }
    edit->setDate(date);
}

void DateTyping::drop(QDateTimeEdit *edit)
{
    // Only the box that holds the entry is touched; any other call does nothing.
    if (m_edit != edit)
        return;
    m_edit = nullptr;
    m_entry.clear();
    // The box shows its own date again.
    edit->setDateTime(edit->dateTime());
}
