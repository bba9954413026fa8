/*
 * Checks how modules' navigation groups and menus are merged into the host's bars by their order
 * tags. The first test traces TagInsertionIndex over a table of tag lists, and the second loads
 * three tagged modules in two different orders into a host bar and menu bar. Each load checks that
 * its single item is moved out of the module's own surface. Each order must end with the same
 * captions: sorted by tag, equal tags in load order, and the auxiliary menu last.
 */
#include "functiontag.h"
#include "navigationbar.h"
#include "surfacemerge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

TEST(SurfaceMerge, InsertionIndexFollowsTheLastSmallerOrEqualTag)
{
    struct Case {
        QList<int> tags;
        int newTag;
        int index;
    };
    // Worked case {18, 25, 900} with 25: scanning from the end, 900 is larger, 25 is equal and
    // stops the scan, so the insertion index is 2, just after it.
    const Case cases[] = {
        {{}, 25, 0},
        {{900}, 25, 0},
        {{25, 900}, 18, 0},
        {{18, 900}, 25, 1},
        {{18, 25, 900}, 25, 2},   // equal tags keep load order
        {{18, 25}, 950, 2},
        {{25, 18}, 20, 2},        // scanning from the end stops at the first tag <= new
    };
    for (const Case &c : cases)
        EXPECT_EQ(TagInsertionIndex(c.tags, c.newTag), c.index) << c.newTag;
}

namespace {

// Builds a module surface with one group that carries the given order tag; the caller takes
// ownership of the returned bar.
NavigationBar *ModuleBar(const QString &caption, int tag)
{
    auto *bar = new NavigationBar;
    SetObjectTag(bar->addGroup(caption), tag);
    return bar;
}

QMenuBar *ModuleMenu(const QString &caption, int tag)
{
    auto *bar = new QMenuBar;
    SetObjectTag(bar->addMenu(caption)->menuAction(), tag);
    return bar;
}

QStringList Captions(const NavigationBar &bar)
{
    QStringList out;
    for (NavigationGroup *g : bar.groups())
        out << g->caption();
    return out;
}

QStringList Captions(const QMenuBar &bar)
{
    QStringList out;
    for (QAction *a : bar.actions())
        out << a->text();
    return out;
}

} // namespace

TEST(SurfaceMerge, GroupsAndMenusSortByOrderTagInEitherLoadOrder)
{
    const QList<QPair<QString, int>> orders[] = {
        {{QStringLiteral("应收应付"), 25}, {QStringLiteral("外发管理"), 18}, {QStringLiteral("其他"), 25}},
        {{QStringLiteral("外发管理"), 18}, {QStringLiteral("应收应付"), 25}, {QStringLiteral("其他"), 25}},
    };
    for (const auto &modules : orders) {
        // The module surfaces outlive the host's bars, as the module main forms do.
        std::vector<std::unique_ptr<NavigationBar>> bars;
        std::vector<std::unique_ptr<QMenuBar>> roots;
        NavigationBar host;
        QMenuBar menu;
        // Tag 900 is above both module tags, so the auxiliary windows menu must stay after every
        // merged module menu.
        SetObjectTag(menu.addMenu(QStringLiteral("附助窗口(&W)"))->menuAction(), 900);
        for (const auto &[caption, tag] : modules) {
            NavigationBar *bar = bars.emplace_back(ModuleBar(caption, tag)).get();
            QMenuBar *root = roots.emplace_back(ModuleMenu(caption, tag)).get();
            // Each merge is expected to report one item and leave the module's bar or menu empty,
            // so items are moved rather than copied.
            EXPECT_EQ(MergeGroups(host, *bar), 1);
            EXPECT_EQ(bar->count(), 0);
            EXPECT_EQ(MergeMenus(menu, *root), 1);
            EXPECT_TRUE(root->actions().isEmpty());
        }
        // "应收应付" and "其他" share tag 25, and "其他" loads last in both orders, so it follows "应收应付"
        // either way.
        EXPECT_EQ(Captions(host), (QStringList{QStringLiteral("外发管理"), QStringLiteral("应收应付"), QStringLiteral("其他")}));
        EXPECT_EQ(Captions(menu), (QStringList{QStringLiteral("外发管理"), QStringLiteral("应收应付"), QStringLiteral("其他"),
                                               QStringLiteral("附助窗口(&W)")}));
    }
}
