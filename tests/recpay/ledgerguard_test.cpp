// A clerk's slips that the ledgers must survive: a line settling more than the bill brings in, a
// delete that would take back prepayment another bill has used, numbers past the serial width.
// Each is driven through the receipt and the payment as an operator does.
#include "recpayfixture.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"

#include <QApplication>

using recpay::TfdRecPayBill;

namespace {

// What differs between the receipt and the payment for these sessions.
struct Side {
    // Selects the side. Every helper below branches on it: the first kSides entry (false) is the
    // receipt and the second is the payment.
    bool payment;
    const char *partner, *docTable, *docKey, *docDate, *docPartner, *docSettled, *partnerTable, *partnerName,
        *prepayColumn, *toPrepay, *billTable;
};
// Each test loops over both entries, so every scenario runs once for the receipt and once for the
// payment. The string columns follow the Side fields in order, from partner through billTable.
const Side kSides[] = {
    {false, "甲公司", "XSPTB", "出货单号", "出货时间", "客户", "已收款", "XSKHB", "客户名", "预收款", "转预收", "XSSKB"},
    {true, "戊工厂", "CGKDB", "入库单号", "入库时间", "供应商", "已付款", "CGGYSB", "供应商名", "预付款", "转预付", "CGFKB"},
};

} // namespace

class LedgerGuardTest : public RecPayTest {
protected:
    TfdRecPayBill *open(const Side &s, const QString &number = {})
    {
        // The payment form is cast to TfdRecPayBill so both sides share the same helper and test
        // code.
        return s.payment ? static_cast<TfdRecPayBill *>(openPayment(number)) : openReceipt(number);
    }
    void addDoc(const Side &s, const QString &number, const QString &date, const QString &amount)
    {
        // Seeds one source document for the side's partner, using the side's own document table,
        // key, date, partner and settled columns.
        addDocument(s.docTable, s.docKey, s.docDate, s.docPartner, s.docSettled, number, date, s.partner, amount);
    }
    Money settledOf(const Side &s, const QString &number)
    {
        // Reads one document's settled amount. The number is bound as a parameter rather than
        // written into the SQL text.
        return money(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(s.docSettled, s.docTable, s.docKey), {number});
    }
    Money prepaymentOf(const Side &s)
    {
        // Reads the partner's prepayment balance. The second test checks that it falls to 0 when
        // another bill uses it.
        return money(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(s.prepayColumn, s.partnerTable, s.partnerName),
                     {s.partner});
    }
    void clearMessages()
    {
        // Empties the three recorded dialog lists, so the size checks after the next save or
        // delete count only what that step raised.
        dialogs.messages.clear();
        dialogs.infos.clear();
        dialogs.plain.clear();
    }
};

TEST_F(LedgerGuardTest, ALineEditedBeyondWhatTheBillBringsInIsRefusedWithBothTotals)
{
    for (const Side &s : kSides) {
        SCOPED_TRACE(s.billTable);
        // The document is worth 60000 but the bill brings in only 50, so after offsetting, the
        // line settles 50 against it.
        addDoc(s, s.payment ? "RK900" : "CH900", "2026-01-05", "60000");
        TfdRecPayBill *form = open(s);
        ASSERT_TRUE(form);
        fillCash(form, s.partner, "50", "现金柜");
        offset(form);
        EXPECT_EQ(lines(form), QStringList{QString::fromUtf8(s.payment ? "RK900=50" : "CH900=50")});
        // The typo: 30000 in the line's 本次冲销.
        typeCell(form, form->colThis, 1, "30000");
        // With the line at 30000 there is no excess to place, so the excess box stays empty.
        EXPECT_EQ(form->edtCS->text(), "");
        clearMessages();
        save(form);
        // One info dialog must carry both totals, 30,000.00 settled against 50.00 brought in. The
        // checks that follow show that no bill row, settlement or cash balance was written.
        ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
        EXPECT_TRUE(dialogs.infos[0].contains("30,000.00") && dialogs.infos[0].contains("50.00"))
            << dialogs.infos[0].toStdString();
        EXPECT_EQ(count(s.billTable), 0);
        EXPECT_EQ(settledOf(s, s.payment ? "RK900" : "CH900"), M("0"));
        EXPECT_EQ(count("ZHJEB", "帐户名='现金柜'"), 0);

        // Less than the bill brings in leaves the rest as excess, which must then be placed.
        typeCell(form, form->colThis, 1, "20");
        // Worked number: 50 brought in minus 20 settled leaves 30 as excess.
        EXPECT_EQ(form->edtCS->text(), "30");
        typeInto(form->cbxMakeCS, QString::fromUtf8(s.toPrepay));
        clearMessages();
        save(form);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(settledOf(s, s.payment ? "RK900" : "CH900"), M("20"));
        EXPECT_EQ(prepaymentOf(s), M("30"));
        // The cash account moves by 50 in the side's direction: +50 for a receipt, -50 for a
        // payment.
        EXPECT_EQ(balance("现金柜"), s.payment ? M("-50") : M("50"));
        dialogs.answers.enqueue(DialogService::Yes);
        press(form, form->aDel);
        EXPECT_EQ(count(s.billTable), 0);
        // Removes the cash balance row, so the second side's balance check starts from nothing.
        db.exec(QStringLiteral("DELETE FROM ZHJEB WHERE 帐户名='现金柜'"));
    }
}

TEST_F(LedgerGuardTest, ADeleteOrResaveThatTakesBackUsedPrepaymentIsRefusedNamingThePartner)
{
    for (const Side &s : kSides) {
        SCOPED_TRACE(s.billTable);
        // Bill A settles the first document and bill B settles the second from A's prepayment.
        const QString first = s.payment ? "RK801" : "CH801", second = s.payment ? "RK802" : "CH802";
        addDoc(s, first, "2026-01-05", "100");
        // Bill A receives 6 500: 100 settles the document, 6 400 goes to prepayment.
        TfdRecPayBill *form = open(s);
        form->aNewExecute();
        fillCash(form, s.partner, "6500", "现金柜");
        offset(form);
        // Worked number: 6500 received minus 100 settled leaves 6400 excess, which is placed in
        // prepayment below.
        EXPECT_EQ(form->edtCS->text(), "6400");
        typeInto(form->cbxMakeCS, QString::fromUtf8(s.toPrepay));
        clearMessages();
        save(form);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        const QString billA = form->BillNumber();
        ASSERT_EQ(prepaymentOf(s), M("6400"));

        // Bill B uses that prepayment on a new document.
        addDoc(s, second, "2026-01-06", "6400");
        form->aNewExecute();
        typeInto(form->cKH, QString::fromUtf8(s.partner));
        // No cash is filled for B. Offsetting settles the second document in full, and the
        // prepayment falling to 0 shows the 6400 came from A.
        typeInto(form->edtYS, "6400");
        offset(form);
        EXPECT_EQ(lines(form), QStringList{second + "=6400"});
        clearMessages();
        save(form);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        const QString billB = form->BillNumber();
        ASSERT_EQ(prepaymentOf(s), M("0"));

        // Deleting A would leave the prepayment at -6 400.
        form->OpenBillNumber(billA);
        clearMessages();
        // The Yes answers the delete confirmation. The refusal must still arrive as one info
        // dialog naming the partner and the 6,400.00 in use.
        dialogs.answers.enqueue(DialogService::Yes);
        press(form, form->aDel);
        ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
        EXPECT_TRUE(dialogs.infos[0].contains(QString::fromUtf8(s.partner)) && dialogs.infos[0].contains("6,400.00")
                    && dialogs.infos[0].contains("不能删除"))
            << dialogs.infos[0].toStdString();
        // A's row is still stored, and neither the prepayment nor the first document's settlement
        // has moved.
        EXPECT_EQ(count(s.billTable, QStringLiteral("%1=?").arg(s.payment ? "付款单号" : "收款单号"), {billA}), 1);
        EXPECT_EQ(prepaymentOf(s), M("0"));
        EXPECT_EQ(settledOf(s, first), M("100"));

        // Re-saving A with the excess surplus instead of prepayment takes it back as well.
        form->OpenBillNumber(billA);
        // Switching the excess handling away from prepayment would also withdraw the 6400 that B
        // uses, so the save is refused and the stored handling stays the prepayment choice.
        typeInto(form->cbxMakeCS, s.payment ? "转溢付" : "转溢收");
        clearMessages();
        save(form);
        ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
        EXPECT_TRUE(dialogs.infos[0].contains(QString::fromUtf8(s.partner)) && dialogs.infos[0].contains("6,400.00")
                    && dialogs.infos[0].contains("不能保存"))
            << dialogs.infos[0].toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                             .arg(s.payment ? "超付处理" : "超收处理", s.billTable, s.payment ? "付款单号" : "收款单号"),
                         {billA}),
                  QString::fromUtf8(s.toPrepay));
        EXPECT_EQ(prepaymentOf(s), M("0"));

        // Once B is gone, A can go too, and everything is as before.
        dialogs.answers.enqueue(DialogService::No);
        form->OpenBillNumber(billB);
        dialogs.answers.enqueue(DialogService::Yes);
        press(form, form->aDel);
        form->OpenBillNumber(billA);
        clearMessages();
        dialogs.answers.enqueue(DialogService::Yes);
        press(form, form->aDel);
        // With B gone, nothing uses A's prepayment, so A deletes without an info dialog and both
        // documents return to 0 settled.
        EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join('|').toStdString();
        EXPECT_EQ(count(s.billTable), 0);
        EXPECT_EQ(prepaymentOf(s), M("0"));
        EXPECT_EQ(settledOf(s, first), M("0"));
        EXPECT_EQ(settledOf(s, second), M("0"));
        db.exec(QStringLiteral("DELETE FROM ZHJEB WHERE 帐户名='现金柜'"));
    }
}

TEST_F(LedgerGuardTest, NumbersPastTheSerialWidthKeepFollowingTheHighestStoredOne)
{
    for (const Side &s : kSides) {
        SCOPED_TRACE(s.billTable);
        const QString prefix = s.payment ? "FK" : "SK";
        addDoc(s, s.payment ? "RK700" : "CH700", "2026-01-05", "100000");
        TfdRecPayBill *form = open(s);
        form->aNewExecute();
        // A first new bill gets the side's prefix and a three-digit serial.
        EXPECT_EQ(form->BillNumber(), prefix + "001");
        // The clerk renumbers the receipt to the last serial of three digits.
        typeInto(form->DanJiHao, prefix + "999");
        fillCash(form, s.partner, "10", "现金柜");
        offset(form);
        clearMessages();
        save(form);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        // Each new bill follows the highest stored number: 999, then 1000, 1001 and 1002, widening
        // past three digits. Each one must be stored exactly once.
        for (const char *expected : {"1000", "1001", "1002"}) {
            form->aNewExecute();
            EXPECT_EQ(form->BillNumber(), prefix + expected);
            fillCash(form, s.partner, "10", "现金柜");
            offset(form);
            clearMessages();
            save(form);
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
            EXPECT_EQ(count(s.billTable, QStringLiteral("%1=?").arg(s.payment ? "付款单号" : "收款单号"),
                            {prefix + expected}),
                      1);
        }
        EXPECT_EQ(count(s.billTable), 4);
        // Worked number: four bills of 10 each settle 40 of the 100000 document.
        EXPECT_EQ(settledOf(s, s.payment ? "RK700" : "CH700"), M("40"));
    }
}
