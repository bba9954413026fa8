// Typing that used to end the program or leave stale totals on a receipt: an amount beyond any
// range, letters in an amount box or a line, each followed by 冲帐 as a clerk does.
#include "recpayfixture.h"

#include "cdbcustomedit.h"
#include "cdbmultigrid.h"
#include "guardedapplication.h"

#include <QApplication>
#include <QTest>

using recpay::TfdXSKD;

namespace {

bool HasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

} // namespace

class InputSafetyTest : public RecPayTest {
protected:
    void expectOnlyChinese()
    {
        for (const QString &m : dialogs.messages)
            EXPECT_TRUE(HasChinese(m)) << m.toStdString();
    }
};

TEST_F(InputSafetyTest, AnAmountBeyondTheRangeIsRefusedInTheBoxAndOffsetCarriesOn)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    TfdXSKD *form = openReceipt();
    ASSERT_TRUE(form);
    const int caught = GuardedApplication::caughtCount();
    fillCash(form, "甲公司", "1000000000000000", "现金柜");
    // The box takes twelve digits before the point and no more.
    EXPECT_EQ(form->edtXJ->text(), "100000000000");
    offset(form);
    EXPECT_EQ(GuardedApplication::caughtCount(), caught);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(lines(form), (QStringList{"CH001=60"}));
    EXPECT_EQ(form->edtSumJE->text(), "100000000000");
    EXPECT_EQ(form->edtSumCZ->text(), "60");
    expectOnlyChinese();
}

TEST_F(InputSafetyTest, LettersNeverReachAnAmountBoxOrALineAndTheTotalsShowTheLines)
{
    addDelivery("CH001", "2026-01-05", "甲公司", "60");
    addDelivery("CH002", "2026-01-10", "甲公司", "80");
    TfdXSKD *form = openReceipt();
    ASSERT_TRUE(form);
    fillCash(form, "甲公司", "SK26129999", "现金柜");
    EXPECT_EQ(form->edtXJ->text(), "26129999");  // the letters were refused as they were typed
    typeInto(form->edtXJ, "100");
    offset(form);
    EXPECT_EQ(lines(form), (QStringList{"CH001=60", "CH002=40"}));
    // The clerk overwrites a line's amount with letters and digits: only the digits arrive, and
    // both totals follow the lines at once.
    typeCell(form, form->colThis, 2, "x3y0");
    EXPECT_EQ(form->Grid1->GetCells(form->colThis, 2), "30");
    EXPECT_EQ(form->edtSumCZ->text(), "90");
    EXPECT_EQ(form->edtSumJE->text(), "100");
    expectOnlyChinese();
}
