#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QDateTimeEdit>

class QKeyEvent;

// Whole dates typed into any date box of the program. A date box on its own takes digits section
// by section, so "2028-05-17" typed over the selected year skips the month at the "-" and ends as
// another date, and after select-all nothing typed arrives. Installed once on the application,
// this filter collects what is typed into a date box (yyyy-MM-dd, with or without the
// separators "-", "/" or "."), once the year section is selected or the whole text is, shows it,
// and sets the date when it is complete: eight digits, or three parts with a two-digit day; on
// Enter, Tab or leaving the box a shorter entry sets what it names (a year; a year and month; a
// whole date with one-digit parts). An impossible date is refused with a message and the box
// keeps its date. Any other key drops the entry.
class DateTyping : public QObject {
    Q_OBJECT
public:
    // Installs one filter on the application (again: nothing happens).
    static void installEverywhere();

    // The date an entry names, starting from `current` for the parts it leaves out; invalid when
    // it names an impossible date. complete is set when the entry needs no more keys.
    static QDate parse(const QString &entry, const QDate &current, bool *complete);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DateTyping(QObject *parent) : QObject(parent) {}
    bool key(QDateTimeEdit *edit, QKeyEvent *event);
    void show(QDateTimeEdit *edit, const QString &entry);
    // Sets the date the entry names (or refuses it) and ends the entry.
    void commit(QDateTimeEdit *edit);
    void drop(QDateTimeEdit *edit);

    QPointer<QDateTimeEdit> m_edit;
    QString m_entry;
};
