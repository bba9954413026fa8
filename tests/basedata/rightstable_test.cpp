// Rights on every path: the action tables of every module against their permission pages, and the
// list rights that the pages offer against the forms that must check them.
#include "basedatafixture.h"

#include "accountbalancelist.h"
#include "baobiaobaseclass2.h"
#include "functiontag.h"
#include "outsrcmainform.h"
#include "permissioncheckbox.h"
#include "permissions.h"
#include "recpaymainform.h"
#include "setqczhje.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <set>

namespace {

class ModuleRights : public BasedataTest {
protected:
    void SetUp() override
    {
        BasedataTest::SetUp();
        receivables = std::make_unique<recpay::TfdMainForm>();
        outsourcing = std::make_unique<outsrc::TfdMainForm>();
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        QApplication::processEvents();
        BasedataTest::TearDown();
        receivables.reset();
        outsourcing.reset();
    }
    QList<TfdBasePluninForm *> modules() const { return {mainForm.get(), receivables.get(), outsourcing.get()}; }
    static std::set<int> Boxes(const TfdBasePluninForm *module)
    {
        std::set<int> numbers;
        for (const TPermissionCheckBox *box : module->palQX()->findChildren<TPermissionCheckBox *>())
            numbers.insert(box->functionNumber());
        return numbers;
    }
    // Actions that open something (the hidden 外发检验单 has no handler and is never offered).
    static QList<QAction *> Opening(const TfdBasePluninForm *module)
    {
        QList<QAction *> out;
        for (QAction *a : module->actionList())
            if (!a->property("formClass").toString().isEmpty())
                out << a;
        return out;
    }
    // Opens the action's form as the navigation does, with the given rights character for its
    // function and every other right.
    QWidget *openWith(QAction *action, int rights)
    {
        QString permissions = Permissions::AdministratorString();
        permissions[ObjectTag(action) - 1] = QChar(rights);
        db.params().setValue(QStringLiteral("quanxian"), permissions);
        area.closeAllSubWindows();
        QApplication::processEvents();
        emit action->triggered(false);
        QApplication::processEvents();
        QMdiSubWindow *sub = area.activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    std::unique_ptr<recpay::TfdMainForm> receivables;
    std::unique_ptr<outsrc::TfdMainForm> outsourcing;
};

} // namespace

// Every action of every module carries a function number that has a box on the module's
// permission page, and every box grants a function that an action of the module opens: nothing
// open to everybody, nothing that can never be granted, no box that grants nothing.
TEST_F(ModuleRights, EveryActionHasAFunctionWithABoxAndEveryBoxAnAction)
{
    for (const TfdBasePluninForm *module : modules()) {
        SCOPED_TRACE(module->palQX()->tabText(0).toStdString());
        const std::set<int> boxes = Boxes(module);
        std::set<int> opened;
        for (QAction *a : module->actionList()) {
            const int n = ObjectTag(a);
            EXPECT_TRUE(n >= 1 && n < Permissions::kFunctionLimit) << a->objectName().toStdString() << " has " << n;
            if (!Opening(module).contains(a))
                continue;
            opened.insert(n);
            // A list of another module opened by its class name (外发管理's 供应商资料设定) is
            // granted on the page of the module that owns it.
            const bool owned = boxes.count(n) > 0;
            bool elsewhere = false;
            for (const TfdBasePluninForm *other : modules())
                elsewhere = elsewhere || (other != module && Boxes(other).count(n) > 0);
            EXPECT_TRUE(owned || elsewhere) << a->objectName().toStdString() << " (" << n << ") has no box";
        }
        for (int n : boxes)
            EXPECT_TRUE(opened.count(n)) << "box " << n << " grants nothing any action opens";
    }
}

// An operator without any right of a function finds its action disabled in the menu, the group
// and the tool bar alike, and `--open` of its form refused (it checks the same action): 应付款 and
// 应收票据处理 included.
TEST_F(ModuleRights, WithoutRightsNoActionOpensAnything)
{
    const QString none(Permissions::kFunctionLimit, QChar(64));
    for (TfdBasePluninForm *module : modules()) {
        ApplyPermissions(module->actionList(), none);
        for (QAction *a : Opening(module)) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
            EXPECT_FALSE(ActionAllowed(a, none)) << a->objectName().toStdString();
        }
    }
    QStringList named;
    for (const char *name : {"bYFZKBiao", "bMakeYSPJ", "bZHList", "bBZList", "aSetQCZH", "bZHYEBiao", "aNewYSPJ"})
        if (QAction *a = receivables->action(QString::fromLatin1(name)); a && !a->isEnabled())
            named << a->objectName();
    EXPECT_EQ(named.size(), 7) << named.join(QLatin1Char(' ')).toStdString();
}

// The list rights a permission page offers are each checked by the form: an operator who may only
// open a list neither prints it, nor changes its print format, nor sets up its columns (nor, on
// the account balances, deletes rows; nor sets opening amounts), by button or by a direct call.
TEST_F(ModuleRights, EveryListRightOfferedIsChecked)
{
    int lists = 0;
    for (TfdBasePluninForm *module : modules())
        for (QAction *action : Opening(module)) {
            QWidget *opened = openWith(action, 64 | 1);  // open, nothing more
            auto *form = dynamic_cast<TfbiaoBaseClass *>(opened);
            if (!form)
                continue;
            SCOPED_TRACE(action->objectName().toStdString());
            ++lists;
            for (QAction *a : {form->aPreview, form->aPrint, form->aSetFormat, form->aSetColumn})
                EXPECT_FALSE(a->isEnabled() && a->isVisible()) << a->objectName().toStdString();
            dialogs.infos.clear();
            form->SetFormat();
            form->PrintReport(0);
            if (auto *list = dynamic_cast<TfbiaoBaseClass2 *>(form))
                list->SetColumns();
            if (auto *balances = dynamic_cast<recpay::TfbZHJEBiao *>(form)) {
                EXPECT_EQ(balances->ClearEmptyBalances(), -1);
            }
            if (auto *opening = dynamic_cast<recpay::TfSetZHJE *>(form)) {
                EXPECT_FALSE(opening->aSetQCJE->isEnabled());
                opening->aSetQCJEExecute();
            }
            for (const QString &info : dialogs.infos)
                EXPECT_EQ(info, QStringLiteral("对不起,您不具有此功能的权限."));
            EXPECT_GE(dialogs.infos.size(), 2);

            // Each right alone switches on what it governs.
            struct Right {
                int bit;
                QAction *TfbiaoBaseClass::*action;
            };
            for (const Right &r : {Right{Permissions::Print, &TfbiaoBaseClass::aPrint},
                                   Right{Permissions::PrintFormat, &TfbiaoBaseClass::aSetFormat}}) {
                auto *again = dynamic_cast<TfbiaoBaseClass *>(openWith(action, 64 | 1 | (1 << r.bit)));
                ASSERT_TRUE(again);
                EXPECT_TRUE((again->*r.action)->isEnabled()) << r.bit;
                for (QAction *other : {again->aPrint, again->aSetFormat, again->aSetColumn})
                    if (other != again->*r.action) {
                        EXPECT_FALSE(other->isEnabled() && other->isVisible()) << r.bit << other->objectName().toStdString();
                    }
            }
        }
    EXPECT_GE(lists, 20);
    // The account balances' clean-up takes the delete right.
    QAction *balances = receivables->action(QStringLiteral("bZHYEBiao"));
    auto *form = dynamic_cast<recpay::TfbZHJEBiao *>(openWith(balances, 64 | (1 << Permissions::Delete)));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->aSetColumn->isEnabled());
}
