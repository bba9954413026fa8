/*
 * Tests the operator form the way an administrator or clerk uses it: through its tree of groups
 * and operators, its permission tabs and its add, group, delete, rights and password actions.
 * SetUp puts the basedata and receivables permission pages in one container and passes its address
 * to the form through the QXPanel parameter. It also seeds 管理组 and admin. Rights are read back
 * from STDLB as one character per function: 64, plus bits for what is granted. Refusals are
 * checked through dialogs.infos and unchanged rows. OperatorRules and LoginRules are also called
 * directly, with the current operator taken from the username parameter.
 */
#include "basedatafixture.h"
#include "loginrules.h"
#include "basedatamainform.h"
#include "operatorrules.h"
#include "operators.h"
#include "passwordhash.h"
#include "permissioncheckbox.h"
#include "permissions.h"
#include "plugincontainer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "recpaymainform.h"

using namespace basedata;

namespace {

class OperatorsTest : public BasedataTest {
protected:
    // Base setup runs first so db and mainForm exist before the receivables form is made and both
    // permission pages are gathered.
    void SetUp() override
    {
        BasedataTest::SetUp();
        receivables = std::make_unique<recpay::TfdMainForm>();
        container.permissionPages = {mainForm->palQX(), receivables->palQX()};
        // The form finds the container by parsing this decimal pointer value, so the container
        // must stay alive as long as any form that reads it; being a fixture member guarantees
        // that.
        db.params().setValue(QStringLiteral("QXPanel"), QString::number(quintptr(&container)));
        group(QStringLiteral("管理组"));
        operatorRow(QStringLiteral("admin"), QStringLiteral("管理组"), QString());
    }
    void TearDown() override
    {
        // The base teardown runs while receivables still exists; only then is the receivables form
        // released.
        BasedataTest::TearDown();
        receivables.reset();
    }
    void group(const QString &name)
    {
        // Group rows have a NULL 用户组 and 属性 '1', and operator rows have 属性 '0'; the form tells
        // groups from operators by these values.
        db.exec(QStringLiteral("INSERT INTO STDLB(用户名,密码,用户组,属性) VALUES(?,?,NULL,'1')"), {name, HashPassword(QStringLiteral("x"))});
    }
    void operatorRow(const QString &name, const QString &group, const QString &rights)
    {
        // Passwords go in hashed, so every seeded operator signs in with "pw"; an empty rights
        // string is passed as it stands, as for admin.
        db.exec(QStringLiteral("INSERT INTO STDLB(用户名,密码,用户组,权限,属性) VALUES(?,?,?,?,'0')"),
                {name, HashPassword(QStringLiteral("pw")), group, rights});
    }
    TfCZYBiao *openOperators()
    {
        // EXPECT rather than ASSERT because gtest's ASSERT cannot return a pointer; callers ASSERT
        // on the result themselves.
        auto *form = qobject_cast<TfCZYBiao *>(openFromNavigation(QStringLiteral("sUser")));
        EXPECT_TRUE(form);
        return form;
    }
    TPermissionCheckBox *box(TfCZYBiao *form, int function)
    {
        // Searches the checkboxes of every tab and returns the first whose function number
        // matches; on no match the test is marked failed and nullptr comes back.
        for (TPermissionCheckBox *b : form->palRights->findChildren<TPermissionCheckBox *>())
            if (b->functionNumber() == function)
                return b;
        ADD_FAILURE() << "no box for function " << function;
        return nullptr;
    }
    // Shows the page of the box and clicks it.
    void click(TfCZYBiao *form, TPermissionCheckBox *b)
    {
        // The box's tab is made current first so the box is shown and can receive the mouse;
        // processEvents lets the switch take effect before the click.
        for (int i = 0; i < form->palRights->count(); ++i)
            if (form->palRights->widget(i)->isAncestorOf(b))
                form->palRights->setCurrentIndex(i);
        QApplication::processEvents();
        // The click lands 4 pixels from the left edge at mid height, where the check indicator
        // sits.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
    }
    // Right-clicks the box and clicks an item of its rights menu.
    void rightsMenuItem(TfCZYBiao *form, TPermissionCheckBox *b, const QString &caption)
    {
        for (int i = 0; i < form->palRights->count(); ++i)
            if (form->palRights->widget(i)->isAncestorOf(b))
                form->palRights->setCurrentIndex(i);
        QApplication::processEvents();
        // A context-menu event is delivered straight to the box in place of a real right-click;
        // afterwards the box's rights menu must be open.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), b->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(b, &event);
        QApplication::processEvents();
        QMenu *menu = b->rightsMenu();
        ASSERT_TRUE(menu && menu->isVisible());
        for (QAction *item : menu->actions())
            if (item->text() == caption) {
                // The item is clicked at the centre of its geometry inside the menu, as a user
                // would pick it.
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
    static void accept(QWidget *dialog)
    {
        // Presses Ok of the first button box found, so the dialog runs its own accept checks.
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    void selectRow(TfCZYBiao *form, const QString &name)
    {
        // MatchRecursive also finds operators nested under group items; exactly one match is
        // required so the click is unambiguous.
        const QList<QTreeWidgetItem *> found = form->treUsers->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QRect r = form->treUsers->visualItemRect(found.first());
        // Selecting by a viewport click goes through the same signals as the operator would, and
        // the form's current() must then name the row.
        QTest::mouseClick(form->treUsers->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QApplication::processEvents();
        ASSERT_EQ(form->current(), name);
    }

    // Second module whose permission page is lent to the operator form while it is open.
    std::unique_ptr<recpay::TfdMainForm> receivables;
    // Holds the permission pages; its address is stored in the QXPanel parameter.
    TnavPluninContainer container;
};

} // namespace

// The administrator creates a group and a clerk in it, grants him the receipt bill in full and
// the right to print the customer list through the box's rights menu, and sets his password; the
// clerk then signs in with exactly those rights.
TEST_F(OperatorsTest, AClerkGetsExactlyTheRightsTickedOnTheModulesPages)
{
    // The signed-in operator is admin, a 管理组 member, so every action below is allowed.
    db.params().setValue(QStringLiteral("username"), QStringLiteral("admin"));
    TfCZYBiao *form = openOperators();
    ASSERT_TRUE(form);
    // Every loaded module's pages are there while the form is open.
    QStringList pages;
    for (int i = 0; i < form->palRights->count(); ++i)
        pages << form->palRights->tabText(i);
    // Tab order follows the container: the two basedata pages, then the receivables page.
    EXPECT_EQ(pages, (QStringList{QStringLiteral("基础资料"), QStringLiteral("系统管理"), QStringLiteral("应收应付")}));

    // The handler is registered before the action because the dialog is modal and would block the
    // press.
    WhenModalShows([&](QWidget *dialog) {
        auto *add = qobject_cast<TfAddCZY *>(dialog);
        ASSERT_TRUE(add);
        OperatorTypesInto(add->edtName, QStringLiteral("财务组"));
        accept(add);
    });
    OperatorPresses(form->aAddGroup);
    // The new group becomes current, which is why the add-user dialog below opens with 财务组
    // preselected.
    ASSERT_EQ(form->current(), QStringLiteral("财务组"));
    WhenModalShows([&](QWidget *dialog) {
        auto *add = qobject_cast<TfAddCZY *>(dialog);
        ASSERT_TRUE(add);
        EXPECT_EQ(add->cbGroup->currentText(), QStringLiteral("财务组"));
        OperatorTypesInto(add->edtName, QStringLiteral("小王"));
        OperatorTypesInto(add->edtPassword, QStringLiteral("first-pw"));
        OperatorTypesInto(add->edtConfirm, QStringLiteral("first-pw"));
        accept(add);
    });
    OperatorPresses(form->aAddUser);
    ASSERT_EQ(form->current(), QStringLiteral("小王"));

    // Clicking box 84 grants all its bits, stored as 127.
    click(form, box(form, 84));
    // Picking only 打印 from function 1's menu leaves the box partly checked and stores 64+8.
    rightsMenuItem(form, box(form, 1), QStringLiteral("打印"));
    EXPECT_EQ(box(form, 1)->checkState(), Qt::PartiallyChecked);
    OperatorPresses(form->aSaveRights);
    WhenModalShows([&](QWidget *dialog) {
        auto *password = qobject_cast<TfSetPassword *>(dialog);
        ASSERT_TRUE(password);
        EXPECT_FALSE(password->edtOld->isVisible());  // another's password is set, never shown
        OperatorTypesInto(password->edtNew, QStringLiteral("xw'123"));
        OperatorTypesInto(password->edtConfirm, QStringLiteral("xw'123"));
        accept(password);
    });
    OperatorPresses(form->aPassword);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("权限已保存"), QStringLiteral("密码已设置")}));

    const QString stored = scalar(QStringLiteral("SELECT 权限 FROM STDLB WHERE 用户名='小王'"));
    ASSERT_EQ(stored.size(), Permissions::kFunctionLimit);
    for (int function = 1; function < Permissions::kFunctionLimit; ++function) {
        // Expected values: function 84 → 127, function 1 → 72, every other function → 64 (nothing
        // granted).
        const int expected = function == 84 ? 127 : function == 1 ? 64 + 8 : 64;
        EXPECT_EQ(stored.at(function - 1).unicode(), expected) << "function " << function;
    }
    // The password is stored as a hash, never as typed, even with a quote inside.
    EXPECT_NE(scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='小王'")), QStringLiteral("xw'123"));
    // Three actions were performed on 小王 (add, save rights, set password), and the log must
    // mention him three times.
    EXPECT_EQ(count(QStringLiteral("LOG"), QStringLiteral("描述 LIKE ?"), {QStringLiteral("%小王%")}), 3);

    // Closing the form hands the pages back to their modules.
    form->close();
    area.closeAllSubWindows();
    QApplication::processEvents();
    // After closing, basedata's panel has its two pages again and receivables its one, so the
    // borrowing was undone.
    EXPECT_EQ(mainForm->palQX()->count(), 2);
    EXPECT_EQ(receivables->palQX()->count(), 1);

    // The clerk signs in: receipts and the customer list, nothing else of either module.
    SessionParams clerkSession;
    LoginRules login(db.pool(), clerkSession);
    // A fresh session and LoginRules read what was saved, independent of the form's state.
    ASSERT_TRUE(login.checkPassword(QStringLiteral("小王"), QStringLiteral("xw'123")));
    const QString rights = login.permissionString(QStringLiteral("小王"));
    recpay::TfdMainForm clerkReceivables;
    basedata::TfdMainForm clerkBasedata;
    ApplyPermissions(clerkReceivables.actionList(), rights);
    ApplyPermissions(clerkBasedata.actionList(), rights);
    QStringList enabled;
    // Actions are gathered receivables first, then basedata, which fixes the order of the expected
    // list.
    for (QAction *a : clerkReceivables.actionList() + clerkBasedata.actionList())
        if (a->isEnabled() && a->isVisible())
            enabled << a->objectName();
    // 应付款 is a function of its own now (177): not granted, not open.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("aNewXSK"), QStringLiteral("bKHList")}));
}

// 管理组 keeps a member, and the signed-in operator keeps their own administration right.
TEST_F(OperatorsTest, TheLastAdministratorAndOnesOwnAdministrationRightStay)
{
    group(QStringLiteral("财务组"));
    // Every function at 64 (none granted) except the operator function, which is fully granted
    // (127).
    QString chief(Permissions::kFunctionLimit, QChar(64));
    chief[OperatorRules::kOperatorFunction - 1] = QChar(127);
    operatorRow(QStringLiteral("主管"), QStringLiteral("财务组"), chief);
    db.params().setValue(QStringLiteral("username"), QStringLiteral("主管"));
    TfCZYBiao *form = openOperators();
    ASSERT_TRUE(form);

    // A pointer-to-member lets one loop press either aDelete or aGroup on the open form.
    struct Step { const char *row; QAction *TfCZYBiao::*action; const char *message; };
    const Step steps[] = {
        {"admin", &TfCZYBiao::aDelete, "管理组 至少要保留一个操作员"},
        {"主管", &TfCZYBiao::aDelete, "不能删除自己"},
        {"admin", &TfCZYBiao::aGroup, "管理组 至少要保留一个操作员"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.row);
        dialogs.infos.clear();
        selectRow(form, QString::fromUtf8(step.row));
        // The Yes answers any confirmation; leftover answers are cleared so they cannot leak into
        // the next step.
        dialogs.answers.enqueue(DialogService::Yes);
        if (step.action == &TfCZYBiao::aGroup)
            WhenModalShows([&](QWidget *dialog) {
                auto *change = qobject_cast<TfAddCZY *>(dialog);
                ASSERT_TRUE(change);
                ASSERT_EQ(change->cbGroup->currentText(), QStringLiteral("管理组"));
                change->cbGroup->setFocus();
                // Down from 管理组 moves to the next entry, 财务组, proving the combo lists both groups.
                QTest::keyClick(change->cbGroup, Qt::Key_Down);
                EXPECT_EQ(change->cbGroup->currentText(), QStringLiteral("财务组"));
                accept(change);
            });
        OperatorPresses(form->*step.action);
        dialogs.answers.clear();
        EXPECT_EQ(dialogs.infos, QStringList{QString::fromUtf8(step.message)});
    }
    // Unticking one's own operator right is refused and the string stays.
    selectRow(form, QStringLiteral("主管"));
    dialogs.infos.clear();
    // The box starts fully ticked, so this click unticks 主管's own operator right.
    click(form, box(form, OperatorRules::kOperatorFunction));
    OperatorPresses(form->aSaveRights);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("不能取消自己的管理权限")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 权限 FROM STDLB WHERE 用户名='主管'")), chief);
    // Four rows — 管理组, admin, 财务组, 主管 — so no refused delete removed anything.
    EXPECT_EQ(count(QStringLiteral("STDLB")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 用户组 FROM STDLB WHERE 用户名='admin'")), QStringLiteral("管理组"));

    // With a second administrator the first may leave the group, moved by an administrator.
    operatorRow(QStringLiteral("老板"), QStringLiteral("管理组"), QString());
    // 老板 was inserted behind the form's back, so the tree is reloaded.
    form->fill();
    QString error;
    OperatorRules rules(db.pool(), db.params());
    // 主管 is not in 管理组, so moving admin out of it is refused even though 老板 remains.
    EXPECT_FALSE(rules.changeGroup(QStringLiteral("admin"), QStringLiteral("财务组"), error));
    EXPECT_EQ(error, QStringLiteral("只有管理组的成员才能调整管理组的操作员"));
    // rules reads the username from the shared params on each call, so switching here makes 老板 the
    // acting operator.
    db.params().setValue(QStringLiteral("username"), QStringLiteral("老板"));
    EXPECT_TRUE(rules.changeGroup(QStringLiteral("admin"), QStringLiteral("财务组"), error)) << error.toStdString();
    db.params().setValue(QStringLiteral("username"), QStringLiteral("主管"));
    // With admin moved out, 老板 is the last 管理组 member and cannot be removed.
    EXPECT_FALSE(rules.remove(QStringLiteral("老板"), error));
    EXPECT_EQ(error, QStringLiteral("管理组 至少要保留一个操作员"));
}

// A clerk holding only the operator right manages operators without raising anyone: he cannot move
// himself (or anyone) into 管理组, grant a right he does not hold, or set another's password; his
// own password he changes knowing the current one. Each refusal leaves STDLB as it was.
TEST_F(OperatorsTest, TheOperatorRightAloneRaisesNobody)
{
    group(QStringLiteral("仓库组"));
    QString clerkRights(Permissions::kFunctionLimit, QChar(64));
    clerkRights[OperatorRules::kOperatorFunction - 1] = QChar(127);
    // Function 91 gets 64|8, the only right besides the operator right that 李强 holds.
    clerkRights[91 - 1] = QChar(64 | 8);  // browses outsourcing orders
    operatorRow(QStringLiteral("李强"), QStringLiteral("仓库组"), clerkRights);
    operatorRow(QStringLiteral("小赵"), QStringLiteral("仓库组"), QString(Permissions::kFunctionLimit, QChar(64)));
    operatorRow(QStringLiteral("老板"), QStringLiteral("管理组"), QString());  // admin is not the last one
    db.params().setValue(QStringLiteral("username"), QStringLiteral("李强"));
    // COALESCE turns NULL group, rights or password into '' so every row yields one comparable
    // line; ORDER BY makes the list order stable.
    const auto snapshot = [&] {
        return column(QStringLiteral("SELECT 用户名 || '|' || COALESCE(用户组,'') || '|' || COALESCE(权限,'') || '|' || "
                                     "COALESCE(密码,'') FROM STDLB ORDER BY 用户名"));
    };
    const QStringList before = snapshot();
    TfCZYBiao *form = openOperators();
    ASSERT_TRUE(form);

    // 调整组: himself into 管理组.
    selectRow(form, QStringLiteral("李强"));
    WhenModalShows([&](QWidget *dialog) {
        auto *change = qobject_cast<TfAddCZY *>(dialog);
        ASSERT_TRUE(change);
        // setCurrentText picks 管理组 directly, since the combo's order is not the subject here.
        change->cbGroup->setCurrentText(QStringLiteral("管理组"));
        accept(change);
    });
    OperatorPresses(form->aGroup);
    EXPECT_EQ(dialogs.infos.value(0), QStringLiteral("只有管理组的成员才能调整管理组的操作员"));

    // 新增操作员 into 管理组.
    WhenModalShows([&](QWidget *dialog) {
        auto *add = qobject_cast<TfAddCZY *>(dialog);
        ASSERT_TRUE(add);
        OperatorTypesInto(add->edtName, QStringLiteral("影子"));
        add->cbGroup->setCurrentText(QStringLiteral("管理组"));
        OperatorTypesInto(add->edtPassword, QStringLiteral("shadow-pw"));
        OperatorTypesInto(add->edtConfirm, QStringLiteral("shadow-pw"));
        accept(add);
    });
    OperatorPresses(form->aAddUser);
    EXPECT_EQ(dialogs.infos.value(1), QStringLiteral("只有管理组的成员才能调整管理组的操作员"));

    // A right he does not hold, given to 小赵: the full receipt bill.
    selectRow(form, QStringLiteral("小赵"));
    // 李强 does not hold function 84, so saving it for 小赵 must be refused and name the function.
    click(form, box(form, 84));
    OperatorPresses(form->aSaveRights);
    EXPECT_EQ(dialogs.infos.value(2), QStringLiteral("不能授予自己没有的权限(功能号 84)"));

    // Another's password.
    OperatorPresses(form->aPassword);
    EXPECT_EQ(dialogs.infos.value(3), QStringLiteral("只有管理组的成员才能设置别人的密码"));
    QString error;
    OperatorRules rules(db.pool(), db.params());
    // Called directly with an empty old password it is refused as well, so the check sits in the
    // rules, not only in the form.
    EXPECT_FALSE(rules.setPassword(QStringLiteral("小赵"), QString(), QStringLiteral("taken-over"), error));
    EXPECT_FALSE(rules.remove(QStringLiteral("admin"), error));
    EXPECT_EQ(error, QStringLiteral("只有管理组的成员才能调整管理组的操作员"));
    // None of the refusals above touched any STDLB row.
    EXPECT_EQ(snapshot(), before);

    // What he holds he may pass on; his own password needs the current one and the policy.
    QString browse = QString(Permissions::kFunctionLimit, QChar(64));
    browse[91 - 1] = QChar(64 | 8);
    // Function 91 at 64|8 is exactly what 李强 holds, so passing it on is allowed.
    EXPECT_TRUE(rules.setRights(QStringLiteral("小赵"), browse, error)) << error.toStdString();
    EXPECT_FALSE(rules.setPassword(QStringLiteral("李强"), QStringLiteral("wrong"), QStringLiteral("new-pass"), error));
    EXPECT_EQ(error, QStringLiteral("原密码不对"));
    // Five characters is below the default minimum of 6.
    EXPECT_FALSE(rules.setPassword(QStringLiteral("李强"), QStringLiteral("pw"), QStringLiteral("12345"), error));
    EXPECT_EQ(error, QStringLiteral("密码至少要有 6 个字符"));
    EXPECT_TRUE(rules.setPassword(QStringLiteral("李强"), QStringLiteral("pw"), QStringLiteral("new-pass"), error));
}

// Passwords are set only by the policy: a new operator gets one typed twice, 设置密码 with empty
// boxes is refused, and the company's minimum length counts.
TEST_F(OperatorsTest, EveryPasswordSetFollowsThePolicy)
{
    db.params().setValue(QStringLiteral("username"), QStringLiteral("admin"));
    // Raises the minimum length to 8 for every password set after this.
    db.exec(QStringLiteral("INSERT INTO CONFIG(IDTYPE,IDVALUE) VALUES('PWMINLEN','8')"));
    TfCZYBiao *form = openOperators();
    ASSERT_TRUE(form);
    struct Case {
        const char *password;
        const char *confirm;
        const char *message;
    };
    // Only the last case succeeds, so the failing ones before it leave no 新人 row that would make a
    // later add collide.
    const Case cases[] = {
        {"", "", "密码不能为空"},
        {"abc123", "abc123", "密码至少要有 8 个字符"},
        {"abcd1234", "abcd1235", "两次输入的密码不一致"},
        {"abcd1234", "abcd1234", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password);
        dialogs.infos.clear();
        // Selecting the group each time makes the new operator default into 管理组.
        selectRow(form, QStringLiteral("管理组"));
        WhenModalShows([&](QWidget *dialog) {
            auto *add = qobject_cast<TfAddCZY *>(dialog);
            ASSERT_TRUE(add);
            EXPECT_TRUE(add->edtPassword->isVisible());
            OperatorTypesInto(add->edtName, QStringLiteral("新人"));
            OperatorTypesInto(add->edtPassword, QString::fromUtf8(c.password));
            OperatorTypesInto(add->edtConfirm, QString::fromUtf8(c.confirm));
            accept(add);
        });
        OperatorPresses(form->aAddUser);
        if (c.message) {
            EXPECT_EQ(dialogs.infos, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(count(QStringLiteral("STDLB"), QStringLiteral("用户名=?"), {QStringLiteral("新人")}), 0);
        } else {
            EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(VerifyPassword(QStringLiteral("abcd1234"),
                                       scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='新人'"))));
        }
    }
    // 设置密码 with both boxes empty is refused and the stored hash stays.
    const QString stored = scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='新人'"));
    selectRow(form, QStringLiteral("新人"));
    dialogs.infos.clear();
    WhenModalShows([&](QWidget *dialog) {
        auto *password = qobject_cast<TfSetPassword *>(dialog);
        ASSERT_TRUE(password);
        accept(password);
    });
    OperatorPresses(form->aPassword);
    // Both boxes empty is refused rather than treated as clearing the password.
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("密码不能为空")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名='新人'")), stored);
    SessionParams session;
    // An empty password still fails and the one set earlier still works, so the refused change
    // left the hash alone.
    EXPECT_EQ(LoginRules(db.pool(), session).signIn(QStringLiteral("新人"), QString()), LoginRules::Outcome::WrongPassword);
    EXPECT_EQ(LoginRules(db.pool(), session).signIn(QStringLiteral("新人"), QStringLiteral("abcd1234")),
              LoginRules::Outcome::Accepted);
}
