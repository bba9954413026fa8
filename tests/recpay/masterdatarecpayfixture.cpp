/*
 * Builds the receivables main form for each master-data test on top of the base fixture's setup,
 * and opens a list by pressing one of that form's navigation actions, returning the widget of the
 * active MDI sub-window or null.
 */
#include "masterdatarecpayfixture.h"

#include "recpaymainform.h"
#include "navigationbar.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

void RecpayMasterDataTest::SetUp()
{
    MasterDataTest::SetUp();
    mainForm = std::make_unique<recpay::TfdMainForm>();
}

void RecpayMasterDataTest::TearDown()
{
    MasterDataTest::TearDown();
    mainForm.reset();
}

QWidget *RecpayMasterDataTest::openFromNavigation(const QString &actionName)
{
    QAction *action = mainForm->action(actionName);
    if (!action || !mainForm->rzGroup1()->items().contains(action))
        return nullptr;
    OperatorPresses(action);
    QMdiSubWindow *sub = area.activeSubWindow();
    return sub ? sub->widget() : nullptr;
}
