/*
 * Tests of the test bill form opened through the fixture: the tool-bar's action order and states,
 * Enter moving through the header into the grid, shortcut keys, the F2 hint panel, master-data
 * broadcasts, the export action's dependence on a template file, the closing hook, opening a
 * number that is not stored, and copying offered only when ID3 is zero.
 */
#include "billfixture.h"

#include "broadcasthub.h"
#include "cdbdatetimepicker.h"
#include "cdbmultigrid.h"
#include "billsearchpanel.h"

#include <QAction>
#include <QDate>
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
    // Separators appear as |, so two bars in a row mark two adjacent separators.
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
    // The number typed into DanJiHao becomes the saved key, with the single line A stored under
    // it.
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
    // A child widget makes the hint panel non-empty, so the next F2 shows it and the one after
    // hides it again.
    new QLabel(QStringLiteral("提示"), form->palHint);
    QTest::keyClick(form->Grid1, Qt::Key_F2);
    EXPECT_TRUE(form->palHint->isVisible());
    QTest::keyClick(form->Grid1, Qt::Key_F2);
    EXPECT_FALSE(form->palHint->isVisible());
}

TEST_F(BillFormTest, MasterDataBroadcastReachesEveryBillForm)
{
    TfdTestBill *form = openBill();
    // Clearing first leaves only the broadcast's entry in calls.
    form->calls.clear();
    emit BroadcastHub::instance().masterDataChanged(3);
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("MasterDataChanged:3")});
}

TEST_F(BillFormTest, ExportIsOfferedWhenTheBillHasATemplate)
{
    QTemporaryDir home;
    // The export action is expected enabled once dot/测试单.xlsx exists under PAXMOR_HOME; an empty
    // file suffices, and the variable is unset at the end so later tests see no template.
    qputenv("PAXMOR_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("dot"));
    QFile(home.filePath(QStringLiteral("dot/测试单.xlsx"))).open(QIODevice::WriteOnly);
    TfdTestBill *form = openBill();
    EXPECT_TRUE(form->aExportToXls->isEnabled());
    qunsetenv("PAXMOR_HOME");
}

TEST_F(BillFormTest, ClosingTheFormRunsTheBillsLastHookOnce)
{
    // destroyings is static, so it is reset before counting; sending DeferredDelete events deletes
    // the closed window now instead of on a later loop.
    TfdTestBill::destroyings = 0;
    TfdTestBill *form = openBill();
    press(form, form->aExit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.subWindowList().size(), 0);
    EXPECT_EQ(TfdTestBill::destroyings, 1);
}

TEST_F(BillFormTest, OpeningANumberThatIsNotStoredLeavesANewBill)
{
    storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("A")});
    TfdTestBill *form = openBill(QStringLiteral("TD001"));
    form->OpenBillNumber(QStringLiteral("TD404"));
    EXPECT_TRUE(form->IsNew());
    EXPECT_EQ(form->Customer->text(), QString());
    typeLine(form, 1, QStringLiteral("B"), QStringLiteral("1"));
    press(form, form->aSave);
    // With TD001 stored, the saved bill is expected under TD002; COALESCE turns the NULL 修改人 into
    // an empty text, giving 王五/ for a first save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 制单 || '/' || COALESCE(修改人,'') FROM TESTDD WHERE 订单号='TD002'")),
              QStringLiteral("王五/"));
}

TEST_F(BillFormTest, BillsOfLinkedKindsOfferNoCopy)
{
    for (const int id3 : {0, 7}) {
        // Built on the stack without the host: UseSession, then FormCreate; each iteration
        // destroys its form.
        TfdTestBill form;
        form.FILEINFO->ID3 = id3;
        form.UseSession(db.pool(), db.params());
        ASSERT_TRUE(form.FormCreate());
        EXPECT_EQ(form.aCopyFrom->isVisible(), id3 == 0);
        EXPECT_EQ(form.aCopyFrom->isEnabled(), id3 == 0);
    }
}
