#include "billfixture.h"

#include "broadcasthub.h"
#include "cdbdatetimepicker.h"
#include "cdbmultigrid.h"
#include "billsearchpanel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QDir>
#include <QFile>

TEST_F(BillFormTest, ToolBarHoldsTheActionsInTheirOrder)
{
    TfdTestBill *form = openBill();
    QStringList order;
    for (QAction *a : form->ToolBar1->actions())
        order << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("新单 前单 后单 查单 | 删单 | 审核 反审 打印 | | 附档 | 导出 属性 | 保存 退出"));
    EXPECT_EQ(form->PrintButton()->menu(), form->tbPrint);
    EXPECT_EQ(form->aExit->toolTip(), QStringLiteral("不保存当前单据,退出"));
    EXPECT_FALSE(form->aUnAutiding->isEnabled());
    EXPECT_TRUE(form->aCopyFrom->isVisible());
    EXPECT_FALSE(form->aExportToXls->isEnabled());  // no template in dot/
}

TEST_F(BillFormTest, KeysMoveThroughTheHeaderAndShortcutsRunTheActions)
{
    TfdTestBill *form = openBill();
    typeInto(form->DanJiHao, QStringLiteral("TD077"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Date1);
    // Enter in the date goes to the first line of the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == form->Grid1 || form->Grid1->isAncestorOf(focus));
    EXPECT_EQ(form->Grid1->Row(), 1);
    TypeText(form->Grid1, QStringLiteral("A"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Ctrl+S saves from anywhere in the form.
    typeInto(form->Customer, QStringLiteral("甲"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(lineNames(QStringLiteral("TD077")), QStringList{QStringLiteral("A")});
    // F10 opens the search panel.
    typeInto(form->Customer, QStringLiteral("甲"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_TRUE(form->panelSearch->isVisible());
}

TEST_F(BillFormTest, F2InTheGridTogglesAFilledHintPanel)
{
    TfdTestBill *form = openBill();
    typeCell(form, 0, 1, QStringLiteral("A"));
    form->Grid1->setFocus();
    QTest::keyClick(form->Grid1, Qt::Key_F2);
    EXPECT_FALSE(form->palHint->isVisible());  // an empty hint panel stays hidden
    new QLabel(QStringLiteral("提示"), form->palHint);
    QTest::keyClick(form->Grid1, Qt::Key_F2);
    EXPECT_TRUE(form->palHint->isVisible());
    QTest::keyClick(form->Grid1, Qt::Key_F2);
    EXPECT_FALSE(form->palHint->isVisible());
}

TEST_F(BillFormTest, MasterDataBroadcastReachesEveryBillForm)
{
    TfdTestBill *form = openBill();
    form->calls.clear();
    emit BroadcastHub::instance().masterDataChanged(3);
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("MasterDataChanged:3")});
}

TEST_F(BillFormTest, ExportIsOfferedWhenTheBillHasATemplate)
{
    QTemporaryDir home;
    qputenv("PAXMOR_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("dot"));
    QFile(home.filePath(QStringLiteral("dot/测试单.xlsx"))).open(QIODevice::WriteOnly);
    TfdTestBill *form = openBill();
    EXPECT_TRUE(form->aExportToXls->isEnabled());
    qunsetenv("PAXMOR_HOME");
}
