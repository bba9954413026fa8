#pragma once

#include "datasetspool.h"
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "sessionparams.h"

#include <QMdiArea>
#include <QSqlDatabase>
#include <memory>

class QAction;
class TfdCustomBaseClass;

// What every station program of the concurrency tests sets up: its own connection to the shared
// database (from the data link given on its command line), the pool and the session of an
// operator with every right named after the process, the fake dialogs that answer for the
// operator, and the host with the forms it registers; and the operator's hands on those forms.
class Station {
public:
    // Opens the connection; throws DbError when it cannot.
    explicit Station(const QString &connectionString);
    ~Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    // Register the forms and set further session values before attach().
    FormClassRegistry &registry() { return m_registry; }
    SessionParams &params() { return m_params; }
    // Shows the host's area and attaches the pool, session and registry for the framework.
    void attach();

    TVXDataSetSpool &pool() { return *m_pool; }
    FakeDialogService &dialogs() { return m_dialogs; }

    // Prints line (and flushes), then waits for a line on standard input.
    static void signalAndWait(const char *line);

    // ---- the operator's hands
    // Clicks the widget, selects what it shows and types text over it.
    void type(QWidget *widget, const QString &text);
    // Types into a lookup combo and confirms with Enter.
    void choose(QWidget *widget, const QString &text);
    // Clicks a cell of the form's line grid and types text followed by Enter.
    void cell(TfdCustomBaseClass *form, int column, int row, const QString &text);
    // Clicks the action's tool-bar button (or triggers it when it has none).
    void press(TfdCustomBaseClass *form, QAction *action);

private:
    FakeDialogService m_dialogs;
    QSqlDatabase m_db;
    std::unique_ptr<TVXDataSetSpool> m_pool;
    SessionParams m_params;
    QMdiArea m_area;
    FormClassRegistry m_registry;
    bool m_attached = false;
};
