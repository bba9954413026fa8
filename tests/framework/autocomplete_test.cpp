#include "autocomplete.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types text as the keyboard does: one key press per character (also for Chinese characters),
// sent to the widget that has the focus.
void Type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (c.unicode() < 128)
            QTest::keyClick(focused, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Press(Qt::Key key)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
}

class Completion : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.setEditable(true);
        box.addItems({QStringLiteral("admin"), QStringLiteral("Alice"), QStringLiteral("王小明"), QStringLiteral("王芳")});
        box.setEditText(QString());
        InstallAutoComplete(&box);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        // Clicking into the text puts the focus where the keyboard's keys go.
        QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, edit()->rect().center());
        ASSERT_TRUE(box.hasFocus());
    }
    QLineEdit *edit() { return box.lineEdit(); }
    QComboBox box;
};

} // namespace

TEST_F(Completion, TypingCompletesToTheFirstMatchingEntryAndSelectsTheTail)
{
    Type(QStringLiteral("a"));
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("dmin"));
    Type(QStringLiteral("L"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Alice"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("ice"));
}

TEST_F(Completion, ChineseCharactersCompleteWhole)
{
    Type(QStringLiteral("王芳"));
    EXPECT_EQ(edit()->text(), QStringLiteral("王芳"));
    EXPECT_TRUE(edit()->selectedText().isEmpty());
}

TEST_F(Completion, KeyWithoutMatchHasNoEffect)
{
    Type(QStringLiteral("ad"));
    Type(QStringLiteral("x"));
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("min"));
}

TEST_F(Completion, BackspaceWidensTheSelectionAndClearsAtTheStart)
{
    Type(QStringLiteral("ad"));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("dmin"));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("admin"));
    Press(Qt::Key_Backspace);
    EXPECT_TRUE(edit()->text().isEmpty());
}

TEST_F(Completion, EmptyListLeavesTypingAlone)
{
    box.clear();
    Type(QStringLiteral("zhang"));
    EXPECT_EQ(edit()->text(), QStringLiteral("zhang"));
}
