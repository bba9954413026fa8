/*
 * Checks how a TPermissionCheckBox keeps a function number in the low bits of its tag and a rights
 * byte from bit 16, and how RightsMenus ties each box to a popup menu of rights. A left click sets
 * or clears every right at once. Ticking menu items after prepareFor changes one bit at a time and
 * moves the box between unchecked, partly checked and checked.
 */
#include "permissioncheckbox.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PermissionBoxes : public ::testing::Test {
protected:
    QWidget page;
    RightsMenus menus{&page};

    // Hidden actions are dropped because the operator cannot see or tick them.
    QList<QAction *> visibleItems(QMenu *menu)
    {
        QList<QAction *> out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << a;
        return out;
    }
    // Right click on the box, then click one item of its menu, as the operator does.
    void tick(TPermissionCheckBox *box, QAction *item)
    {
        // prepareFor comes first so that the box is current when the item is triggered.
        menus.prepareFor(box);
        item->trigger();
    }
};

} // namespace

TEST_F(PermissionBoxes, ClickingSetsOrClearsAllRightsAndKeepsTheFunctionNumber)
{
    TPermissionCheckBox *box = menus.createCheckBox(84, QStringLiteral("收款单"), RightsMenus::Bill, &page);
    page.show();
    // Sets rights 0x05 and bit 31 on top of function 84 before the first click.
    box->setTag(box->tag() | (0x05u << 16) | 0x8000'0000u);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    // Checking fills the whole rights byte with 0xFF and keeps bit 31 and the function number;
    // unchecking then leaves only 84, so bit 31 is cleared as well.
    EXPECT_EQ(box->tag(), 0x8000'0000u | (0xFFu << 16) | 84u);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(box->tag(), 84u);
}

TEST_F(PermissionBoxes, PartlyCheckedStateChangesNothing)
{
    TPermissionCheckBox *box = menus.createCheckBox(172, QStringLiteral("付款单汇总表"), RightsMenus::Report, &page);
    box->setTag(172u | (0x09u << 16));
    box->setCheckState(Qt::PartiallyChecked);
    box->applyState();
    EXPECT_EQ(box->tag(), 172u | (0x09u << 16));
}

TEST_F(PermissionBoxes, TickingTheThreeVisibleReportRightsChecksTheBoxWithAllEightBits)
{
    TPermissionCheckBox *box = menus.createCheckBox(172, QStringLiteral("付款单汇总表"), RightsMenus::Report, &page);
    const QList<QAction *> items = visibleItems(menus.popmenuBillBiao());
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("打印"));

    tick(box, items[0]);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // One ticked item sets bit 19 of the tag, which is rights bit 3, and leaves the box partly
    // checked.
    EXPECT_EQ(box->tag(), 172u | (1u << 19));
    tick(box, items[1]);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    tick(box, items[2]);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    // After the third of three visible items the box is checked and all eight rights bits are set,
    // not only the ticked ones.
    EXPECT_EQ(box->rights(), 0xFFu);
    EXPECT_EQ(box->functionNumber(), 172);
}

TEST_F(PermissionBoxes, UntickingTheLastBillRightClearsEverything)
{
    TPermissionCheckBox *box = menus.createCheckBox(82, QStringLiteral("付款单"), RightsMenus::Bill, &page);
    box->setTag(82u | (1u << 19));  // browse only
    box->setCheckState(Qt::PartiallyChecked);
    menus.prepareFor(box);
    const QList<QAction *> items = menus.popmenuBillDan()->actions();
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->isChecked(), i == 3) << i;
    items[3]->trigger();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(box->tag(), 82u);
}

TEST_F(PermissionBoxes, RightClickWithoutRightsMenuOnlyMakesTheBoxCurrent)
{
    TPermissionCheckBox *box = menus.createCheckBox(176, QStringLiteral("应收款"), RightsMenus::None, &page);
    box->setTag(176u | (0x21u << 16));
    page.show();
    emit box->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(menus.currentBox(), box);
    EXPECT_EQ(box->tag(), 176u | (0x21u << 16));
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}
