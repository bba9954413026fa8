// The purchase payment mirrors the receipt: money leaves the accounts and settles receivings.
#include "recpayfixture.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"

#include <QApplication>
#include <QSqlQuery>

using recpay::TfdCFKD;

// Adds two lookups to the receipt-and-payment fixture: how much of a receiving (CGKDB) is marked
// 已付款, and how much prepayment (预付款) a supplier holds in CGGYSB.
class CfkdTest : public RecPayTest {
protected:
    Money paid(const QString &receiving)
    {
        return money(QStringLiteral("SELECT 已付款 FROM CGKDB WHERE 入库单号=?"), {receiving});
    }
    Money supplierPrepayment(const QString &supplier)
    {
        return money(QStringLiteral("SELECT 预付款 FROM CGGYSB WHERE 供应商名=?"), {supplier});
    }
};

// Bank money of 100 against receivings of 60 and 80 settles the older one in full and gives the
// rest to the newer one: RK001=60 and RK002=100-60=40. The 工行 account reads 900 after the save and
// 1000 again after the delete.
TEST_F(CfkdTest, PaymentFromTheBankLowersItAndDeleteRaisesItAgain)
{
    addReceiving("RK001", "2026-01-05", "戊工厂", "60");
    addReceiving("RK002", "2026-01-10", "戊工厂", "80");
    TfdCFKD *form = openPayment();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Label13->text(), "付款单");
    typeInto(form->cKH, "戊工厂");
    typeInto(form->edtYC, "100");
    typeInto(form->cbxYCZH, "工行");
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"RK001=60", "RK002=40"}));
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(paid("RK001"), M("60"));
    EXPECT_EQ(paid("RK002"), M("40"));
    EXPECT_EQ(balance("工行"), M("900"));

    // The queued Yes is taken as the answer to the confirmation that the delete asks for.
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(paid("RK001"), M("0"));
    EXPECT_EQ(paid("RK002"), M("0"));
    EXPECT_EQ(balance("工行"), M("1000"));
}

// Paying 100 in cash against 60 owed leaves 40 in edtCS. The first save is refused until a way to
// handle that balance is chosen. 转预付 adds the 40 to the supplier's 30 of prepayment, giving 70.
// The resave that only changes the remark must not book the 40 a second time.
TEST_F(CfkdTest, OverpaymentToPrepaymentSurvivesAnUnchangedResave)
{
    addReceiving("RK001", "2026-01-05", "己'厂", "60");
    TfdCFKD *form = openPayment();
    fillCash(form, "己'厂", "100", "现金柜");
    offset(form);
    EXPECT_EQ(form->edtCS->text(), "40");
    save(form);
    EXPECT_EQ(dialogs.infos, QStringList{"付款大于应付款,请选择余额处理方式!"});
    typeInto(form->cbxMakeCS, "转预付");
    save(form);
    EXPECT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join('|').toStdString();
    EXPECT_EQ(supplierPrepayment("己'厂"), M("70"));
    EXPECT_EQ(balance("现金柜"), M("-100"));
    typeInto(form->BeiZhu, "再存");
    save(form);
    EXPECT_EQ(supplierPrepayment("己'厂"), M("70"));
    EXPECT_EQ(paid("RK001"), M("60"));
    EXPECT_EQ(balance("现金柜"), M("-100"));
}

// The bill takes 30 from prepayment and 10 from the bank against the 30 owed. The 10 left over
// goes to 转溢付. With the currency left empty, the bill stores '' and the bank account keeps 1000.
// The delete gives the 30 of prepayment back and clears the paid amount.
TEST_F(CfkdTest, UsedPrepaymentComesBackOnDeleteAndAnEmptyCurrencyIsNotRefused)
{
    addReceiving("RK001", "2026-01-05", "己'厂", "30");
    TfdCFKD *form = openPayment();
    typeInto(form->cKH, "己'厂");
    typeInto(form->edtYS, "30");
    typeInto(form->edtYC, "10");
    typeInto(form->cbxYCZH, "工行");
    offset(form);
    EXPECT_EQ(lines(form), QStringList{"RK001=30"});
    EXPECT_EQ(form->edtCS->text(), "10");
    typeInto(form->cbxMakeCS, "转溢付");
    typeInto(form->cbxBZ, "");  // the payment bill takes no currency check
    EXPECT_EQ(form->cbxBZ->text(), "");
    save(form);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    const QString number = form->BillNumber();
    EXPECT_EQ(scalar("SELECT COALESCE(币种,'') FROM CGFKB WHERE 付款单号=?", {number}), "");
    EXPECT_EQ(supplierPrepayment("己'厂"), M("0"));
    EXPECT_EQ(paid("RK001"), M("30"));
    EXPECT_EQ(balance("工行"), M("1000"));  // no currency: the account is left alone
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(supplierPrepayment("己'厂"), M("30"));
    EXPECT_EQ(paid("RK001"), M("0"));
    EXPECT_EQ(balance("工行"), M("1000"));
}

// Three saves, each stopped by a different check. The first has no supplier. The second has been
// offset but has no cash account. The third comes after the cash was changed to 50, and the offset
// no longer matches it, so it gets the plain "offset first" message. No bill is stored.
TEST_F(CfkdTest, RefusalsComeInTheirOrder)
{
    addReceiving("RK001", "2026-01-05", "戊工厂", "60");
    TfdCFKD *form = openPayment();
    typeInto(form->edtXJ, "60");
    save(form);
    typeInto(form->cKH, "戊工厂");
    offset(form);
    save(form);
    typeInto(form->edtXJ, "50");
    typeInto(form->cbxXJZH, "现金柜");
    save(form);
    EXPECT_EQ(dialogs.infos, (QStringList{"数据不完整,请选择供应商!", "请选择现金帐户!"}));
    EXPECT_EQ(dialogs.plain, QStringList{"请先进行冲帐,再保存"});
    EXPECT_EQ(count("CGFKB"), 0);
}
