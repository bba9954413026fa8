/*
 * Builds the host's own actions and its window menu. The constructor creates every action through
 * addAction, which tags each one with its function number and keeps it in m_actions. The table's
 * actions start disabled, while about, exit, help and the navigation action get their handlers
 * here, and then the whole list is added to the main window. installMenu must run after
 * construction: it places actions in the window menu, adds the desktop-tool and MDI entries, and
 * marks the separator after which fillWindowList rebuilds the list of open subwindows each time
 * the menu is about to show.
 */
#include "hostactions.h"

#include "dialogservice.h"
#include "functiontag.h"
#include "homefolder.h"
#include "showme.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>

QString HelpFile()
{
    // The home folder's own copy when it has one (an office may keep its own notes there), else
    // the manual shipped in the program folder.
    const QString own = HomePath(QStringLiteral("help/index.html"));
    if (QFileInfo::exists(own))
        return own;
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html");
    // When neither file exists, the home-folder path is returned, so the caller's not-found
    // message names that place.
    return QFileInfo::exists(shipped) ? shipped : own;
}

HostActions::HostActions(QMainWindow *window, QMdiArea *area)
    : QObject(window), m_window(window), m_area(area), m_windowMenu(new QMenu(QStringLiteral("附助窗口(&W)"), window))
{
    // One row of the table: object name, the function number stored by SetObjectTag, caption and
    // initial visibility.
    struct Entry {
        const char *name;
        int functionNumber;
        const char *caption;
        bool visible;
    };
    static const Entry table[] = {
        {"bKHList", 1, "客户", true},          {"bLBList", 3, "物料类别", true},
        {"bWLList", 4, "物料", true},          {"bZHList", 5, "结算帐户", true},
        {"bCKBiao", 6, "仓库", true},          {"bBZList", 7, "币种", true},
        {"bBMList", 8, "部门/车间", true},     {"bYWYBiao", 9, "业务员", true},
        {"bDWBiao", 11, "常用单位", true},     {"bSafeKC", 210, "安全库存预警表", true},
        {"sSetDJRule", 222, "设置单据规则", true}, {"sSys", 231, "系统选项", true},
        {"sBackZB", 232, "备份数据", true},    {"sClearZB", 233, "删除数据", false},
        {"sParseZB", 233, "导入数据", false},  {"sUser", 234, "操作员管理", true},
        {"bLog", 235, "查看日志", true},       {"aBomD", 0, "BOM(产品物料表)", true},
        {"bBuildeReport", 0, "自定义报表", false}, {"aPKGBiao", 0, "包装形式", false},
    };
    // Names are Latin-1 literals and captions UTF-8, hence the two conversions; each table action
    // is left disabled.
    for (const Entry &e : table)
        addAction(QString::fromLatin1(e.name), e.functionNumber, QString::fromUtf8(e.caption), e.visible)
            ->setEnabled(false);

    m_about = addAction(QStringLiteral("sAbout"), 0, QStringLiteral("关于我们"), true);
    connect(m_about, &QAction::triggered, this, [this] { ShowAboutBox(m_window); });
    m_exit = addAction(QStringLiteral("sExit"), 0, QStringLiteral("退出"), true);
    // QKeySequence::Quit gives the platform's usual quit shortcut, so the key differs between
    // desktops.
    m_exit->setShortcut(QKeySequence::Quit);
    // Closing the main window (rather than quitting outright) still writes the exit row of the log.
    connect(m_exit, &QAction::triggered, this, [this] { m_window->close(); });
    m_help = addAction(QStringLiteral("aHelp"), 0, QStringLiteral("帮助"), true);
    m_help->setShortcut(QKeySequence(Qt::Key_F1));
    // ApplicationShortcut makes F1 fire whenever any window of the application is active, not only
    // when the main window has focus.
    m_help->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_help, &QAction::triggered, this, [] {
        const QString help = HelpFile();
        // A missing file and a failed desktop open both end in the same message, which shows the
        // path that was tried.
        if (!QFileInfo::exists(help) || !DialogService::instance().openWithDesktop(help))
            ShowInfo(QStringLiteral("没有找到帮助文件 ") + help);
    });
    // Hidden, and its trigger is passed on unchanged as navigationRequested for whoever listens.
    m_navOutlook = addAction(QStringLiteral("navOutlook"), 0, QStringLiteral("Outlook式导航栏"), false);
    connect(m_navOutlook, &QAction::triggered, this, &HostActions::navigationRequested);
    // Adding the actions to the window makes their shortcuts work even though most of them sit in
    // no visible menu.
    window->addActions(m_actions);
}

QAction *HostActions::addAction(const QString &name, int functionNumber, const QString &caption, bool visible)
{
    // Parented to this object, so every action is deleted with HostActions; m_actions keeps
    // creation order, which action() searches.
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    SetObjectTag(a, functionNumber);
    a->setVisible(visible);
    m_actions << a;
    return a;
}

QAction *HostActions::action(const QString &name) const
{
    // Linear search that returns the first action with that object name, or nullptr when none
    // matches.
    for (QAction *a : m_actions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void HostActions::startTool(const QStringList &programs, const QString &failure)
{
    // Candidates are tried in list order and the first that starts ends the search; the failure
    // message shows only when none started.
    for (const QString &program : programs) {
        // The entry is split at spaces: the first word is looked up on PATH and the rest become
        // arguments, so "prog --flag" runs prog with the single argument --flag.
        const QStringList parts = program.split(QLatin1Char(' '));
        const QString exe = QStandardPaths::findExecutable(parts.first());
        if (!exe.isEmpty() && QProcess::startDetached(exe, parts.mid(1)))
            return;
    }
    ShowInfo(failure);
}

void HostActions::installMenu(QMenuBar *bar)
{
    QMenu *menu = m_windowMenu;
    menu->setObjectName(QStringLiteral("WindowMenu"));
    // The tag is set on the menu's own action, the one the menu bar shows.
    SetObjectTag(menu->menuAction(), kWindowMenuTag);
    menu->addAction(m_about);
    menu->addAction(m_help);
    menu->addSeparator();
    menu->addAction(m_navOutlook);
    QAction *navSD = menu->addAction(QStringLiteral("分栏式导航栏"));
    navSD->setObjectName(QStringLiteral("navSD"));
    navSD->setVisible(false);
    // This separator stays hidden, like the navSD entry above it.
    menu->addSeparator()->setVisible(false);
    menu->addAction(QStringLiteral("计算器"), this, [this] {
        startTool({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                   QStringLiteral("xcalc"), QStringLiteral("calc.exe")},
                  QStringLiteral("打开计算器失败"));
    });
    menu->addAction(QStringLiteral("文本编辑器"), this, [this] {
        startTool({QStringLiteral("libreoffice --writer"), QStringLiteral("abiword"), QStringLiteral("gedit"),
                   QStringLiteral("kwrite"), QStringLiteral("winword.exe")},
                  QStringLiteral("打开WINWORD计算器失败"));
    });
    menu->addAction(QStringLiteral("电子表格"), this, [this] {
        startTool({QStringLiteral("libreoffice --calc"), QStringLiteral("gnumeric"), QStringLiteral("EXCEL.exe")},
                  QStringLiteral("打开电子表格失败"));
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("层叠窗口"), m_area, &QMdiArea::cascadeSubWindows);
    menu->addAction(QStringLiteral("水平排列"), m_area, &QMdiArea::tileSubWindows);
    menu->addAction(QStringLiteral("排列图标"), this, [this] { arrangeIcons(); });
    menu->addAction(QStringLiteral("全最小化"), this, [this] {
        for (QMdiSubWindow *sub : m_area->subWindowList())
            sub->showMinimized();
    });
    // Every item after this separator belongs to the window list and is removed and rebuilt by
    // fillWindowList.
    m_windowListStart = menu->addSeparator();
    // Rebuilt on each aboutToShow, so titles and the checked active window match the moment the
    // menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
    bar->addMenu(menu);
}

void HostActions::fillWindowList()
{
    const QList<QAction *> items = m_windowMenu->actions();
    const qsizetype start = items.indexOf(m_windowListStart);
    // Clears the previous list: each item is taken out of the menu and its deletion deferred to
    // the event loop.
    for (qsizetype i = start + 1; i < items.size(); ++i) {
        m_windowMenu->removeAction(items[i]);
        items[i]->deleteLater();
    }
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    // The separator is hidden when no subwindow is open, so the menu does not end in a bare
    // separator.
    m_windowListStart->setVisible(!windows.isEmpty());
    int number = 1;
    for (QMdiSubWindow *sub : windows) {
        // The leading & makes the number an accelerator: the third window titled 客户 shows as "3
        // 客户" with 3 underlined.
        QAction *item = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        item->setCheckable(true);
        item->setChecked(sub == m_area->activeSubWindow());
        // With sub as the context object the connection ends when that subwindow is destroyed; a
        // minimized window is restored before it is activated.
        connect(item, &QAction::triggered, sub, [this, sub] {
            if (sub->isMinimized())
                sub->showNormal();
            m_area->setActiveSubWindow(sub);
        });
    }
}

// Lines minimized subwindows along the bottom of the viewport, left to right: with two minimized
// windows 160 pixels wide, they go to x 0 and x 160; other windows are not moved.
void HostActions::arrangeIcons()
{
    int x = 0;
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (sub->isMinimized()) {
            sub->move(x, m_area->viewport()->height() - sub->height());
            x += sub->width();
        }
}
