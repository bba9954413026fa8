#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;

// The operator's manual F1 and 帮助 open: help/index.html of the home folder when it has one, else
// the one shipped in the program folder.
QString HelpFile();

// The host's own actions (ActionList1) and its window menu "附助窗口(&W)" (order tag 900): about,
// help, exit, the desktop tools, the MDI arrangements and the list of open windows. The actions
// with a function number but no handler here stay disabled.
class HostActions : public QObject {
    Q_OBJECT
public:
    static constexpr int kWindowMenuTag = 900;

    HostActions(QMainWindow *window, QMdiArea *area);

    QList<QAction *> actionList() const { return m_actions; }
    QAction *action(const QString &name) const;
    QAction *sAbout() const { return m_about; }
    QAction *sExit() const { return m_exit; }
    QAction *aHelp() const { return m_help; }
    QMenu *windowMenu() const { return m_windowMenu; }
    QAction *navOutlook() const { return m_navOutlook; }

    // Builds the main menu: only the window menu at first.
    void installMenu(QMenuBar *bar);

signals:
    void navigationRequested();

private:
    QAction *addAction(const QString &name, int functionNumber, const QString &caption, bool visible);
    void startTool(const QStringList &programs, const QString &failure);
    void fillWindowList();
    void arrangeIcons();

    QMainWindow *m_window;
    QMdiArea *m_area;
    QList<QAction *> m_actions;
    QAction *m_about;
    QAction *m_exit;
    QAction *m_help;
    QAction *m_navOutlook;
    QMenu *m_windowMenu;
    QAction *m_windowListStart = nullptr;
};
