// A company set up from nothing: an empty account set as acctset makes it, an administrator who
// signs in and enters everything through the forms, a clerk who then works with exactly what was
// granted, a receipt on the new master data.
#include "basedatafixture.h"
#include "bomforms.h"
#include "demowriter.h"
#include "loginrules.h"
#include "masterdataforms.h"
#include "money.h"
#include "functiontag.h"
#include "operators.h"
#include "permissioncheckbox.h"
#include "permissions.h"
#include "plugincontainer.h"
#include "recpaymainform.h"
#include "settlementaccounts.h"
#include "standardsetup.h"
#include "xiaoshoukuandan.h"
#include "billformopening.h"
#include "cdbinplacecombogrid.h"
#include "cdbcustomedit.h"
#include "formopening.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace basedata;

namespace {

// Adds the receivables module's main form to the basic-data fixture. It also writes what a newly
// created account set holds, so each test starts from a standard setup with one administrator.
class EmptyCompanyTest : public BasedataTest {
protected:
    void SetUp() override
    {
        BasedataTest::SetUp();
        // Built here so its permission page can sit beside the basic-data page in the container.
        receivables = std::make_unique<recpay::TfdMainForm>();
        container.permissionPages = {mainForm->palQX(), receivables->palQX()};
        // The container's address is stored as a number in the QXPanel parameter. Because
        // container is a member, that address stays valid until the fixture is destroyed.
        db.params().setValue(QStringLiteral("QXPanel"), QString::number(quintptr(&container)));
        // What `acctset create --admin 张经理` writes into a new account set.
        QSqlDatabase conn = db.db();
        // The standard setup is written in one transaction on the fixture's connection and
        // committed before any form reads it.
        conn.transaction();
        DemoWriter writer(conn);
        WriteStandardSetup(writer, QStringLiteral("华东机械有限公司"), {QStringLiteral("张经理"), QStringLiteral("zjl'pw")},
                           QDate::currentDate());
        conn.commit();
    }
    void TearDown() override
    {
        BasedataTest::TearDown();
        receivables.reset();
    }
    // Signs in as LoginRules does for the login dialog; false when the password is wrong.
    bool signIn(const QString &name, const QString &password)
    {
        LoginRules login(db.pool(), db.params());
        // Checks the password first and returns false on a mismatch. Only a match records the
        // success with the company name, today's date and the operator's permission string. The
        // clerk's rights are read from the quanxian parameter after this call.
        if (!login.checkPassword(name, password))
            return false;
        login.recordSuccess(name, QStringLiteral("华东机械有限公司"), QDate::currentDate(), login.permissionString(name));
        return true;
    }
    static void accept(QWidget *dialog)
    {
        // Presses the dialog's Ok button. A failed ASSERT here returns only from this helper, not
        // from the test.
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // Opens an editor from its list's 增加 and runs the entry script in it.
    void addThrough(const char *listAction, const std::function<void(QWidget *)> &script)
    {
        // The action name picks the list. The script runs inside the modal editor that Add opens,
        // and Escape then closes it, so one script can save several records in one session.
        auto *list = qobject_cast<TbasebiaoForm *>(openFromNavigation(QString::fromLatin1(listAction)));
        ASSERT_TRUE(list) << listAction;
        WhenModalShows([&](QWidget *dialog) {
            script(dialog);
            key(Qt::Key_Escape);
        });
        OperatorPresses(list->aAdd);
    }
    static void typeFields(TfFieldEditor *editor, const QList<QPair<const char *, QString>> &fields)
    {
        // Each pair is a column name and its text. F2 saves afterwards, so each call enters one
        // record.
        for (const auto &[column, text] : fields)
            OperatorTypesInto(editor->field(QString::fromUtf8(column)), text);
        key(Qt::Key_F2);
    }

    std::unique_ptr<recpay::TfdMainForm> receivables;
    TnavPluninContainer container;
};

} // namespace

TEST_F(EmptyCompanyTest, AnAdministratorSetsUpTheCompanyAndAClerkWorksWithWhatWasGranted)
{
    ASSERT_FALSE(signIn(QStringLiteral("管理组"), QString()));  // a group is no operator
    ASSERT_TRUE(signIn(QStringLiteral("张经理"), QStringLiteral("zjl'pw")));

    // A group and a clerk with every right of the receivables page.
    auto *operators = qobject_cast<TfCZYBiao *>(openFromNavigation(QStringLiteral("sUser")));
    ASSERT_TRUE(operators);
    WhenModalShows([&](QWidget *dialog) {
        OperatorTypesInto(qobject_cast<TfAddCZY *>(dialog)->edtName, QStringLiteral("财务组"));
        accept(dialog);
    });
    OperatorPresses(operators->aAddGroup);
    WhenModalShows([&](QWidget *dialog) {
        auto *add = qobject_cast<TfAddCZY *>(dialog);
        OperatorTypesInto(add->edtName, QStringLiteral("小李"));
        OperatorTypesInto(add->edtPassword, QStringLiteral("first-pw"));
        OperatorTypesInto(add->edtConfirm, QStringLiteral("first-pw"));
        accept(dialog);
    });
    OperatorPresses(operators->aAddUser);
    // Adding the user makes it the current operator, so the rights saved below go to 小李.
    ASSERT_EQ(operators->current(), QStringLiteral("小李"));
    QWidget *receivablesPage = nullptr;
    // Finds the receivables page by its tab title and makes it current. The events processed next
    // lay out its checkboxes before they are clicked.
    for (int i = 0; i < operators->palRights->count(); ++i)
        if (operators->palRights->tabText(i) == QStringLiteral("应收应付")) {
            operators->palRights->setCurrentIndex(i);
            receivablesPage = operators->palRights->widget(i);
        }
    ASSERT_TRUE(receivablesPage);
    QApplication::processEvents();
    QList<int> granted;
    // Every permission box on that page is clicked once, and its function number is recorded for
    // the check after the clerk signs in.
    for (TPermissionCheckBox *box : receivablesPage->findChildren<TPermissionCheckBox *>()) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        granted << box->functionNumber();
    }
    // Saving the rights and setting the password produce the two confirmation infos expected
    // further down.
    OperatorPresses(operators->aSaveRights);
    WhenModalShows([&](QWidget *dialog) {
        auto *password = qobject_cast<TfSetPassword *>(dialog);
        OperatorTypesInto(password->edtNew, QStringLiteral("xl2026"));
        OperatorTypesInto(password->edtConfirm, QStringLiteral("xl2026"));
        accept(dialog);
    });
    OperatorPresses(operators->aPassword);

    // Master data: a warehouse, a customer, a supplier, materials and a two-level BOM.
    addThrough("bCKBiao", [&](QWidget *d) { typeFields(qobject_cast<TfAddCK *>(d), {{"仓库名称", QStringLiteral("成品仓")}}); });
    addThrough("bKHList", [&](QWidget *d) {
        // The apostrophe in the name has to survive entry and storage. The receipt later uses the
        // same name, and 制单 is checked against it.
        typeFields(qobject_cast<TfAddKH *>(d), {{"客户名", QStringLiteral("华南'五金")}, {"客户代码", QStringLiteral("K01")},
                                                {"币种", QStringLiteral("人民币")}});
    });
    addThrough("bGYSList", [&](QWidget *d) {
        typeFields(qobject_cast<TfAddGYS *>(d), {{"供应商名", QStringLiteral("精工电镀")}, {"供应商代码", QStringLiteral("G01")}});
    });
    // Three materials in one editor session. S-100's 主供应商 names the supplier entered just above.
    addThrough("bWLList", [&](QWidget *d) {
        auto *editor = qobject_cast<TfAddSP *>(d);
        typeFields(editor, {{"物料编号", QStringLiteral("P-100")}, {"品名规格", QStringLiteral("门铰链")},
                            {"类型", QStringLiteral("成品")}, {"默认仓库", QStringLiteral("成品仓")}});
        typeFields(editor, {{"物料编号", QStringLiteral("S-100")}, {"品名规格", QStringLiteral("电镀页片")},
                            {"类型", QStringLiteral("半成品")}, {"主供应商", QStringLiteral("精工电镀")}});
        typeFields(editor, {{"物料编号", QStringLiteral("A-100")}, {"品名规格", QStringLiteral("不锈钢带")},
                            {"类型", QStringLiteral("原材料")}});
    });
    addThrough("aBomD", [&](QWidget *d) {
        auto *editor = qobject_cast<TfAddBOM *>(d);
        // Two one-line BOMs form the structure P-100 → S-100 → A-100. They use the same header and
        // grid steps as enterBom in the BOM tests.
        for (const auto &[number, product, component, usage] :
             QList<std::tuple<QString, QString, QString, QString>>{
                 {QStringLiteral("BOM-S"), QStringLiteral("S-100"), QStringLiteral("A-100"), QStringLiteral("0.5")},
                 {QStringLiteral("BOM-P"), QStringLiteral("P-100"), QStringLiteral("S-100"), QStringLiteral("2")}}) {
            OperatorTypesInto(editor->field(QStringLiteral("编号")), number);
            OperatorTypesInto(editor->field(QStringLiteral("产品编号")), product);
            OperatorTypesInCell(editor->Grid1, 0, TfAddBOM::ColCode, component);
            OperatorTypesInCell(editor->Grid1, 0, TfAddBOM::ColUsage, usage);
            QWidget *version = editor->field(QStringLiteral("版本号"));
            // Clicking into the version field leaves the grid's cell editor before F2 saves.
            QTest::mouseClick(version, Qt::LeftButton, Qt::NoModifier, QPoint(5, version->height() / 2));
            key(Qt::Key_F2);
        }
    });
    // The receipt needs a cash account (the receivables module's own master data).
    auto *accounts = qobject_cast<recpay::TfJSBiao *>(OpenFormByName(QStringLiteral("TfJSBiao")));
    ASSERT_TRUE(accounts);
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<recpay::TfAddYH *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->edtName, QStringLiteral("现金"));
        OperatorTypesInto(editor->cbType, QStringLiteral("现"));
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(accounts->aAdd);
    // No entry above was refused. The only infos are the confirmations for the rights and the
    // password.
    EXPECT_TRUE(dialogs.infos == (QStringList{QStringLiteral("权限已保存"), QStringLiteral("密码已设置")}))
        << dialogs.infos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT 物料编号 || ':' || 类型 FROM SPMCB ORDER BY 物料编号")),
              (QStringList{QStringLiteral("A-100:原材料"), QStringLiteral("P-100:成品"), QStringLiteral("S-100:半成品")}));
    // One line each from BOM-S and BOM-P.
    EXPECT_EQ(count(QStringLiteral("BOMDB_ITEM")), 2);
    // All MDI windows are closed before the clerk signs in.
    area.closeAllSubWindows();
    QApplication::processEvents();

    // The clerk signs in: the receivables functions, nothing of the basic data.
    dialogs.infos.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(signIn(QStringLiteral("小李"), QStringLiteral("xl2026")));
    const QString rights = db.params().value(QStringLiteral("quanxian"));
    // Fresh main forms for the clerk, with the signed-in permission string applied to their action
    // lists.
    recpay::TfdMainForm clerkReceivables;
    basedata::TfdMainForm clerkBasedata;
    ApplyPermissions(clerkReceivables.actionList(), rights);
    ApplyPermissions(clerkBasedata.actionList(), rights);
    // Nothing of the basic-data module was granted, so every one of its actions must be disabled.
    for (QAction *a : clerkBasedata.actionList())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : clerkReceivables.actionList()) {
        // Actions without a positive function number are not tied to a permission box and are
        // skipped.
        const int function = ObjectTag(a);
        // Qt keeps the hidden notes actions disabled of its own, granted or not.
        if (function > 0 && a->isVisible()) {
            // An action is enabled exactly when its number was among the boxes clicked on the
            // receivables page.
            EXPECT_EQ(a->isEnabled(), granted.contains(function)) << a->objectName().toStdString();
        }
    }

    // A receipt from the new customer into the new cash account, kept as a prepayment.
    auto *receipt = qobject_cast<recpay::TfdXSKD *>(OpenBillFormByName(QStringLiteral("TfdXSKD"), QString()));
    ASSERT_TRUE(receipt);
    QApplication::processEvents();
    OperatorTypesInto(receipt->cKH, QStringLiteral("华南'五金"));
    QTest::mouseClick(receipt->chkYSK, Qt::LeftButton, Qt::NoModifier, QPoint(5, receipt->chkYSK->height() / 2));
    OperatorTypesInto(receipt->edtXJ, QStringLiteral("300"));
    OperatorTypesInto(receipt->cbxXJZH, QStringLiteral("现金"));
    OperatorPresses(receipt->aChongZhang);
    OperatorTypesInto(receipt->cbxMakeCS, QStringLiteral("转预收"));
    OperatorPresses(receipt->aSave);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    // The receipt carries the new customer and the signed-in clerk as its maker.
    EXPECT_EQ(column(QStringLiteral("SELECT 客户 || '/' || 制单 FROM XSSKB")), QStringList{QStringLiteral("华南'五金/小李")});
    // Compares parsed amounts rather than the stored text. The 300 kept as a prepayment lands in
    // the customer's 预收款.
    EXPECT_EQ(Money::parse(scalar(QStringLiteral("SELECT 预收款 FROM XSKHB WHERE 客户名=?"), {QStringLiteral("华南'五金")})),
              Money::parse(QStringLiteral("300")));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT 收款单号 FROM XSSKB")).startsWith(QStringLiteral("SK")));
}
