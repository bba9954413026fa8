#include "billfixture.h"

#include "billsearchpanel.h"
#include "cdbcheckbox.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdblabel.h"
#include "cdbmultigrid.h"
#include "cdgrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiSubWindow>
#include <QTest>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TEST_F(BillFormTest, OperatorEntersAndSavesANewBill)
{
    TfdTestBill *form = openBill();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("单据操作--测试单"));
    EXPECT_TRUE(form->IsNew());
    EXPECT_EQ(form->BillNumber(), QStringLiteral("TD001"));
    EXPECT_EQ(form->lUser->text(), QStringLiteral("王五"));

    typeInto(form->Customer, QStringLiteral("O'Brien张"));
    typeLine(form, 1, QStringLiteral("螺丝"), QStringLiteral("3"));
    typeLine(form, 2, QStringLiteral("螺母"), QStringLiteral("4"));
    EXPECT_TRUE(form->IsModified());
    press(form, form->aSave);

    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT 客户 FROM TESTDD WHERE 订单号='TD001'")), QStringLiteral("O'Brien张"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 制单 FROM TESTDD WHERE 订单号='TD001'")), QStringLiteral("王五"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 建档时间 FROM TESTDD WHERE 订单号='TD001'")), Today());
    EXPECT_EQ(lineNames(QStringLiteral("TD001")), (QStringList{QStringLiteral("螺丝"), QStringLiteral("螺母")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(数量) FROM TESTDD_ITEM WHERE 订单号='TD001'")), QStringLiteral("7"));
    EXPECT_EQ(count(QStringLiteral("TESTSIDE"), QStringLiteral("动作='save'")), 1);
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("录入测试单: TD001")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 动作 FROM LOG")), QStringLiteral("录入"));
    // Saved means reloaded: stored state, snapshots and status line from the database.
    EXPECT_FALSE(form->IsNew());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD001"));
    EXPECT_EQ(form->dateCreate->text(), Today());
    EXPECT_EQ(form->panelSearch->schGrid->Cells(0, 1), QStringLiteral("TD001"));
    EXPECT_EQ(form->Grid1->GetCells(form->QtyColumn, form->Grid1->RowCount() - 1), QStringLiteral("7"));
}
