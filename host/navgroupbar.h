#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenuBar;
class QToolBar;
class NavigationBar;
class NavigationGroup;
class SessionParams;
struct HostContext;
struct TnavPluninContainer;

// The navigation window: a tool bar, the group bar rzBar on the left that receives the modules'
// groups, and the white client panel Panel1 that receives their main panels, with the picture
// "main.jpg" along its bottom. It loads the modules when it is first shown; closing it only
// minimises it.
class TfnavGroupBar : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        HostContext *context = nullptr;
        TnavPluninContainer *container = nullptr;
        QMenuBar *mainMenu = nullptr;
        SessionParams *params = nullptr;
        QString pluginFolder;
        QString picturePath;
        QAction *about = nullptr;
        QAction *exit = nullptr;
    };

    explicit TfnavGroupBar(const Setup &setup, QWidget *parent = nullptr);
    ~TfnavGroupBar() override;

    NavigationBar *rzBar() const { return m_bar; }
    QWidget *panel1() const { return m_panel; }
    QLabel *image1() const { return m_image; }
    bool modulesLoaded() const { return m_loaded; }
    // Loads and merges the modules once; later calls do nothing.
    void loadModules();
    // Room for the tool bar, every group header with the open group's items, and a client panel
    // beside them: the size the window returns to from maximised.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void groupOpened(NavigationGroup *group);

    Setup m_setup;
    QToolBar *m_toolBar;
    NavigationBar *m_bar;
    QWidget *m_panel;
    QWidget *m_modulePanels;
    QLabel *m_image;
    bool m_loaded = false;
};
