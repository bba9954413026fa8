/*
 * Drives a NavigationBar through its public calls to check how each style limits open groups and
 * how the buttons inside a group track their QAction. Groups are added and the bar is shown before
 * openGroup is called, an order every test keeps.
 */
#include "navigationbar.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(NavigationBar, OutlookAndCategoryStylesKeepOneGroupOpen)
{
    // Both single-open styles run the same steps: opening b after a must close a.
    for (auto style : {NavigationBar::Outlook, NavigationBar::Category}) {
        NavigationBar bar;
        bar.setStyle(style);
        NavigationGroup *a = bar.addGroup(QStringLiteral("外发管理"));
        NavigationGroup *b = bar.addGroup(QStringLiteral("应收应付"));
        bar.show();
        bar.openGroup(a);
        bar.openGroup(b);
        EXPECT_FALSE(a->isOpen());
        EXPECT_TRUE(b->isOpen());
    }
}

TEST(NavigationBar, TaskListStyleOpensGroupsIndependently)
{
    NavigationBar bar;
    bar.setStyle(NavigationBar::TaskList);
    NavigationGroup *a = bar.addGroup(QStringLiteral("外发管理"));
    NavigationGroup *b = bar.addGroup(QStringLiteral("应收应付"));
    bar.show();
    bar.openGroup(a);
    bar.openGroup(b);
    EXPECT_TRUE(a->isOpen());
    EXPECT_TRUE(b->isOpen());
    bar.setStyle(NavigationBar::Category);
    // Switching from TaskList to Category with two groups open leaves exactly one open; the test
    // does not fix which one.
    EXPECT_EQ(int(a->isOpen()) + int(b->isOpen()), 1);
}

TEST(NavigationBar, ItemButtonsFollowTheirActions)
{
    NavigationBar bar;
    NavigationGroup *group = bar.addGroup(QStringLiteral("应收应付"));
    QAction receipt(QStringLiteral("收款单"));
    QAction hidden(QStringLiteral("应收票据"));
    hidden.setVisible(false);
    group->addAction(&receipt);
    group->addSeparator();
    group->addAction(&hidden);
    bar.show();
    bar.openGroup(group);
    int triggered = 0;
    QObject::connect(&receipt, &QAction::triggered, [&] { ++triggered; });
    QTest::mouseClick(group->buttonFor(&receipt), Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
    receipt.setEnabled(false);
    EXPECT_FALSE(group->buttonFor(&receipt)->isEnabled());
    EXPECT_FALSE(group->buttonFor(&hidden)->isVisible());
    // The separator takes a slot of its own, so items() holds three entries and the middle one is
    // nullptr.
    EXPECT_EQ(group->items().size(), 3);
    EXPECT_EQ(group->items()[1], nullptr);
}
