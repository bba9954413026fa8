/*
 * Builds and runs the host main window. The constructor creates the data-set pool first and hands
 * it by reference to the connection, the connection-loss watcher, the lookup-fill service and the
 * print store, registers the MDI area and those services globally, and restores the saved
 * geometry. runStartup runs in order: the optional first-start dialog, the login dialog, then
 * startSession, which fills the host context shared with plug-ins and opens the navigation window.
 * The destructor unregisters a global service only while it still points at this window's object.
 * closeEvent saves the geometry and logs the exit while the session is live.
 */
#include "modu1.h"

#include "firststart.h"

#include "appidentity.h"
#include "broadcasthub.h"
#include "companyconfig.h"
#include "connectionloss.h"
#include "datasetspool.h"
#include "firststart.h"
#include "formopening.h"
#include "guardedapplication.h"
#include "homefolder.h"
#include "hostactions.h"
#include "hostconnection.h"
#include "loginrules.h"
#include "lookupfill.h"
#include "navgroupbar.h"
#include "openbyclassname.h"
#include "password.h"
#include "pluginhost.h"
#include "printstore.h"
#include "programicon.h"
#include "reminders.h"
#include "reportdesignerservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

namespace {

// One settings store for the process, built on the first call; the window geometry, the
// first-start step and the login dialog all read and write through it.
QSettings &UserSettings()
{
    static QSettings settings(QStringLiteral("Vornix"), QStringLiteral("Paxmor"));
    return settings;
}

} // namespace

// Members are built in declaration order, so m_pool exists before the connection, watcher,
// lookup-fill service and print store that take it by reference; m_area and m_chatBlink have this
// window as parent, which deletes them.
TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), m_pool(std::make_unique<TVXDataSetSpool>()),
      m_connection(std::make_unique<HostConnection>(*m_pool)),
      m_connectionLoss(std::make_unique<ConnectionLossWatcher>(*m_pool, this)),
      m_lookupFill(std::make_unique<HostLookupFillService>(*m_pool)),
      m_printStore(std::make_unique<PrintStore>(*m_pool)), m_area(new QMdiArea(this)),
      m_chatBlink(new QTimer(this))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(ProductTitle());
    setWindowIcon(ProgramIcon());
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    setCentralWidget(m_area);
    // Registers the MDI area as the workspace for forms; the destructor sets it back to null.
    FormWorkspace::setMdiArea(m_area);
    // Installs this window's lookup-fill service as the process-wide one; the destructor removes
    // it only if it is still this one.
    LookupFillService::setInstance(m_lookupFill.get());
    ReportDesignerService::instance().setFolder(HomePath(QStringLiteral("cfg")));
    // Report designs are saved through this window's print store; the destructor clears the
    // handler only while it is still this store.
    ReportDesignerService::instance().setSaveHandler(m_printStore.get());
    ReportDesignerService::instance().setWindowIcon(ReportDesignerIcon());

    m_params.setValue(QStringLiteral("regkey"), QStringLiteral("Software\\Vornix\\Paxmor"));
    m_actions = new HostActions(this, m_area);
    m_actions->installMenu(menuBar());
    // The host menu's navigation request either raises the existing navigation window or creates
    // it.
    connect(m_actions, &HostActions::navigationRequested, this, [this] { openNavigation(); });
    buildStatusBar();
    // Every chat broadcast goes to chatMessageArrived, which starts the blink only while the chat
    // pane is enabled.
    connect(&BroadcastHub::instance(), &BroadcastHub::chatMessageArrived, this, [this] { chatMessageArrived(); });

    const QByteArray geometry = UserSettings().value(QStringLiteral("MainWindow/geometry")).toByteArray();
    // With nothing saved, or data that restoreGeometry rejects, the window fills the primary
    // screen's available area; with no screen it falls back to 1280×800.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        else
            resize(1280, 800);
    }
}

TForm1::~TForm1()
{
    // The navigation widget sits inside an MDI sub-window, so deleting that parent deletes it too;
    // the QPointer is null once it is gone.
    if (m_navigation)
        delete m_navigation->parentWidget();
    // The remaining sub-windows go before the services below are unregistered and the libraries
    // are unloaded.
    for (QMdiSubWindow *sub : m_area->subWindowList())
        delete sub;
    if (ReportDesignerService::instance().saveHandler() == m_printStore.get())
        ReportDesignerService::instance().setSaveHandler(nullptr);
    if (LookupFillService::instance() == m_lookupFill.get())
        LookupFillService::setInstance(nullptr);
    FormWorkspace::setMdiArea(nullptr);
    // The chat module lets go of its hold before unloadAll unloads the library table it was loaded
    // into.
    m_chat.release();
    m_libraries.unloadAll();
}

void TForm1::buildStatusBar()
{
    auto pane = [this](const char *name, int width, bool stretch) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::StyledPanel);
        // A pane takes its width while the window has room and gives it up in a small window
        // (its text then cut, whole in its tool tip), so that panes never lie over each other.
        label->setMinimumWidth(24);
        // A width of 0 leaves the pane without a maximum width.
        if (width > 0)
            label->setMaximumWidth(width);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Only the user pane gets stretch 1, so it takes whatever width the others leave.
        statusBar()->addWidget(label, stretch ? 1 : 0);
        return label;
    };
    // The time pane is capped at 302 pixels and the company pane at 200; the account-set and
    // period panes have no cap.
    m_stsTime = pane("stsTime", 302, false);
    m_stsCompany = pane("stsCompany", 200, false);
    m_stsZT = pane("stsZT", 0, false);
    m_stsQJ = pane("stsQJ", 0, false);
    m_stsUser = pane("stsUser", 0, true);
    // The chat pane is a permanent widget at the right edge, disabled until a usable chat module
    // is loaded.
    m_stsChat = new QLabel(QStringLiteral("✉"), this);
    m_stsChat->setObjectName(QStringLiteral("stsChat"));
    m_stsChat->setFixedWidth(30);
    m_stsChat->setAlignment(Qt::AlignCenter);
    m_stsChat->setToolTip(QStringLiteral("给操作员发送留言."));
    statusBar()->addPermanentWidget(m_stsChat);
    m_stsChat->setEnabled(false);
    // This filter catches the double click that opens the chat.
    m_stsChat->installEventFilter(this);
    m_chatBlink->setObjectName(QStringLiteral("chatBlink"));
    m_chatBlink->setInterval(350);
    connect(m_chatBlink, &QTimer::timeout, this, [this] {
        // Each tick swaps the icon and an empty text, so one full on-off cycle takes 700 ms.
        m_stsChat->setText(m_stsChat->text().isEmpty() ? QStringLiteral("✉") : QString());
    });
}

void TForm1::fillStatusBar()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The weekday is always written in Chinese, whatever the system locale.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    m_stsTime->setText(QStringLiteral("登陆时间:") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                       QStringLiteral("  ") + chinese.dayName(now.date().dayOfWeek(), QLocale::LongFormat));
    m_stsCompany->setText(m_params.value(QStringLiteral("companyname")));
    m_stsZT->setText(m_params.value(QStringLiteral("zhangtao")));
    // The period shows the current year and month, so it follows the clock and not the login date
    // chosen in the dialog.
    m_stsQJ->setText(now.toString(QStringLiteral("yyyy")) + QStringLiteral("年度 ") + now.toString(QStringLiteral("MM")) +
                     QStringLiteral("期"));
    m_stsUser->setText(m_params.value(QStringLiteral("username")));
    // Each tool tip repeats the full text, since a narrow pane may cut it.
    for (QLabel *pane : {m_stsTime, m_stsCompany, m_stsZT, m_stsQJ, m_stsUser})
        pane->setToolTip(pane->text());
    m_stsChat->setEnabled(m_chat.available());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Only a double click on the chat pane while chat is available is consumed: it stops the
    // blink, puts the icon back (a tick may have left it blank) and opens the chat. Everything
    // else goes to the base filter.
    if (watched == m_stsChat && event->type() == QEvent::MouseButtonDblClick && m_chat.available()) {
        m_chatBlink->stop();
        m_stsChat->setText(QStringLiteral("✉"));
        m_chat.showChat();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::loadChatModule(const QString &programFolder)
{
    // m_context is passed by address, so it must already be filled; startSession fills it before
    // calling here.
    const bool loaded = m_chat.load(programFolder, m_libraries, &m_context);
    m_stsChat->setEnabled(loaded);
    return loaded;
}

void TForm1::chatMessageArrived()
{
    // A message that arrives while the timer runs restarts it; a disabled pane ignores messages.
    if (m_stsChat->isEnabled())
        m_chatBlink->start();
}

bool TForm1::runStartup()
{
    // A home folder without any account set offers to make one instead of a login that has
    // nothing to choose.
    QString firstOperator;
    if (TFirstStart::needed(HomeFolder())) {
        TFirstStart first(HomeFolder(), this);
        // Cancelling the first-start dialog ends start-up with false, as a cancelled login does.
        if (first.exec() != QDialog::Accepted)
            return false;
        // Stored under the key the login dialog reads as the remembered account set, so the new
        // set is preselected there.
        UserSettings().setValue(QStringLiteral("DataPath"), first.accountSet());
        firstOperator = first.firstOperator();
    }
    LoginRules rules(*m_pool, m_params);
    TPasWord login(rules, *m_connection, m_params, UserSettings(), m_actions->actionList(), this);
    login.initialize();
    // The operator created by the first start is filled in, and the focus goes straight to the
    // password box.
    if (!firstOperator.isEmpty()) {
        login.user1()->setEditText(firstOperator);
        login.ePassword()->setFocus();
    }
    if (login.exec() != QDialog::Accepted)
        return false;
    startSession();
    // Requested forms open only after startSession has shown the navigation and run the reminders.
    openRequestedForms();
    return true;
}

void TForm1::openRequestedForms()
{
    // Without a navigation window there is no group bar to search, so the list is dropped
    // silently.
    if (!m_navigation)
        return;
    // Names run in the given order; an unknown or forbidden name shows its own message and the
    // rest still run.
    for (const QString &name : std::as_const(m_formsToOpen))
        OpenFunctionByClassName(*m_navigation->rzBar(), m_params, name);
}

void TForm1::startSession()
{
    // Armed first, so a lost connection is noticed from here on; the log writes below check it.
    m_connectionLoss->arm();
    LoadCompanyConfig(*m_pool, m_params);
    // The context holds pointers to this window's members and to the report designer, so it stays
    // valid as long as the window does.
    m_context = HostContext{qApp, m_pool.get(), &m_params, &ReportDesignerService::instance(), &m_registry};
    PluginHost::attach(m_context);
    // Comes after m_context is filled, since the chat module receives its address.
    loadChatModule(QCoreApplication::applicationDirPath());
    setWindowTitle(ProductTitle() + QStringLiteral(" 操作员:") + m_params.value(QStringLiteral("username")));
    fillStatusBar();
    // This flag gates the log writes in the sink below and in closeEvent.
    m_sessionStarted = true;
    // A stray exception caught by the application's guard also goes to the session's log.
    GuardedApplication::setLogSink([this](const QString &line) {
        // Nothing is written once the session has ended or the connection is lost; each line is
        // cut to its first 200 characters.
        if (m_sessionStarted && !m_connectionLoss->connectionLost())
            WriteLog(*m_pool, m_params.value(QStringLiteral("username")), QStringLiteral("错误"), QStringLiteral("异常"),
                     line.left(200));
    });
    // Showing the navigation loads the modules, so the reminders that follow run with every module
    // in place.
    openNavigation();
    StartupReminders{}.run(*m_pool, m_params);
}

void TForm1::openNavigation()
{
    // A second call only brings the existing window back, maximised and active.
    if (m_navigation) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(m_navigation->parentWidget())) {
            sub->showMaximized();
            m_area->setActiveSubWindow(sub);
        }
        return;
    }
    TfnavGroupBar::Setup setup;
    setup.context = &m_context;
    setup.container = &m_container;
    setup.mainMenu = menuBar();
    setup.params = &m_params;
    setup.pluginFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plunin"));
    setup.picturePath = HomePath(QStringLiteral("main.jpg"));
    setup.about = m_actions->sAbout();
    setup.exit = m_actions->sExit();
    // Created without a parent; addSubWindow makes it the child of a new sub-window.
    m_navigation = new TfnavGroupBar(setup);
    QMdiSubWindow *sub = m_area->addSubWindow(m_navigation);
    // Shown in its normal state first, which loads the modules; the size it is then given is the
    // one it returns to from maximised, with room for every group header.
    sub->show();
    // Example: a 1000×800 viewport gives 750×600; the hint is at least 780 wide (220 + 560), so
    // the result is 780×600, which fits inside 1000×800 and stays so.
    QSize normal = sub->sizeHint().expandedTo(m_area->viewport()->size() * 0.75);
    // An empty viewport, before any layout has run, would shrink the size to nothing, so the bound
    // is skipped then.
    if (!m_area->viewport()->size().isEmpty())
        normal = normal.boundedTo(m_area->viewport()->size());
    sub->resize(normal);
    // The main window may have shrunk since: the restored window still fits into it.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates, Qt::WindowStates now) {
        // Only the normal state is checked; maximised, minimised and full-screen windows follow
        // the area anyway.
        if (now & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
            return;
        const QRect room = m_area->viewport()->rect();
        if (room.isEmpty())
            return;
        // Example: room 800×600 with the window at (700,50) and 780×600 keeps its size and moves
        // to (20,0), because the left edge may not exceed 800−780 and the top may not exceed
        // 600−600.
        QRect placed(sub->pos(), sub->size().boundedTo(room.size()));
        placed.moveTopLeft(QPoint(qBound(0, placed.left(), room.width() - placed.width()),
                                  qBound(0, placed.top(), room.height() - placed.height())));
        // The geometry is set only when it differs, so an unchanged window is left alone.
        if (placed != sub->geometry())
            sub->setGeometry(placed);
    });
    // Maximised last, after the normal size has been set.
    sub->showMaximized();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Saved on every close, whether or not a session ever started.
    UserSettings().setValue(QStringLiteral("MainWindow/geometry"), saveGeometry());
    // The exit is logged only for a started session whose connection still works.
    if (m_sessionStarted && !m_connectionLoss->connectionLost())
        WriteLog(*m_pool, m_params.value(QStringLiteral("username")), QStringLiteral("信息"), QStringLiteral("退出"),
                 QStringLiteral("退出系统"));
    m_sessionStarted = false;
    // Clearing the sink stops later exceptions from writing through this window.
    GuardedApplication::setLogSink({});
    QMainWindow::closeEvent(event);
}
