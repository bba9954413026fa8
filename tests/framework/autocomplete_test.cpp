#include "autocomplete.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types text as the keyboard does, one key press per character (also for Chinese characters).
void Type(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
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
    }
    QLineEdit *edit() { return box.lineEdit(); }
    QComboBox box;
};

} // namespace

TEST_F(Completion, TypingCompletesToTheFirstMatchingEntryAndSelectsTheTail)
{
    Type(edit(), QStringLiteral("a"));
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("dmin"));
    Type(edit(), QStringLiteral("L"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Alice"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("ice"));
}

TEST_F(Completion, ChineseCharactersCompleteWhole)
{
    Type(edit(), QStringLiteral("王芳"));
    EXPECT_EQ(edit()->text(), QStringLiteral("王芳"));
    EXPECT_TRUE(edit()->selectedText().isEmpty());
}

TEST_F(Completion, KeyWithoutMatchHasNoEffect)
{
    Type(edit(), QStringLiteral("ad"));
    Type(edit(), QStringLiteral("x"));
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("min"));
}

TEST_F(Completion, BackspaceWidensTheSelectionAndClearsAtTheStart)
{
    Type(edit(), QStringLiteral("ad"));
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(edit()->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("dmin"));
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("admin"));
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_TRUE(edit()->text().isEmpty());
}

TEST_F(Completion, EmptyListLeavesTypingAlone)
{
    box.clear();
    Type(edit(), QStringLiteral("zhang"));
    EXPECT_EQ(edit()->text(), QStringLiteral("zhang"));
}
