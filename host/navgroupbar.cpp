/*
 * Builds the navigation window and merges the plug-in modules into it. The constructor lays out a
 * tool bar above a fixed-width scroll area holding the group bar rzBar, beside a white panel with
 * the module panels at the top and the picture at the bottom, but loads nothing yet. The first
 * show calls loadModules, which runs the plug-in loader over the folder given in Setup and merges
 * each new module's main panel, groups and menus. Opening a group shows the control linked to it
 * and hides those of the other groups.
 */
#include "navgroupbar.h"

#include "navigationbar.h"
#include "pluninloader.h"
#include "sessionparams.h"
#include "surfacemerge.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

TfnavGroupBar::TfnavGroupBar(const Setup &setup, QWidget *parent)
    : QWidget(parent), m_setup(setup), m_toolBar(new QToolBar(this)), m_bar(new NavigationBar),
      m_panel(new QWidget(this)), m_modulePanels(new QWidget(m_panel)), m_image(new QLabel(m_panel))
{
    setObjectName(QStringLiteral("TfnavGroupBar"));
    setWindowTitle(QStringLiteral("导航栏"));

    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Lock and logout are added disabled, with a caption chosen by name.
    for (const char *name : {"aLock", "aLogout"}) {
        QAction *a = m_toolBar->addAction(QString::fromUtf8(qstrcmp(name, "aLock") == 0 ? "锁定" : "登出"));
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);
    }
    // The host's About and Exit actions are added only when Setup provides them.
    if (setup.about)
        m_toolBar->addAction(setup.about);
    QAction *help = m_toolBar->addAction(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("aHelp"));
    help->setEnabled(false);
    if (setup.exit)
        m_toolBar->addAction(setup.exit);

    m_bar->setObjectName(QStringLiteral("rzBar"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_bar);
    scroll->setWidgetResizable(true);
    // Fixed at 220 pixels; sizeHint adds the same 220 for this column.
    scroll->setFixedWidth(220);
    scroll->setFrameShape(QFrame::StyledPanel);

    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAutoFillBackground(true);
    QPalette white = m_panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(white);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The layout is installed on m_modulePanels here, so layout() returns it when module panels
    // are added.
    new QVBoxLayout(m_modulePanels);
    m_modulePanels->layout()->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_modulePanels, 0, Qt::AlignTop);
    // The stretch pushes the picture to the bottom, below the module panels.
    panelLayout->addStretch(1);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    panelLayout->addWidget(m_image);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(scroll);
    body->addWidget(m_panel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addLayout(body, 1);

    connect(m_bar, &NavigationBar::groupOpened, this, [this](NavigationGroup *group) { groupOpened(group); });
}

TfnavGroupBar::~TfnavGroupBar()
{
    // Every group's linked control is hidden when the window goes, so none stays visible without
    // its navigation.
    for (NavigationGroup *group : m_bar->groups())
        if (QWidget *linked = group->linkedControl())
            linked->hide();
}

void TfnavGroupBar::loadModules()
{
    if (m_loaded)
        return;
    // Set before loading starts, so a show that happens during loading cannot load the modules a
    // second time.
    m_loaded = true;
    TnavPluninContainer &container = *m_setup.container;
    // The container may already hold entries; only those from index before onwards are new.
    // Example: before = 2 and three modules loaded gives indices 2, 3 and 4.
    const int before = container.count();
    TPlunLoader loader;
    loader.context = m_setup.context;
    LoadPlugins(loader, m_setup.pluginFolder, container);
    for (int i = before; i < container.count(); ++i) {
        // A module without a main panel is skipped; the panels start hidden until their group is
        // opened.
        if (QWidget *panel = container.mainPanels[i]) {
            panel->hide();
            m_modulePanels->layout()->addWidget(panel);
        }
        if (container.groupBars[i])
            MergeGroups(*m_bar, *container.groupBars[i]);
    }
    // Menus are merged in a second pass, after every group bar has been merged.
    for (int i = before; i < container.count(); ++i)
        if (container.menuRoots[i] && m_setup.mainMenu)
            MergeMenus(*m_setup.mainMenu, *container.menuRoots[i]);
    // Groups are opened from the last down to index 0, so the first group is the last one opened.
    for (int i = m_bar->count() - 1; i >= 0; --i)
        m_bar->openGroup(m_bar->group(i));
    if (m_setup.params)
        m_setup.params->setValue(QStringLiteral("QXPanel"), QString::number(quintptr(m_setup.container)));
    // A missing picture file leaves the image empty.
    if (QFileInfo::exists(m_setup.picturePath))
        m_image->setPixmap(QPixmap(m_setup.picturePath));
}

QSize TfnavGroupBar::sizeHint() const
{
    // The scroll area's frame on both sides, plus one pixel each; with a frame width of 1 this
    // gives 4.
    const int frame = 2 * (style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1);
    const QSize bar = m_bar->sizeHint();
    const QSize panel = m_panel->sizeHint();
    const int width = 220 + qMax(panel.width(), 560);
    // Example: a 30-pixel tool bar, a 300-pixel bar with a 4-pixel frame and a 200-pixel panel
    // give 334, which the minimum raises to 420.
    const int height = m_toolBar->sizeHint().height() + qMax(bar.height() + frame, panel.height());
    return QSize(width, qMax(height, 420));
}

void TfnavGroupBar::groupOpened(NavigationGroup *group)
{
    QWidget *linked = group->linkedControl();
    // A group with no linked control leaves the current display as it is.
    if (!linked)
        return;
    for (NavigationGroup *other : m_bar->groups())
        if (other != group && other->linkedControl())
            other->linkedControl()->hide();
    linked->show();
    linked->raise();
}

void TfnavGroupBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every show calls this, but only the first one loads anything.
    loadModules();
}

void TfnavGroupBar::closeEvent(QCloseEvent *event)
{
    // Ignored, so the window is never closed or deleted; it is minimised instead.
    event->ignore();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

void TfnavGroupBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    const std::pair<const char *, NavigationBar::Style> styles[] = {
        {"Outlook风格", NavigationBar::Outlook},
        {"任务列表风格", NavigationBar::TaskList},
        {"任务目录风格", NavigationBar::Category},
    };
    for (const auto &[caption, style] : styles) {
        QAction *item = menu.addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
        item->setChecked(m_bar->style() == style);
        // The init-capture copies the style value into the lambda, which outlives this loop
        // iteration.
        connect(item, &QAction::triggered, this, [this, style = style] { m_bar->setStyle(style); });
    }
    // Runs modally; the menu and its actions go when this function returns.
    menu.exec(event->globalPos());
}
