/*
 * Checks the navigation window when the plunin folder holds no modules. A shared environment
 * supplies the context, container, session parameters and main menu through a Setup. The first
 * test shows the window maximised in an MDI area, and the second checks that a missing picture
 * file leaves the image empty.
 */
#include "fakedialogservice.h"
#include "hosthome.h"
#include "navgroupbar.h"
#include "navigationbar.h"
#include "pluninloader.h"
#include "sessionparams.h"

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

struct EmptyNavigation {
    HostHome home;
    FakeDialogService dialogs;
    HostContext context;
    TnavPluninContainer container;
    SessionParams params;
    QMenuBar menu;

    // The Setup holds addresses of this struct's members, so the struct must outlive any window
    // built from it.
    TfnavGroupBar::Setup setup()
    {
        TfnavGroupBar::Setup s;
        s.context = &context;
        s.container = &container;
        s.mainMenu = &menu;
        s.params = &params;
        s.pluginFolder = home.path(QStringLiteral("plunin"));
        s.picturePath = home.path(QStringLiteral("main.jpg"));
        return s;
    }
};

} // namespace

TEST(NavigationWindow, WithoutModulesShowsAnEmptyBarAndThePicture)
{
    EmptyNavigation env;
    // A small solid image saved as JPG at the path the Setup gives as picturePath, so the window
    // has a picture to load.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(env.home.path(QStringLiteral("main.jpg")), "JPG"));
    QMdiArea area;
    auto *nav = new TfnavGroupBar(env.setup());
    QMdiSubWindow *sub = area.addSubWindow(nav);
    area.show();
    sub->showMaximized();
    EXPECT_TRUE(nav->modulesLoaded());
    EXPECT_EQ(nav->rzBar()->count(), 0);
    EXPECT_FALSE(nav->image1()->pixmap().isNull());
    // QXPanel carries the container's address written as a decimal number.
    EXPECT_EQ(env.params.value(QStringLiteral("QXPanel")), QString::number(quintptr(&env.container)));
    EXPECT_TRUE(env.dialogs.messages.isEmpty());

    // Closing the navigation window only minimises it; the modules stay loaded.
    sub->close();
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(sub->isMinimized());
}

TEST(NavigationWindow, MissingPictureLeavesItEmpty)
{
    EmptyNavigation env;
    TfnavGroupBar nav(env.setup());
    // The window is never shown here, so loading is asked for directly; no main.jpg was written
    // beforehand.
    nav.loadModules();
    EXPECT_TRUE(nav.image1()->pixmap().isNull());
}
