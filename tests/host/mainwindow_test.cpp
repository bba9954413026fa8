#include "fakedialogservice.h"
#include "hostconnection.h"
#include "hosthome.h"
#include "modu1.h"
#include "navigationbar.h"
#include "openbyclassname.h"
#include "programicon.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QAction *FindAction(NavigationGroup *group, const QString &name)
{
    for (QAction *a : group->items())
        if (a && a->objectName() == name)
            return a;
    return nullptr;
}

} // namespace

TEST(CommandLine, OpenOptionsAreCollectedInOrder)
{
    const struct {
        QStringList arguments;
        QStringList forms;
    } cases[] = {
        {{"main"}, {}},
        {{"main", "--open", "TfdYSPJ", "--open=TfPJMake"}, {"TfdYSPJ", "TfPJMake"}},
        {{"main", "--open"}, {}},
        {{"main", "--open", " ", "-x", "--opened=1"}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormsToOpenFromArguments(c.arguments), c.forms) << c.arguments.join(QLatin1Char(' ')).toStdString();
}

// Signs a clerk in to a real account-set file and loads the built modules from plunin/.
TEST(MainWindow, ClerkSeesBothModulesInOrderWithDeniedFunctionsDisabled)
{
    QStandardPaths::setTestModeEnabled(true);
    TestDatabase db;
    HostHome home;
    home.writeLink(QStringLiteral("main.udl"), db);
    db.exec(QStringLiteral("INSERT INTO CONFIG (IDTYPE, IDVALUE) VALUES ('CompanyName', '东莞五金制品厂')"));
    FakeDialogService dialogs;

    auto window = std::make_unique<TForm1>();
    window->show();
    window->connection().select(QStringLiteral("main.udl"));
    ASSERT_TRUE(window->connection().ensureOpen());
    window->params().setValue(QStringLiteral("username"), QStringLiteral("王丽"));
    window->params().setValue(QStringLiteral("zhangtao"), QStringLiteral("演示帐套"));
    window->params().setValue(QStringLiteral("quanxian"), PermissionsWithout({84}));
    window->startSession();

    // The maximised navigation window adds its own caption after the frame's, and nothing else
    // is appended to what the window system shows.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Paxmor4.0标准版 操作员:王丽 - [导航栏]"));
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Paxmor4.0标准版 操作员:王丽 - [导航栏]"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("stsCompany"))->text(), QStringLiteral("东莞五金制品厂"));
    // No chat/ below the program folder of the tests: the chat pane stays off.
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("stsChat"))->isEnabled());
    EXPECT_EQ(window->params().value(QStringLiteral("companyname")), QStringLiteral("东莞五金制品厂"));

    TfnavGroupBar *nav = window->navigation();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(window->container().count(), 2) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    NavigationBar *bar = nav->rzBar();
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->group(0)->caption(), QStringLiteral("外发管理"));
    EXPECT_EQ(bar->group(1)->caption(), QStringLiteral("应收应付"));
    QStringList menus;
    for (QAction *a : window->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("外发管理"), QStringLiteral("应收应付"), QStringLiteral("附助窗口(&W)")}));

    // After start-up the first group is open and its module panel is the one shown.
    EXPECT_TRUE(bar->group(0)->isOpen());
    EXPECT_FALSE(bar->group(1)->isOpen());
    EXPECT_TRUE(bar->group(0)->linkedControl()->isVisible());
    EXPECT_FALSE(bar->group(1)->linkedControl()->isVisible());
    EXPECT_EQ(window->params().value(QStringLiteral("QXPanel")), QString::number(quintptr(&window->container())));

    // Function 84 denied: "收款单" is off in the group, the menu and the tool bar alike.
    QAction *receipt = FindAction(bar->group(1), QStringLiteral("aNewXSK"));
    ASSERT_NE(receipt, nullptr);
    EXPECT_FALSE(receipt->isEnabled());
    EXPECT_FALSE(bar->group(1)->buttonFor(receipt)->isEnabled());
    EXPECT_TRUE(window->menuBar()->actions()[1]->menu()->actions().contains(receipt));
    int toolButtons = 0;
    for (QToolButton *button : bar->group(1)->linkedControl()->findChildren<QToolButton *>())
        if (button->defaultAction() == receipt) {
            EXPECT_FALSE(button->isEnabled());
            ++toolButtons;
        }
    EXPECT_EQ(toolButtons, 1);
    EXPECT_TRUE(FindAction(bar->group(1), QStringLiteral("bYFZKBiao"))->isEnabled());
    EXPECT_TRUE(FindAction(bar->group(1), QStringLiteral("bXSDZBiao"))->isEnabled());

    // The program's own icon, not Qt's, in the navigation window's system menu.
    auto *navSub = qobject_cast<QMdiSubWindow *>(nav->parentWidget());
    ASSERT_NE(navSub, nullptr);
    EXPECT_EQ(navSub->windowIcon().pixmap(16).toImage(), ProgramIcon().pixmap(16).toImage());

    // Restored from maximised, even after the main window has shrunk, the navigation window fits
    // into the main window and shows every group header of its bar.
    window->resize(720, 560);
    QCoreApplication::processEvents();
    navSub->showNormal();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(navSub->isMaximized());
    EXPECT_TRUE(window->mdiArea()->viewport()->rect().contains(navSub->geometry()))
        << navSub->width() << "x" << navSub->height();
    QWidget *viewport = bar->parentWidget();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect header(bar->group(i)->mapTo(viewport, QPoint(0, 0)), QSize(bar->width(), 20));
        EXPECT_TRUE(viewport->rect().contains(header)) << i << " at " << header.y() << " of " << viewport->height();
    }
    EXPECT_GE(navSub->width(), window->mdiArea()->viewport()->width() / 2);
    navSub->showMaximized();

    // In a small window the status-bar panes share what room there is, side by side.
    for (int width : {1400, 420}) {
        window->resize(width, 400);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QRect previous;
        for (const char *name : {"stsTime", "stsCompany", "stsZT", "stsQJ", "stsUser", "stsChat"}) {
            auto *pane = window->findChild<QLabel *>(QString::fromLatin1(name));
            ASSERT_NE(pane, nullptr);
            const QRect r = pane->geometry();
            EXPECT_TRUE(previous.isNull() || r.left() > previous.right()) << width << " " << name;
            EXPECT_LE(r.right(), pane->parentWidget()->width()) << width << " " << name;
            if (pane->isVisible() && !r.isEmpty())
                previous = r;
        }
        if (width == 1400) {
            auto *time = window->findChild<QLabel *>(QStringLiteral("stsTime"));
            EXPECT_GE(time->width(), std::min(302, time->fontMetrics().horizontalAdvance(time->text())));
        }
    }
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("stsCompany"))->toolTip(), QStringLiteral("东莞五金制品厂"));

    // The supplier list belongs to a module outside the system.
    QAction *suppliers = FindAction(bar->group(0), QStringLiteral("bGYSList"));
    ASSERT_NE(suppliers, nullptr);
    QTest::mouseClick(bar->group(0)->buttonFor(suppliers), Qt::LeftButton);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("系统没找到对应的功能模块.")});

    // Functions asked for by form class, as "--open" does: the hidden notes bill and notes list
    // open; the denied receipt bill and an unknown class say why.
    dialogs.infos.clear();
    window->setFormsToOpen({QStringLiteral("tfdyspj"), QStringLiteral("TfPJMake"), QStringLiteral("TfdXSKD"),
                            QStringLiteral("TfbNoSuchForm")});
    window->openRequestedForms();
    QStringList opened;
    for (QMdiSubWindow *sub : window->mdiArea()->subWindowList())
        if (sub->widget() && sub->widget() != nav)
            opened << QString::fromLatin1(sub->widget()->metaObject()->className());
    EXPECT_EQ(opened, (QStringList{QStringLiteral("recpay::TfdYSPJ"), QStringLiteral("recpay::TfPJMake")}));
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("对不起,您不具有此功能的权限."), QStringLiteral("没找到此功能模块")}));

    window->close();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 描述 FROM LOG WHERE 动作='退出'")), QStringLiteral("退出系统"));
}
