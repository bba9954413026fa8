/*
 * Drives the settlement-account list opened from navigation through its add and edit dialogs. The
 * test adds a bank account whose name contains a quote and checks that the bank box is disabled
 * until the type becomes 银存. It then edits the same account to cash and checks that its bank
 * fields are stored empty and that the grid shows 现金.
 */
#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "masterdatarecpayfixture.h"
#include "settlementaccounts.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using recpay::TfAddYH;
using recpay::TfJSBiao;

namespace {

class AccountTest : public RecpayMasterDataTest {
protected:
    // The key goes to whatever widget has focus, and events are processed so the next step sees
    // its effect.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); QApplication::processEvents(); }
};

} // namespace

TEST_F(AccountTest, BankAccountAddedThenSwitchedToCashKeepsNoBankFields)
{
    auto *list = qobject_cast<TfJSBiao *>(openFromNavigation(QStringLiteral("bZHList")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("银行资料"));
    QStringList enabled;
    // Each time the editor is shown, the state of the bank box is recorded as "0" or "1".
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddYH *>(dialog);
        ASSERT_TRUE(editor);
        enabled << QString::number(editor->edtBank->isEnabled());
        OperatorTypes(QStringLiteral("张'三的户"));
        key(Qt::Key_Return);
        // Return after the name must move focus to the type box, or the following typing would
        // land elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), editor->cbType);
        OperatorTypes(QStringLiteral("银"));  // completes to 银存
        enabled << QString::number(editor->edtBank->isEnabled());
        OperatorTypesInto(editor->edtAccountNo, QStringLiteral("6222-01"));
        OperatorTypesInto(editor->edtBank, QStringLiteral("工商银行"));
        OperatorTypesInto(editor->cbDepositKind, QStringLiteral("活"));
        // F2 and then Escape are sent; the stored row checked below shows that the account was
        // written before the dialog closed.
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    // "0" then "1": the bank box is closed for a new account and opens once the type is 银存.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 帐户类型 || '/' || 银行帐号 || '/' || 开户银行 || '/' || 存款类别 FROM STYHB WHERE 帐户名=?"),
                     {QStringLiteral("张'三的户")}),
              QStringLiteral("银存/6222-01/工商银行/活存"));

    // The operator switches the account to cash: the bank boxes empty and close.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddYH *>(dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->edtBank->text(), QStringLiteral("工商银行"));
        OperatorTypesInto(editor->cbType, QStringLiteral("现"));
        enabled << QString::number(editor->edtBank->isEnabled());
        key(Qt::Key_F2);
    });
    OperatorClicksLine(list->Grid1, 1);
    OperatorPresses(list->aEdit);
    EXPECT_EQ(enabled.last(), QStringLiteral("0"));
    // Under standard SQL a NULL operand makes the whole concatenation NULL, so "现金///" shows that
    // the three bank fields were stored as empty strings.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 帐户类型 || '/' || 银行帐号 || '/' || 开户银行 || '/' || 存款类别 FROM STYHB WHERE 帐户名=?"),
                     {QStringLiteral("张'三的户")}),
              QStringLiteral("现金///"));
    EXPECT_EQ(columnTexts(list->Grid1, 1), QStringList{QStringLiteral("现金")});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}
