// What an operator types or clicks that used to go wrong in the controls themselves: whole dates
// typed into a date box, numbers that are not numbers, a drop-down list inside a modal dialog,
// numbers too wide for their report column, and an exception out of a handler.
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cellnumbertext.h"
#include "fakedialogservice.h"
#include "gridfixture.h"
#include "guardedapplication.h"
#include "inplacegrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// ---- date boxes

struct DateCase {
    // Also used as the name suffix of each instantiated test.
    const char *name;
    bool selectAll;     // Ctrl+A before typing (else the box is entered with Tab: the year is selected)
    const char *typed;
    // Presses Tab after typing to leave the box.
    bool thenTab;
    // The start date 2026-01-31 when the typing is refused.
    QDate expected;
    const char *message;  // the message shown, "" for none
};

class DateTypingTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTypingTest, AWholeDateTypedIntoAnyDateBoxIsThatDate)
{
    const DateCase &c = GetParam();
    // Every case runs on the program's picker and on a plain QDateEdit, which must both give the
    // same date.
    for (const bool ours : {true, false}) {
        SCOPED_TRACE(ours ? "TCDBDateTimePicker" : "QDateEdit");
        FakeDialogService dialogs;
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        QDateTimeEdit *box = ours ? static_cast<QDateTimeEdit *>(new TCDBDateTimePicker(&form)) : new QDateEdit(&form);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        auto *next = new QLineEdit(&form);
        layout->addWidget(box);
        layout->addWidget(next);
        // When only part of a date is typed, its missing parts come from this start date, and it
        // stays when the typing is refused.
        box->setDate(QDate(2026, 1, 31));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        box->setFocus(Qt::TabFocusReason);
        // Keys go to whichever widget holds focus, which may be an inner editor rather than the
        // box itself.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (c.selectAll)
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, QString::fromLatin1(c.typed));
        if (c.thenTab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(box->date(), c.expected);
        // Joining with "|" lets a case that expects no message compare against "".
        EXPECT_EQ(dialogs.messages.join(QLatin1Char('|')), QString::fromUtf8(c.message));
        if (ours)
            EXPECT_EQ(static_cast<TCDBDateTimePicker *>(box)->cdbText(), c.expected.toString(Qt::ISODate));
    }
}

// With a start day of 31, typing "2028-02" keeps the day only as far as February allows, giving 29
// in that leap year. "2027-02-30" keeps 2026-01-31 and shows one message.
INSTANTIATE_TEST_SUITE_P(
    Typed, DateTypingTest,
    ::testing::Values(DateCase{"with_dashes", false, "2028-05-17", false, QDate(2028, 5, 17), ""},
                      DateCase{"digits_only", false, "20280517", false, QDate(2028, 5, 17), ""},
                      DateCase{"slashes_short_parts", false, "2027/3/1", true, QDate(2027, 3, 1), ""},
                      DateCase{"after_select_all", true, "2027-03-01", false, QDate(2027, 3, 1), ""},
                      DateCase{"year_only_keeps_month_and_day", true, "2029", true, QDate(2029, 1, 31), ""},
                      DateCase{"year_and_month_keep_a_day_the_month_has", false, "2028-02", true, QDate(2028, 2, 29), ""},
                      DateCase{"impossible_date_refused", false, "2027-02-30", false, QDate(2026, 1, 31),
                               "“2027-02-30”不是有效的日期"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- number boxes

TEST(NumberBox, ANumericBoxTakesOnlyWhatCanBecomeANumber)
{
    struct Case {
        const char *typed;
        const char *shown;
    };
    // A numeric box drops letters, a quote, a minus sign that is not leading, and a second decimal
    // point. It cuts integers to 12 digits (16 digits become "100000000000") and fractions to 8
    // places.
    const Case cases[] = {
        {"SK26129999", "26129999"}, {"1e15", "115"}, {"1000000000000000", "100000000000"}, {"-0", "-0"}, {"-", "-"},
        {"'", ""}, {"1,234.5.6", "1,234.56"}, {"12-3", "123"}, {"0.123456789", "0.12345678"},
    };
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *amount = new TCDBCustomEdit(&form);
    amount->Numeric = true;
    auto *text = new TCDBCustomEdit(&form);
    layout->addWidget(amount);
    layout->addWidget(text);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        for (TCDBCustomEdit *box : {amount, text}) {
            // Ctrl+A and Delete empty each box before the next case is typed.
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(text->text(), QString::fromLatin1(c.typed));  // a text box takes anything
    }
    // What a number box writes: no commas, a lone sign as 0, nothing as NULL.
    for (const auto &[shown, stored] : {std::pair{"-", QVariant(QStringLiteral("0"))}, std::pair{"1,234.5", QVariant(QStringLiteral("1234.5"))},
                                        std::pair{"", QVariant()}}) {
        amount->setText(QString::fromLatin1(shown));
        EXPECT_EQ(amount->ValueToSave(), stored) << shown;
    }
    // A loaded value is shown as it is stored, whatever it holds.
    amount->setText(QStringLiteral("abc"));
    // setText does not pass through the typing filter.
    EXPECT_EQ(amount->text(), QStringLiteral("abc"));
}

// ---- drop-down lists

TEST(LookupList, AClickOnAnItemChoosesItInsideAModalDialogToo)
{
    // The same steps run in a plain and in a modal dialog.
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal dialog" : "plain window");
        QDialog dialog;
        dialog.setModal(modal);
        auto *layout = new QVBoxLayout(&dialog);
        auto *kind = new TCDBInplaceGridComboBox(&dialog);
        kind->SetItems({QStringLiteral("现金"), QStringLiteral("银存"), QStringLiteral("其它")});
        layout->addWidget(kind);
        layout->addWidget(new QLineEdit(&dialog));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_F4);
        // If F4 did not open the list, DropDown opens it, since the click is what is under test.
        if (!kind->DroppedDown())
            kind->DropDown();
        ASSERT_TRUE(kind->DroppedDown());
        TInplaceGrid *list = kind->ListGrid();
        QWidget *popup = list->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        // The click travels as the window system delivers it, where modality applies.
        const QPoint at = list->viewport()->mapTo(popup, list->visualRect(list->model()->index(1, 0)).center());
        // Clicks the centre of the second row, mapped into the popup window, so "银存" must become
        // the text and the list must close.
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_EQ(kind->text(), QStringLiteral("银存"));
        EXPECT_FALSE(kind->DroppedDown());
    }
}

// ---- report cells

TEST(ReportCells, ANumberTooWideForItsColumnShowsHashesNeverCutDigits)
{
    // What the operator sees: the narrow column draws exactly what a cell holding "###" draws.
    auto render = [](const QString &cell) {
        TCDGrid grid;
        grid.SaveStyle = false;
        FillGrid(grid, L({"本次冲销"}), {QStringList{cell}});
        // 50 pixels is narrower than the eight-digit amount.
        grid.setColumnWidth(0, 50);
        grid.resize(120, 80);
        grid.show();
        QImage image(grid.size(), QImage::Format_ARGB32);
        grid.render(&image);
        return image;
    };
    EXPECT_EQ(render(QStringLiteral("25192822.5")), render(QStringLiteral("###")));
    EXPECT_NE(render(QStringLiteral("2.5")), render(QStringLiteral("###")));

    const QFontMetrics metrics(QApplication::font());
    // The width of six digits, so the nine-character "241243.23" and the signed "-1,241.2" give
    // "###", while "24" fits as it is.
    const int narrow = metrics.horizontalAdvance(QStringLiteral("241243"));
    EXPECT_EQ(FitNumberText(QStringLiteral("241243.23"), metrics, narrow), QStringLiteral("###"));
    EXPECT_EQ(FitNumberText(QStringLiteral("-1,241.2"), metrics, narrow), QStringLiteral("###"));
    EXPECT_EQ(FitNumberText(QStringLiteral("24"), metrics, narrow), QStringLiteral("24"));
    // Words are left to the column's clipping.
    EXPECT_EQ(FitNumberText(QStringLiteral("甲公司有限责任公司"), metrics, narrow), QStringLiteral("甲公司有限责任公司"));
}

// ---- the guard where events are dispatched

TEST(EventGuard, AnExceptionOutOfAHandlerBecomesAMessageAndTheProgramGoesOn)
{
    FakeDialogService dialogs;
    // The count is read first, so only the two throws below are counted.
    const int caught = GuardedApplication::caughtCount();
    QWidget window;
    window.show();
    // A runtime_error shows the general message, while the overflow_error's own text follows
    // "操作未能完成:".
    QTimer::singleShot(0, &window, [] { throw std::runtime_error("stray failure"); });
    QTimer::singleShot(0, &window, [] { throw std::overflow_error("金额 1000000000000000 超出范围"); });
    // Waiting runs the event loop so the zero-delay timers fire.
    QTest::qWait(50);
    EXPECT_EQ(GuardedApplication::caughtCount(), caught + 2);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("操作未能完成,程序内部出错(详情已写入日志)。"),
                                          QStringLiteral("操作未能完成:金额 1000000000000000 超出范围")}));
    // The window stays open after both failures.
    EXPECT_TRUE(window.isVisible());
    // And the next event is handled as usual.
    bool ran = false;
    QTimer::singleShot(0, &window, [&ran] { ran = true; });
    QTest::qWait(20);
    EXPECT_TRUE(ran);
}

} // namespace
