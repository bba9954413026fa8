#pragma once

#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class FakeDialogService;

// Feeds every input of a form a table of bad values as an operator types them (the focused widget
// gets the keys), presses the form's save or refresh after each value, and notes what went wrong:
// an exception that reached the application's guard, a message without a word of Chinese, or a
// refused save that changed the database. Modal dialogs that open meanwhile (an editor, a
// condition dialog, a preview) are swept the same way and then closed. Nothing in it knows a
// particular form: inputs, grids and actions are found by their kinds and names.
class FormSweep {
public:
    FormSweep(FakeDialogService &dialogs, QSqlDatabase db);
    ~FormSweep();

    static const QStringList &badValues();

    // Sweeps one form (an MDI form or a dialog); name labels its findings.
    void sweep(QWidget *form, const QString &name);

    QStringList findings;        // what broke the rules, one line each
    QStringList messagesSeen;    // every distinct message shown, for the record
    QStringList formsSwept;      // names of the forms and dialogs swept

private:
    QList<QWidget *> inputsOf(QWidget *form) const;
    void feed(QWidget *form, QWidget *input, const QString &value);
    void feedGrid(QWidget *form, QWidget *grid, const QString &value);
    bool pressSave(QWidget *form);
    static bool storesSomething(QWidget *form);
    void pressOpeners(QWidget *form, const QString &name);
    void checkStep(const QString &where, int messagesBefore, int questionsBefore, int caughtBefore,
                   const QString &snapshotBefore, bool saved);
    QString snapshot() const;
    void watchModals();

    FakeDialogService &m_dialogs;
    QSqlDatabase m_db;
    QTimer m_modalWatch;
    QSet<QWidget *> m_sweeping;
    int m_depth = 0;
};
