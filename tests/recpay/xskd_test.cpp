// The sales receipt as a clerk uses it: choose the customer, type the money, 冲帐, save, edit,
// delete; then the documents, the prepayment and the accounts are read back from the database.
#include "recpayfixture.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using recpay::TfdXSKD;

namespace {
// The cash account the tests receive into. Its ZHJEB row is created by the first save.
const QString kCash = QStringLiteral("现金柜");
}

class XskdTest : public RecPayTest {};

TEST_F(XskdTest, ReceiptOffsetsOldestFirstAndEditAndDeleteKeepTheLedger)
{
    // CH002 is added first but dated later. The offset goes by date, so CH001 is settled first.
    addDelivery("CH002", "2026-01-10", "甲公司", "80");
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    ASSERT_TRUE(form);
    fillCash(form, "甲公司", "100", kCash);
    EXPECT_EQ(form->cbxBZ->text(), "RMB");  // the customer's currency
    EXPECT_EQ(form->eHL->text(), "1");
    offset(form);
    // The preview before saving: 60 then the remaining 40, nothing left over.
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=40"}));
    EXPECT_EQ(form->edtSumJE->text(), "100");
    EXPECT_EQ(form->edtSumCZ->text(), "100");
    EXPECT_EQ(form->edtCS->text(), "");
    // The partner label shows the customer's open total, 60 + 80 = 140.
    EXPECT_TRUE(form->lblPartnerState->text().contains("140.00")) << form->lblPartnerState->text().toStdString();
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const QString number = form->BillNumber();
    EXPECT_EQ(count("XSSKB", "收款单号=?", {number}), 1);
    EXPECT_EQ(settled("CH001"), M("60"));
    EXPECT_EQ(settled("CH002"), M("40"));
    EXPECT_EQ(balance(kCash), M("100"));  // the account's row was created at 0
    expectDeliveriesMatchReceipts();

    // Edit the stored bill: 50 now. Offset again, what the bill itself settled counts as open, so
    // the oldest delivery takes it all; saving reverses the loaded bill, then applies the new one.
    typeInto(form->edtXJ, "50");
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"CH001=50"}));
    EXPECT_EQ(form->edtCS->text(), "");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(settled("CH001"), M("50"));
    EXPECT_EQ(settled("CH002"), M("0"));
    EXPECT_EQ(balance(kCash), M("50"));
    expectDeliveriesMatchReceipts();

    // Delete gives everything back exactly.
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(count("XSSKB"), 0);
    EXPECT_EQ(settled("CH001"), M("0"));
    EXPECT_EQ(balance(kCash), M("0"));
}

TEST_F(XskdTest, OverReceiptGoesToPrepaymentAndAnUnchangedResaveMovesNothing)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    addDelivery("CH002", "2026-01-10", "甲公司", "80");
    TfdXSKD *form = openReceipt();
    typeInto(form->cKH, "甲公司");
    // The 200 covers 60 + 80 = 140 and leaves 60 over.
    typeInto(form->edtYC, "200");
    typeInto(form->cbxYCZH, "工行");
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=80"}));
    EXPECT_EQ(form->edtCS->text(), "60");
    typeInto(form->cbxMakeCS, "转预收");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(prepayment("甲公司"), M("60"));
    // The account goes from 1000 to 1200. Deleting the receipt below brings it back to 1000.
    EXPECT_EQ(balance("工行"), M("1200"));

    // Reload and re-save with only a remark changed: reverse then apply leaves every balance.
    const QString number = form->BillNumber();
    form->OpenBillNumber(number);
    // A freshly loaded bill counts as offset, so it could be saved without pressing 冲帐.
    EXPECT_FALSE(form->OffsetPending());
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=80"}));
    typeInto(form->BeiZhu, "备注");
    offset(form);  // offsetting the stored bill again gives the same lines
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=80"}));
    EXPECT_EQ(form->edtCS->text(), "60");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(scalar("SELECT 附注 FROM XSSKB WHERE 收款单号=?", {number}), "备注");
    EXPECT_EQ(settled("CH001"), M("60"));
    EXPECT_EQ(settled("CH002"), M("80"));
    EXPECT_EQ(prepayment("甲公司"), M("60"));
    EXPECT_EQ(balance("工行"), M("1200"));
    expectDeliveriesMatchReceipts();

    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(prepayment("甲公司"), M("0"));
    EXPECT_EQ(balance("工行"), M("1000"));
}

TEST_F(XskdTest, SaveIsRefusedInOrderUntilTheBillIsComplete)
{
    // Each save below lacks one more thing. The refusals come in a fixed order: customer, then
    // cash account, then a stale offset.
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    typeInto(form->edtXJ, "60");
    save(form);
    EXPECT_EQ(dialogs.infos.value(0), "数据不完整,请选择客户!");
    typeInto(form->cKH, "甲公司");
    offset(form);
    save(form);
    EXPECT_EQ(dialogs.infos.value(1), "请选择现金帐户!");
    // After the account refusal, the focus is put on the cash account box.
    EXPECT_EQ(QApplication::focusWidget(), form->cbxXJZH);
    typeInto(form->cbxXJZH, kCash);
    typeInto(form->edtXJ, "50");  // changed after the offset ran
    save(form);
    // The amount changed after the offset, so the stored lines no longer match and saving waits
    // for a new offset.
    EXPECT_EQ(dialogs.plain, QStringList{"请先进行冲帐,再保存"});
    EXPECT_EQ(count("XSSKB"), 0);
    offset(form);
    save(form);
    EXPECT_EQ(count("XSSKB"), 1);
    EXPECT_EQ(settled("CH001"), M("50"));
}

TEST_F(XskdTest, ADocumentSettledInFullLeavesTheOpenListExactly)
{
    // 0.1 + 0.7 is 0.7999999999999999 in binary floating point; the stored sums are exact to 4
    // decimals, so CH101 is settled by its two receipts and leaves the open list.
    const QString customer = QStringLiteral("乙'商行");
    addDelivery("CH101", "2026-01-05", customer, "0.8");
    addDelivery("CH102", "2026-01-06", customer, "0.3");
    // 0.1 and 0.7 go to the older CH101 (0.8), then 0.3 settles CH102. Each receipt starts from a
    // new bill.
    for (const char *amount : {"0.1", "0.7", "0.3"}) {
        TfdXSKD *form = openReceipt();
        form->aNewExecute();
        fillCash(form, customer, amount, kCash);
        offset(form);
        save(form);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    }
    EXPECT_EQ(settled("CH101"), M("0.8"));
    EXPECT_EQ(settled("CH102"), M("0.3"));
    EXPECT_EQ(count("XSPTB", "原币金额>已收款"), 0);
    EXPECT_EQ(count("XSSKB_ITEM"), 3);
    // The account holds 0.1 + 0.7 + 0.3 = 1.1.
    EXPECT_EQ(balance(kCash), M("1.1"));
    expectDeliveriesMatchReceipts();

    TfdXSKD *form = openReceipt();
    form->aNewExecute();
    fillCash(form, customer, "5", kCash);
    offset(form);
    // With nothing open, the whole 5 stays as the remainder.
    EXPECT_EQ(dialogs.infos, QStringList{"没有未收款的立帐单据"});
    EXPECT_TRUE(lines(form).isEmpty());
    EXPECT_EQ(form->edtCS->text(), "5");
}

TEST_F(XskdTest, RefundTakesThePrepaymentFirstThenTheNewestDocuments)
{
    // Both documents are fully settled. 丁公司 also holds a prepayment of 20, which the delete below
    // restores.
    addDelivery("CH301", "2026-01-03", "丁公司", "100", "100");
    addDelivery("CH302", "2026-02-01", "丁公司", "50", "50");
    TfdXSKD *form = openReceipt();
    // The refund of 50 takes the 20 prepayment first. The other 30 comes off the newest document,
    // CH302, leaving 50 − 30 = 20 settled.
    fillCash(form, "丁公司", "-50", kCash);
    offset(form);
    EXPECT_EQ(Money::parse(form->edtYS->text()), M("20"));
    EXPECT_EQ(lines(form), (QStringList{"CH302=-30"}));
    EXPECT_EQ(form->edtCS->text(), "");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(settled("CH302"), M("20"));
    EXPECT_EQ(settled("CH301"), M("100"));
    EXPECT_EQ(prepayment("丁公司"), M("0"));
    EXPECT_EQ(balance(kCash), M("-50"));

    // Offsetting the stored refund again finds its own prepayment and documents.
    offset(form);
    EXPECT_EQ(Money::parse(form->edtYS->text()), M("20"));
    EXPECT_EQ(lines(form), (QStringList{"CH302=-30"}));
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(settled("CH302"), M("20"));
    EXPECT_EQ(prepayment("丁公司"), M("0"));
    EXPECT_EQ(balance(kCash), M("-50"));

    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(settled("CH302"), M("50"));
    EXPECT_EQ(prepayment("丁公司"), M("20"));
    EXPECT_EQ(balance(kCash), M("0"));
}

TEST_F(XskdTest, PurePrepaymentOnANullBalanceAndItsLimit)
{
    TfdXSKD *form = openReceipt();
    typeInto(form->cKH, "丙公司");
    // The click at x = 5 lands on the check box's indicator. A pure prepayment turns the document
    // grid off.
    QTest::mouseClick(form->chkYSK, Qt::LeftButton, Qt::NoModifier, QPoint(5, form->chkYSK->height() / 2));
    EXPECT_FALSE(form->Grid1->isEnabled());
    typeInto(form->edtXJ, "50");
    typeInto(form->cbxXJZH, kCash);
    offset(form);
    EXPECT_EQ(form->edtCS->text(), "50");
    typeInto(form->cbxMakeCS, "转预收");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(prepayment("丙公司"), M("50"));
    const QString first = form->BillNumber();

    // A second receipt may use at most the 50 available.
    form->aNewExecute();
    typeInto(form->cKH, "丙公司");
    // Only 50 is available, so the typed 80 is refused and the box is cut back to 50.
    typeInto(form->edtYS, "80");
    EXPECT_EQ(dialogs.infos.value(0), "客户 丙公司 的可用预收款为50.00,已超出");
    EXPECT_EQ(form->edtYS->text(), "50");

    // Deleting the prepayment receipt leaves 0, not NULL.
    dialogs.answers.enqueue(DialogService::Yes);  // leave without saving
    form->aExitExecute();
    QApplication::processEvents();
    TfdXSKD *again = openReceipt(first);
    ASSERT_TRUE(again);
    dialogs.answers.enqueue(DialogService::Yes);
    press(again, again->aDel);
    EXPECT_EQ(count("XSSKB"), 0);
    // After the delete the customer's prepayment must read 0, not NULL.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM XSKHB WHERE 客户名='丙公司' AND 预收款 IS NULL"), "0");
    EXPECT_EQ(prepayment("丙公司"), M("0"));
}

TEST_F(XskdTest, ALineTypedBeyondWhatIsOpenRefusesTheWholeSave)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    // Without automatic offset the line is typed by hand. Choosing the document fills its open
    // amount and kind.
    form->chkAutoCZ->setChecked(false);
    fillCash(form, "甲公司", "100", kCash);
    typeCell(form, form->colDoc, 1, "CH001");
    EXPECT_EQ(form->Grid1->GetCells(form->colOpen, 1), "60");
    EXPECT_EQ(form->Grid1->GetCells(form->colKind, 1), "出货");
    // 100 typed against 60 open. The save must be refused whole, naming the document and its 60.00
    // open.
    typeCell(form, form->colThis, 1, "100");
    offset(form);
    save(form);
    ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
    EXPECT_TRUE(dialogs.infos[0].contains("CH001") && dialogs.infos[0].contains("60.00")) << dialogs.infos[0].toStdString();
    EXPECT_EQ(count("XSSKB"), 0);
    EXPECT_EQ(settled("CH001"), M("0"));
    // No account row is written, so the refused save left the cash account untouched.
    EXPECT_EQ(count("ZHJEB", "帐户名=?", {kCash}), 0);
}

TEST_F(XskdTest, OriginalCurrencyOffsetIsStoredAndRestored)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    fillCash(form, "甲公司", "60", kCash);
    // Switches to offset in the bill's own currency before 冲帐.
    QTest::mouseClick(form->btnCZ, Qt::LeftButton);
    offset(form);
    EXPECT_EQ(lines(form), QStringList{"CH001=60"});
    save(form);
    const QString number = form->BillNumber();
    EXPECT_EQ(scalar("SELECT 原币冲帐 FROM XSSKB WHERE 收款单号=?", {number}), "1");
    form->aNewExecute();
    // A new bill keeps the choice. Unchecking it and then reopening the stored bill shows the
    // stored value, not the form's current one.
    EXPECT_TRUE(form->btnCZ->isChecked());  // kept like the other header choices
    QTest::mouseClick(form->btnCZ, Qt::LeftButton);
    EXPECT_FALSE(form->btnCZ->isChecked());
    form->OpenBillNumber(number);
    EXPECT_TRUE(form->btnCZ->isChecked());
}

TEST_F(XskdTest, DoubleClickOnASourceDocumentOfAnotherModuleSaysItIsNotThere)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    fillCash(form, "甲公司", "60", kCash);
    offset(form);
    TCDBGrid *grid = form->Grid1;
    // The first click may put an editor into the cell. The double-click therefore goes to whatever
    // widget is under the cell's centre, in that widget's coordinates.
    const QRect cell = grid->visualRect(grid->model()->index(0, form->colDoc));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(QApplication::widgetAt(grid->viewport()->mapToGlobal(cell.center())), Qt::LeftButton,
                       Qt::NoModifier, QApplication::widgetAt(grid->viewport()->mapToGlobal(cell.center()))
                                           ->mapFromGlobal(grid->viewport()->mapToGlobal(cell.center())));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.infos, QStringList{"没找到此功能模块"});
}

TEST_F(XskdTest, AnOlderReturnAddsToWhatTheReceiptPlaces)
{
    // The return is older than the delivery, so it is offset first: −30 + 100 = 70, the amount
    // received.
    addSalesReturn("TH001", "2026-01-03", "甲公司", "30");
    addDelivery("CH001", "2026-01-05", "甲公司", "100");
    TfdXSKD *form = openReceipt();
    fillCash(form, "甲公司", "70", kCash);
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"TH001=-30", "CH001=100"}));
    EXPECT_EQ(form->Grid1->GetCells(form->colAmount, 1), "-30");  // a return shows negative
    EXPECT_EQ(form->edtCS->text(), "");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    // Saving the receipt marks the return as refunded; deleting it sets 已退款 back to 0.
    EXPECT_EQ(money("SELECT 已退款 FROM XSTHB WHERE 退货单号='TH001'"), M("30"));
    EXPECT_EQ(settled("CH001"), M("100"));
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(money("SELECT 已退款 FROM XSTHB WHERE 退货单号='TH001'"), M("0"));
    EXPECT_EQ(settled("CH001"), M("0"));
}

TEST_F(XskdTest, ADocumentSettledElsewhereSinceTheOffsetRefusesTheSave)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    fillCash(form, "甲公司", "60", kCash);
    offset(form);
    // Another station's receipt settles 50 of it in the meantime.
    db.exec("UPDATE XSPTB SET 已收款=50 WHERE 出货单号='CH001'");
    save(form);
    ASSERT_EQ(dialogs.infos.size(), 1);
    // The save checks the open amount again, names the 10.00 now open, and writes neither the bill
    // nor the account.
    EXPECT_TRUE(dialogs.infos[0].contains("CH001") && dialogs.infos[0].contains("10.00")) << dialogs.infos[0].toStdString();
    EXPECT_EQ(settled("CH001"), M("50"));
    EXPECT_EQ(count("XSSKB"), 0);
    EXPECT_EQ(count("ZHJEB", "帐户名=?", {kCash}), 0);
}

TEST_F(XskdTest, DoubleClicksFillThePrepaymentAndAskForTheCustomerList)
{
    TfdXSKD *form = openReceipt();
    typeInto(form->cKH, "丁公司");
    // A double-click fills in the customer's available prepayment, 20, and marks the bill as
    // needing a new offset.
    QTest::mouseDClick(form->edtYS, Qt::LeftButton, Qt::NoModifier, QPoint(5, form->edtYS->height() / 2));
    EXPECT_EQ(form->edtYS->text(), "20");
    EXPECT_TRUE(form->OffsetPending());
    QTest::mouseDClick(form->cKH, Qt::LeftButton, Qt::NoModifier, QPoint(5, form->cKH->height() / 2));
    EXPECT_EQ(dialogs.infos, QStringList{"系统没找到对应的功能模块."});
}

TEST_F(XskdTest, ForeignCurrencyDocumentsInLocalAndBillCurrencyModes)
{
    // Local mode: a receipt of 100 RMB pays a USD delivery of 10 at rate 7 (70 RMB) and 30 of the next.
    addDocument("XSPTB", "出货单号", "出货时间", "客户", "已收款", "CH001", "2026-01-05", "甲公司", "10", "0", "USD", "7");
    addDelivery("CH002", "2026-01-10", "甲公司", "50");
    TfdXSKD *form = openReceipt();
    fillCash(form, "甲公司", "100", kCash);
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"CH001=10", "CH002=30"}));
    EXPECT_EQ(form->edtSumCZ->text(), "100");
    EXPECT_EQ(form->edtCS->text(), "");

    // Bill-currency mode: a USD customer pays 20 USD at 7; 10 USD go to its USD delivery, the
    // remaining 10 USD = 70 RMB to its RMB delivery.
    PartnerBuilder(db).customer("庚贸易").code("C05").currency("USD").prepaid(0).insert();
    addDocument("XSPTB", "出货单号", "出货时间", "客户", "已收款", "CH101", "2026-01-05", "庚贸易", "10", "0", "USD", "7");
    addDelivery("CH102", "2026-01-10", "庚贸易", "100");
    // Answers No to keeping the unsaved receipt when a new bill is started.
    dialogs.answers.enqueue(DialogService::No);  // drop the first receipt
    form->aNewExecute();
    fillCash(form, "庚贸易", "20", kCash);
    EXPECT_EQ(form->cbxBZ->text(), "USD");
    EXPECT_EQ(form->eHL->text(), "7");
    // In bill-currency mode 20 USD = 140 RMB. 10 USD settles CH101, and the remaining 10 USD = 70
    // RMB goes to the RMB delivery CH102.
    QTest::mouseClick(form->btnCZ, Qt::LeftButton);
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"CH101=10", "CH102=70"}));
    EXPECT_EQ(form->edtSumJE->text(), "140");
    EXPECT_EQ(form->edtSumCZ->text(), "140");
    save(form);
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join('|').toStdString();
    EXPECT_EQ(settled("CH101"), M("10"));
    EXPECT_EQ(settled("CH102"), M("70"));
    // The account is booked in the bill's currency, 20 USD. No RMB row is made.
    EXPECT_EQ(balance(kCash, "USD"), M("20"));
    EXPECT_EQ(count("ZHJEB", "帐户名=? AND 币别='RMB'", {kCash}), 0);
}

TEST_F(XskdTest, AWholeReceiptIsEnteredWithTheKeyboardAlone)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    addDelivery("CH002", "2026-01-10", "甲公司", "80");
    TfdXSKD *form = openReceipt();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->aChongZhang->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(form->btnChongZhang->text().contains("F8"));
    // Tab from wherever the form put the focus until the wanted box has it, as a clerk does.
    auto tabTo = [&](QWidget *target) {
        // Stops after 40 tabs, so a box outside the tab chain fails the ASSERT instead of looping
        // forever.
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        return QApplication::focusWidget() == target;
    };
    auto type = [&](const QString &text) {
        // Ctrl+A selects the old text, so typing replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(QApplication::focusWidget(), text);
        QApplication::processEvents();
    };
    // The clerk clicks into the customer box once; everything after that is keys.
    typeInto(form->cKH, "甲公司");
    ASSERT_EQ(QApplication::focusWidget(), form->cKH);
    ASSERT_TRUE(tabTo(form->edtXJ));
    type("100");
    ASSERT_TRUE(tabTo(form->cbxXJZH));
    type(kCash);
    // Tab reaches 冲帐 after the amounts; Space presses it.
    ASSERT_TRUE(tabTo(form->btnChongZhang));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=40"}));
    // Ctrl+S saves from whatever box has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(count("XSSKB"), 1);
    EXPECT_EQ(settled("CH002"), M("40"));
    EXPECT_EQ(balance(kCash), M("100"));

    // F8 from an amount box offsets again after a change, without leaving the box.
    typeInto(form->edtXJ, "70");
    EXPECT_TRUE(form->OffsetPending());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_FALSE(form->OffsetPending());
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=10"}));
    EXPECT_EQ(QApplication::focusWidget(), form->edtXJ);
}
