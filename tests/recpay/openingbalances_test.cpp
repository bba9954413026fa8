/*
 * Tests the opening-balance form, opened from navigation by its aSetQCZH action. Entering an
 * opening amount for an account and currency writes a JCZHB row for the start month and moves the
 * running balance in ZHJEB by the change. Amounts keep four decimals, incomplete entries raise
 * messages and store nothing, and the list can be filtered by account type or by a condition
 * passed when the form is opened. The entry panel is scripted through its focus order before
 * aSetQCJE opens it.
 */
#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "formopening.h"
#include "masterdatarecpayfixture.h"
#include "setqczhje.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using recpay::TfSetZHJE;

namespace {

class OpeningBalanceTest : public RecpayMasterDataTest {
protected:
    void SetUp() override
    {
        RecpayMasterDataTest::SetUp();
        // The start date set here is what the form's year and month spinners show, and opening()
        // reads JCZHB for that same year and month.
        db.params().setValue(QStringLiteral("kjstartdate"), QStringLiteral("2026-03-01"));
        db.exec(QStringLiteral("INSERT INTO STBZB(币种名称,货币符号,汇率,本币) VALUES('人民币','RMB',1,1),('美元','USD',7,0)"));
        // There is one cash and one bank account. The bank account's name carries a quote and is
        // bound as a parameter.
        db.exec(QStringLiteral("INSERT INTO STYHB(帐户名,帐户类型) VALUES('现金柜','现金'),(?,'银存')"), {QStringLiteral("张'三行")});
    }
    TfSetZHJE *openForm()
    {
        auto *form = qobject_cast<TfSetZHJE *>(openFromNavigation(QStringLiteral("aSetQCZH")));
        EXPECT_TRUE(form);
        return form;
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); QApplication::processEvents(); }
    // Replaces what the focused box shows, as the panel keeps its values between openings.
    static void retype(const QString &text)
    {
        // Select-all then Delete clears the whole box, so the typed text never joins an earlier
        // value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        OperatorTypes(text);
    }
    // In the entry panel: account (where the focus starts), Enter, currency, Enter, amount, 确定.
    void enter(TfSetZHJE *form, const QString &account, const QString &currency, const QString &amount,
               QString *shownAmount = nullptr)
    {
        WhenModalShows([=](QWidget *panel) {
            ASSERT_EQ(panel, form->palEntry);
            ASSERT_EQ(QApplication::focusWidget(), form->cBH);
            retype(account);
            key(Qt::Key_Return);
            retype(currency);
            // The amount box is read after the currency is typed and before Enter, when it shows
            // the opening already stored for that account and currency.
            if (shownAmount)
                *shownAmount = form->edtAmount->text();
            key(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), form->edtAmount);
            retype(amount);
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            QApplication::processEvents();
            // If a rejected entry leaves the panel open, reject closes it so the modal wait ends
            // and the next entry can be scripted.
            if (form->palEntry->isVisible())
                form->palEntry->reject();
        });
        OperatorPresses(form->aSetQCJE);
    }
    QString balance(const QString &account, const QString &currency)
    {
        return scalar(QStringLiteral("SELECT 金额 FROM ZHJEB WHERE 帐户名=? AND 币别=?"), {account, currency});
    }
    QString opening(const QString &account, const QString &currency)
    {
        return scalar(QStringLiteral("SELECT 期初金额 FROM JCZHB WHERE 帐户名=? AND 币别=? AND 年份=2026 AND 月份=3"),
                      {account, currency});
    }
};

} // namespace

TEST_F(OpeningBalanceTest, FirstEntrySeedsTheRunningBalanceAndAChangeMovesItByTheDifference)
{
    TfSetZHJE *form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->spnYear->value(), 2026);
    EXPECT_EQ(form->spnMonth->value(), 3);
    EXPECT_FALSE(form->spnYear->isEnabled());

    enter(form, QStringLiteral("张'三行"), QStringLiteral("RMB"), QStringLiteral("500"));
    EXPECT_EQ(opening(QStringLiteral("张'三行"), QStringLiteral("RMB")), QStringLiteral("500"));
    // On the first entry the running balance starts at the opening amount.
    EXPECT_EQ(balance(QStringLiteral("张'三行"), QStringLiteral("RMB")), QStringLiteral("500"));
    EXPECT_EQ(columnTexts(form->Grid1, 0), QStringList{QStringLiteral("张'三行")});

    // Bills have moved the balance since; the opening changes from 500 to 600.
    db.exec(QStringLiteral("UPDATE ZHJEB SET 金额=750.25"));
    QString shown;
    enter(form, QStringLiteral("张'三行"), QStringLiteral("RMB"), QStringLiteral("600"), &shown);
    EXPECT_EQ(shown, QStringLiteral("500"));
    EXPECT_EQ(opening(QStringLiteral("张'三行"), QStringLiteral("RMB")), QStringLiteral("600"));
    // The balance moves by the new opening minus the old one: 750.25 + (600 - 500) = 850.25. JCZHB
    // still has one row, updated in place.
    EXPECT_EQ(balance(QStringLiteral("张'三行"), QStringLiteral("RMB")), QStringLiteral("850.25"));
    EXPECT_EQ(count(QStringLiteral("JCZHB")), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OpeningBalanceTest, AmountsStayExactToFourDecimals)
{
    TfSetZHJE *form = openForm();
    ASSERT_TRUE(form);
    // The amount is typed with a thousands separator, which the entry accepts.
    enter(form, QStringLiteral("现金柜"), QStringLiteral("USD"), QStringLiteral("1,234.1"));
    db.exec(QStringLiteral("UPDATE ZHJEB SET 金额=1234.3"));  // 0.2 moved by bills
    enter(form, QStringLiteral("现金柜"), QStringLiteral("USD"), QStringLiteral("1,234.3"));
    // The five-decimal amount 0.12345 is stored rounded to four decimals, 0.1235, and that rounded
    // value enters the balance difference.
    enter(form, QStringLiteral("现金柜"), QStringLiteral("USD"), QStringLiteral("0.12345"));
    EXPECT_EQ(opening(QStringLiteral("现金柜"), QStringLiteral("USD")), QStringLiteral("0.1235"));
    // 1234.3 + (1234.3 - 1234.1) + (0.1235 - 1234.3), exactly.
    EXPECT_EQ(balance(QStringLiteral("现金柜"), QStringLiteral("USD")), QStringLiteral("0.3235"));
}

TEST_F(OpeningBalanceTest, EntryMessagesAndTheTypeFilter)
{
    TfSetZHJE *form = openForm();
    ASSERT_TRUE(form);
    // In turn, each entry leaves one box empty or gives a non-numeric amount. Each raises its own
    // plain message in this order, and neither table gets a row.
    enter(form, QString(), QStringLiteral("RMB"), QStringLiteral("1"));
    enter(form, QStringLiteral("现金柜"), QString(), QStringLiteral("1"));
    enter(form, QStringLiteral("现金柜"), QStringLiteral("RMB"), QString());
    enter(form, QStringLiteral("现金柜"), QStringLiteral("RMB"), QStringLiteral("-."));
    EXPECT_EQ(dialogs.plain, (QStringList{QStringLiteral("请选择帐户"), QStringLiteral("请选择币别"),
                                          QStringLiteral("请录入期初金额"), QStringLiteral("期初金额必须是数字")}));
    EXPECT_EQ(count(QStringLiteral("JCZHB")), 0);
    EXPECT_EQ(count(QStringLiteral("ZHJEB")), 0);

    enter(form, QStringLiteral("现金柜"), QStringLiteral("RMB"), QStringLiteral("10"));
    enter(form, QStringLiteral("张'三行"), QStringLiteral("RMB"), QStringLiteral("20"));
    // The account type is a quick condition of the condition panel.
    WhenModalShows([&](QWidget *) {
        // Typing 现 into the type box keeps only the cash account and drops the 银存 account.
        OperatorTypesInto(form->cbType, QStringLiteral("现"));
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QApplication::processEvents();
    });
    OperatorPresses(form->aAdvance);
    EXPECT_EQ(columnTexts(form->Grid1, 0), QStringList{QStringLiteral("现金柜")});

    // A double click on a line opens the entry with that line's values.
    QString account;
    QString amount;
    // The entry panel opened by the double click is only read and then rejected, so nothing is
    // stored.
    WhenModalShows([&](QWidget *panel) {
        account = form->cBH->text();
        amount = form->edtAmount->text();
        form->palEntry->reject();
    });
    const QRect cell = form->Grid1->visualRect(form->Grid1->model()->index(0, 0));
    QTest::mouseDClick(form->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(account, QStringLiteral("现金柜"));
    EXPECT_EQ(amount, QStringLiteral("10"));
}

TEST_F(OpeningBalanceTest, AConditionPassedOnOpeningFiltersTheList)
{
    TfSetZHJE *form = openForm();
    ASSERT_TRUE(form);
    enter(form, QStringLiteral("现金柜"), QStringLiteral("RMB"), QStringLiteral("10"));
    enter(form, QStringLiteral("张'三行"), QStringLiteral("USD"), QStringLiteral("20"));
    EXPECT_EQ(columnTexts(form->Grid1, 0), (QStringList{QStringLiteral("张'三行"), QStringLiteral("现金柜")}));
    const FormClass *formClass = registry.FindFormClass(QStringLiteral("TfSetZHJE"));
    ASSERT_TRUE(formClass);
    // The condition is SQL text, so the quote inside the account name is doubled. Opening again
    // returns the form that is already open, now filtered.
    EXPECT_EQ(OpenFormWithCondition(*formClass, QStringLiteral("帐户名='张''三行'"), false), form);
    QApplication::processEvents();
    EXPECT_EQ(columnTexts(form->Grid1, 0), QStringList{QStringLiteral("张'三行")});
    EXPECT_EQ(columnTexts(form->Grid1, 1), QStringList{QStringLiteral("USD")});
    // F3 opens the entry panel on this form.
    bool entered = false;
    WhenModalShows([&](QWidget *panel) {
        entered = panel == form->palEntry;
        static_cast<QDialog *>(panel)->reject();
    });
    OperatorClicksLine(form->Grid1, 1);
    // F3 goes to whatever widget holds focus after the line click, here the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(entered);
}
