/*
 * Tests InstallAutoComplete on an editable QComboBox. Typed text is completed to the first list
 * entry it begins, in any case, and the rest of that entry is left selected so the next key
 * replaces it. Backspace widens the selection, and a key that matches nothing leaves the text
 * unchanged.
 */
#include "autocomplete.h"

#include "operatorinput.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends one key to whichever widget has the focus, and fails the test if no widget has it.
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
        // Keys go to the focus widget, so the window has to be active before the editor is
        // clicked.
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
    // TypeText is given no widget here; the keys reach the box's editor, which the fixture
    // focused.
    TypeText(nullptr, QStringLiteral("a"));
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("dmin"));
    // "L" replaces the selected "dmin", and "aL" then matches Alice in spite of the case; the
    // entry's own spelling is shown.
    TypeText(nullptr, QStringLiteral("L"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Alice"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("ice"));
}

TEST_F(Completion, ChineseCharactersCompleteWhole)
{
    TypeText(nullptr, QStringLiteral("王芳"));
    EXPECT_EQ(edit()->text(), QStringLiteral("王芳"));
    EXPECT_TRUE(edit()->selectedText().isEmpty());
}

TEST_F(Completion, ChineseFromAnInputMethodCompletesAndOneMatchingNothingIsDropped)
{
    // "王" begins both 王小明 and 王芳, and the first in list order wins.
    TypeText(nullptr, QStringLiteral("王"));  // committed by the input method, as Chinese arrives
    EXPECT_EQ(edit()->text(), QStringLiteral("王小明"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("小明"));
    // 李 begins no entry, so it is dropped, and the text and selection stay as they were.
    TypeText(nullptr, QStringLiteral("李"));
    EXPECT_EQ(edit()->text(), QStringLiteral("王小明"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("小明"));
}

TEST_F(Completion, KeyWithoutMatchHasNoEffect)
{
    TypeText(nullptr, QStringLiteral("ad"));
    TypeText(nullptr, QStringLiteral("x"));
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("min"));
}

TEST_F(Completion, BackspaceWidensTheSelectionAndClearsAtTheStart)
{
    TypeText(nullptr, QStringLiteral("ad"));
    // Each Backspace moves the start of the selection one character to the left: "min", then
    // "dmin", then all of "admin". With everything selected, the next Backspace clears the text.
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
    TypeText(nullptr, QStringLiteral("zhang"));
    EXPECT_EQ(edit()->text(), QStringLiteral("zhang"));
}
