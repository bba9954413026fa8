/*
 * Tests the form helpers: a combo box that completes typed text from its items, a modal popup that
 * borrows a panel and gives it back, the broadcast that posts to all forms, and the month range
 * taken from the session date. Keys are sent to whatever widget has the focus, so each test shows,
 * focuses and activates its window first. ShowInPopup blocks in the dialog's own event loop, so
 * the checks made while it is open run from zero-delay timers queued just before the call.
 */
#include "autocomplete.h"
#include "broadcasthub.h"
#include "fakedialogservice.h"
#include "monthrange.h"
#include "popupform.h"
#include "posttoallforms.h"
#include "sessionparams.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Presses one key on the widget that has the focus, as the keyboard does.
void Press(Qt::Key key, const QString &text = {})
{
    // The key goes to the focused widget, so the caller must have focused one; ASSERT_NE in a void
    // helper returns from Press only, not from the test.
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    // A press and a release carry the same text, so an edit inserts the character as if it were
    // typed.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// ASCII letters go as their upper-case key code with the real character as text, e.g. 'x' as
// Qt::Key_X with "x"; any other character, such as '北', goes as Qt::Key_unknown with that
// character as text.
void TypeChars(const QString &text)
{
    for (const QChar c : text)
        Press(c.isLetter() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, QString(c));
}

// The bool parameter is the free-typing switch handed to InstallAutoCompleteCombo, so each test
// runs once with it off and once with it on.
class ComboCompletion : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        window.resize(300, 80);
        box = new QComboBox(&window);
        box->setEditable(true);
        box->addItems({QStringLiteral("北京分公司"), QStringLiteral("Beta"), QStringLiteral("北方")});
        // No current item and an empty edit text, so typing starts from a blank box.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        InstallAutoCompleteCombo(box, GetParam());
        window.show();
        // Focus, activation and the wait for activation are needed before typing, because Press
        // sends only to QApplication::focusWidget().
        box->setFocus();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QComboBox *box = nullptr;
};

} // namespace

TEST_P(ComboCompletion, CompletesPicksTheItemAndTreatsUnknownTextByTheFreeSwitch)
{
    // "北京" is a prefix of the first item only; the completed rest, "分公司", is left selected so that
    // the next character typed replaces it.
    TypeChars(QStringLiteral("北京"));
    EXPECT_EQ(box->currentText(), QStringLiteral("北京分公司"));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("分公司"));

    Press(Qt::Key_Backspace);  // selection now starts one character earlier
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("京分公司"));
    // With "北" left, "方" matches the third item, index 2.
    TypeChars(QStringLiteral("方"));
    EXPECT_EQ(box->currentText(), QStringLiteral("北方"));
    EXPECT_EQ(box->currentIndex(), 2);

    TypeChars(QStringLiteral("x"));  // completes nothing
    // Free on keeps the unmatched character with the cursor after all three characters and nothing
    // selected; free off drops it and the text stays.
    if (GetParam()) {
        EXPECT_EQ(box->currentText(), QStringLiteral("北方x"));
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 3);
        EXPECT_FALSE(box->lineEdit()->hasSelectedText());
    } else {
        EXPECT_EQ(box->currentText(), QStringLiteral("北方"));
    }

    // With the cursor at 0 there is nothing before it for Backspace to take.
    box->lineEdit()->setCursorPosition(0);
    Press(Qt::Key_Backspace);  // at the start: the text goes
    EXPECT_TRUE(box->currentText().isEmpty());
    TypeChars(QStringLiteral("b"));  // without regard to case
    EXPECT_EQ(box->currentText(), QStringLiteral("Beta"));
}

INSTANTIATE_TEST_SUITE_P(FreeTyping, ComboCompletion, ::testing::Bool());

// With no items nothing can complete, so only the free mode keeps what is typed.
TEST(ComboCompletionEmptyList, DropsCharactersUnlessFree)
{
    for (const bool free : {false, true}) {
        QComboBox box;
        box.setEditable(true);
        InstallAutoCompleteCombo(&box, free);
        box.show();
        box.setFocus();
        // The combo box here is a top-level window itself.
        QApplication::setActiveWindow(&box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        ASSERT_TRUE(box.hasFocus());
        TypeChars(QStringLiteral("新"));
        EXPECT_EQ(box.currentText(), free ? QStringLiteral("新") : QString());
    }
}

// ShowInPopup returns only when its dialog closes, so the open-state checks run from a zero timer
// that fires inside the dialog's event loop.
TEST(ShowInPopup, ShowsThePanelModallyAndGivesItBack)
{
    QWidget form;
    form.resize(400, 300);
    auto *panel = new QWidget(&form);
    auto *layout = new QVBoxLayout(panel);
    auto *first = new QLineEdit(panel);
    auto *second = new QLineEdit(panel);
    auto *ok = new QPushButton(QStringLiteral("确定"), panel);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(ok);
    // ClosePopup closes the popup that holds the button with the given result; it returns false
    // when there is none, as at the end.
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { ClosePopup(ok, QDialog::Accepted); });
    // The position and hidden state are set here so the test can check that both come back after
    // the popup.
    panel->move(10, 20);
    panel->hide();
    form.show();

    QString caption;
    bool centred = false;
    // The lambda captures locals by reference; they outlive it because ShowInPopup blocks until
    // the dialog is gone.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmPopForm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        // Centred means the frame centre lies within 10 pixels, counted as the Manhattan length,
        // of the primary screen's available area centre.
        centred = (dialog->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center())
                      .manhattanLength() <= 10;
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->window(), dialog);
        // The last argument of ShowInPopup names the widget that gets the focus; the wait allows
        // up to 2000 ms for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second; }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A1"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(ShowInPopup(panel, &form, QStringLiteral("查询单据"), second), int(QDialog::Accepted));
    EXPECT_EQ(caption, QStringLiteral("查询单据"));
    EXPECT_TRUE(centred);
    EXPECT_EQ(second->text(), QStringLiteral("A1"));
    // After closing, the panel is back on the form, hidden and at the position it had before.
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(10, 20));

    // Esc closes it as cancelled; the panel comes back the same way.
    QTimer::singleShot(0, [] {
        // No start widget is passed this time, so the wait is for any focus before Esc is sent.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(ShowInPopup(panel, &form, QStringLiteral("设置查询条件")), int(QDialog::Rejected));
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // No popup is open any more, so ClosePopup finds none and returns false.
    EXPECT_FALSE(ClosePopup(ok, QDialog::Accepted));
}

TEST(PopupForm, DefaultCaption)
{
    TfrmPopForm popup;
    // With no caption given the popup takes this default title.
    EXPECT_EQ(popup.windowTitle(), QStringLiteral("设置报表条件"));
}

TEST(PostToAllForms, MasterDataChangeArrivesAfterTheCallerReturns)
{
    QSignalSpy changed(&BroadcastHub::instance(), &BroadcastHub::masterDataChanged);
    QSignalSpy chat(&BroadcastHub::instance(), &BroadcastHub::chatMessageArrived);
    // Codes 1924 and 2047 are accepted and 1234 is refused; between the two accepted calls there
    // arrive one masterDataChanged carrying 3 and one chatMessageArrived.
    EXPECT_TRUE(PostToAllForms(1924, 3));
    EXPECT_TRUE(PostToAllForms(2047));
    EXPECT_FALSE(PostToAllForms(1234, 1));
    // Nothing is emitted until the event loop runs, so the signals are queued rather than sent
    // during the call.
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 3);
    EXPECT_EQ(chat.count(), 1);
}

TEST(SetMonthRange, CoversTheMonthOfTheSessionDate)
{
    struct Case {
        const char *systemDate;
        QDateTime from, to;
    } cases[] = {
        {"2024-02-10", QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))},
        {"2025-12-31", QDateTime(QDate(2025, 12, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999))},
    };
    for (const Case &c : cases) {
        SessionParams params;
        params.setValue(QStringLiteral("systemdate"), QString::fromUtf8(c.systemDate));
        QDateTimeEdit from, to;
        SetMonthRange(params, &from, &to);
        EXPECT_EQ(from.dateTime(), c.from) << c.systemDate;
        EXPECT_EQ(to.dateTime(), c.to) << c.systemDate;
    }
    // Without a systemdate value both editors keep the dates they had.
    SessionParams none;
    QDateTimeEdit from(QDateTime(QDate(2020, 5, 5), QTime(1, 2))), to(QDateTime(QDate(2020, 6, 6), QTime(3, 4)));
    SetMonthRange(none, &from, &to);
    EXPECT_EQ(from.date(), QDate(2020, 5, 5));
    EXPECT_EQ(to.date(), QDate(2020, 6, 6));
}
