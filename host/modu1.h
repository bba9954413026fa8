#pragma once

#include "chatmodule.h"
#include "formclassregistry.h"
#include "libraryhandles.h"
#include "pluninclass.h"
#include "pluninloader.h"
#include "navgroupbar.h"
#include "sessionparams.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QMdiArea;
class QTimer;
class ConnectionLossWatcher;
class HostActions;
class HostConnection;
class HostLookupFillService;
class PrintStore;
class TVXDataSetSpool;
class TfnavGroupBar;

// The host main window: the MDI frame, the objects shared with every module for the whole run
// (session parameters, pool, form registry, module container, host context), the status bar and
// the start-up sequence after the window shows.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QMdiArea *mdiArea() const { return m_area; }
    SessionParams &params() { return m_params; }
    TVXDataSetSpool &pool() { return *m_pool; }
    FormClassRegistry &registry() { return m_registry; }
    TnavPluninContainer &container() { return m_container; }
    HostContext &hostContext() { return m_context; }
    HostConnection &connection() { return *m_connection; }
    HostActions *actions() const { return m_actions; }
    TfnavGroupBar *navigation() const { return m_navigation; }

    // Login, company configuration, host context, caption, status bar, navigation with the
    // modules, reminders. False when the login was cancelled (the caller ends the run).
    bool runStartup();
    // Module functions to run by form class once the session has started (the command line's
    // "--open"), after the reminders.
    void setFormsToOpen(const QStringList &classNames) { m_formsToOpen = classNames; }
    void openRequestedForms();
    // The steps after a successful login (also used by tests that sign in themselves).
    void startSession();
    void openNavigation();

    // Loads the chat module from chat/ below the folder into the library table and enables the
    // chat pane when it is usable (the start-up passes the program folder).
    bool loadChatModule(const QString &programFolder);
    LibraryHandles &libraries() { return m_libraries; }

    // Starts the chat pane blinking (a chat message waits); double-clicking the pane stops it.
    void chatMessageArrived();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStatusBar();
    void fillStatusBar();

    SessionParams m_params;
    LibraryHandles m_libraries;
    ChatModule m_chat;
    std::unique_ptr<TVXDataSetSpool> m_pool;
    std::unique_ptr<HostConnection> m_connection;
    std::unique_ptr<ConnectionLossWatcher> m_connectionLoss;
    std::unique_ptr<HostLookupFillService> m_lookupFill;
    std::unique_ptr<PrintStore> m_printStore;
    FormClassRegistry m_registry;
    TnavPluninContainer m_container;
    HostContext m_context;
    QMdiArea *m_area;
    HostActions *m_actions;
    QPointer<TfnavGroupBar> m_navigation;
    QLabel *m_stsTime, *m_stsCompany, *m_stsZT, *m_stsQJ, *m_stsUser, *m_stsChat;
    QTimer *m_chatBlink;
    bool m_sessionStarted = false;
    QStringList m_formsToOpen;
};
