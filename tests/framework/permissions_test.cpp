/*
 * Tests ApplyPermissions, HasOpenRight and Permissions::HasRight against permission strings in
 * which the character at a function's 1-based position holds its right bits. ApplyPermissions
 * reads each action's tag as that position and only ever disables.
 */
#include "functiontag.h"
#include "permissions.h"
#include "sessionparams.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// A permission string of `length` characters of code 127 except the given positions.
QString StringWith(int length, std::initializer_list<std::pair<int, int>> codes)
{
    // Code 127 sets bits 0 to 6, so untouched positions grant every right; the positions passed in
    // are 1-based.
    QString s(length, QChar(127));
    for (auto [position, code] : codes)
        s[position - 1] = QChar(code);
    return s;
}

struct ApplyCase {
    const char *what;
    int tag;
    QString permissions;
    bool enabledAfter;
};

} // namespace

TEST(Permissions, AdministratorStringKeepsEveryActionEnabled)
{
    const QString admin = Permissions::AdministratorString();
    ASSERT_EQ(admin.size(), 600);
    QList<QAction *> actions;
    // The tags include 0 and 700 beside positions inside the 600 characters, and all of them stay
    // enabled.
    for (int tag : {0, 1, 84, 599, 600, 700})
        SetObjectTag(actions.emplace_back(new QAction), tag);
    EXPECT_FALSE(ApplyPermissions(actions, admin));
    for (QAction *a : actions) {
        EXPECT_TRUE(a->isEnabled());
        delete a;
    }
}

TEST(Permissions, ApplyPermissionsDisablesOnlyFunctionsWithoutRights)
{
    // Only bits 0 to 5 count: code 64 sets bit 6 alone and disables, while 8 or 32 alone keeps the
    // action. A position past the end of the string, or any position in an empty one, counts as no
    // right.
    const ApplyCase cases[] = {
        {"code 0 disables", 84, StringWith(600, {{84, 0}}), false},
        {"code 64 has no right in bits 0-5", 84, StringWith(600, {{84, 64}}), false},
        {"browse alone keeps a bill", 84, StringWith(600, {{84, 8}}), true},
        {"reverse audit alone keeps", 84, StringWith(600, {{84, 32}}), true},
        {"tag 0 never changes", 0, QString(600, QChar(0)), true},
        {"tag 600 never changes", 600, QString(600, QChar(0)), true},
        {"position beyond a short string has no right", 172, StringWith(100, {}), false},
        {"empty string denies numbered functions", 5, QString(), false},
    };
    for (const ApplyCase &c : cases) {
        QAction action;
        SetObjectTag(&action, c.tag);
        ApplyPermissions({&action}, c.permissions);
        EXPECT_EQ(action.isEnabled(), c.enabledAfter) << c.what;
    }
}

TEST(Permissions, ApplyPermissionsNeverEnables)
{
    QAction action;
    SetObjectTag(&action, 84);
    action.setEnabled(false);
    ApplyPermissions({&action}, Permissions::AdministratorString());
    EXPECT_FALSE(action.isEnabled());
}

TEST(Permissions, OpenRightIsBitZeroOfTheSessionString)
{
    SessionParams params;
    params.setValue(QStringLiteral("QUANXIAN"), StringWith(300, {{139, 0x3E}, {132, 1}}));
    // HasOpenRight tests bit 0 only: 0x3E sets bits 1 to 5 but not bit 0, while 1 sets just bit 0;
    // 450 lies past the 300 characters.
    EXPECT_FALSE(HasOpenRight(params, 139));
    EXPECT_TRUE(HasOpenRight(params, 132));
    EXPECT_FALSE(HasOpenRight(params, 450));
    // The key is set as QUANXIAN and read back as quanxian, so session keys match without regard
    // to case; the same 0x3E carries the Audit right.
    EXPECT_TRUE(Permissions::HasRight(params.value(QStringLiteral("quanxian")), 139, Permissions::Audit));
}
