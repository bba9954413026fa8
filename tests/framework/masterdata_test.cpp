/*
 * Drives the master-data list and editor forms end to end against the TESTZL table, using
 * simulated operator input. TfAddTestZL is an editor bound to three columns, and it logs in calls
 * which framework hooks fire. TfTestZLBiao is the list form that opens that editor for add and
 * edit. Each test arms WhenModalShows before pressing the action that opens the modal editor,
 * because the script has to run inside the dialog's own event loop. Afterwards the test checks the
 * table, the grid, the broadcasts and the messages collected by the fake dialog service.
 */
#include "basebiaobaseclass.h"
#include "basedatabaseclass.h"
#include "broadcasthub.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "formopening.h"
#include "masterdatafixture.h"
#include "masterdatanotice.h"
#include "permissions.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// A master-data editor as the modules derive them: a code (the key), a name and an amount.
class TfAddTestZL : public TbasedataForm {
    Q_OBJECT
public:
    explicit TfAddTestZL(QWidget *parent = nullptr) : TbasedataForm(parent)
    {
        setObjectName(QStringLiteral("fAddTestZL"));
        setWindowTitle(QStringLiteral("基本资料--测试"));
        FILEINFO->TableName = QStringLiteral("TESTZL");
        FILEINFO->KeyFieldName = QStringLiteral("代码");
        // The ModifyingAKey test expects exactly one masterDataChanged broadcast carrying this
        // value, 9, after a save.
        changeKind = 9;
        auto *form = new QFormLayout(body());
        Code = field(form, QStringLiteral("代码"));
        Name = field(form, QStringLiteral("名称"));
        Amount = field(form, QStringLiteral("金额"));
        // With Numeric set, the first test expects the typed "1,234.5" to be stored as the number
        // 1234.5.
        Amount->Numeric = true;
    }
    TCDBEdit *Code;
    TCDBEdit *Name;
    TCDBEdit *Amount;
    // Hook names in the order the framework called them; tests compare the whole list, so each
    // override appends exactly one entry per call.
    QStringList calls;
    // Returned from AfterSave; the Refusals test sets it false and then finds neither the row nor
    // the TESTSIDE insert written.
    bool afterSaveResult = true;
    // Static so a test can set it before the framework constructs the editor; SetUp resets it,
    // because otherwise it would carry over into later tests.
    static inline bool showNavigation = false;

    void AfterCreate() override
    {
        calls << QStringLiteral("AfterCreate");
        // The navigation bar and the save-as button are shown only when a test asks for them, so
        // other tests see the editor without them.
        if (showNavigation) {
            tblBaseBar->setVisible(true);
            btnSaveAs->setVisible(true);
        }
    }
    void MasterDataChanged(int kind) override { calls << QStringLiteral("MasterDataChanged:%1").arg(kind); }
    bool AfterSave() override
    {
        calls << QStringLiteral("AfterSave");
        // A side effect inside the save transaction: rolled back together with the row.
        pool().ExecuteStatement(QStringLiteral("INSERT INTO TESTSIDE(代码) VALUES(?)"), {ShownKey()});
        return afterSaveResult;
    }
    void RecordSaved() override { calls << QStringLiteral("RecordSaved"); }

private:
    // Names the edit after its column, so focus checks can compare objectName with a column (the
    // first test expects focus back on 代码), and adds a labelled row to the form.
    TCDBEdit *field(QFormLayout *form, const QString &column)
    {
        auto *edit = new TCDBEdit(body());
        edit->setObjectName(column);
        edit->FieldName = column;
        form->addRow(column, edit);
        return edit;
    }
};

class TfTestZLBiao : public TbasebiaoForm {
    Q_OBJECT
public:
    explicit TfTestZLBiao(QWidget *parent = nullptr) : TbasebiaoForm(parent)
    {
        setObjectName(QStringLiteral("fTestZLBiao"));
        FILEINFO->TableName = QStringLiteral("TESTZL");
        FILEINFO->KeyFieldName = QStringLiteral("代码");
        // Column 0 of the grid holds the key, which the tests' columnTexts(..., 0) calls rely on
        // to find lines by key.
        Grid1->SetSQLDATA(QStringLiteral("代码,名称,金额"));
        // Add and edit open TfAddTestZL, the dialog the tests' WhenModalShows scripts cast to.
        setEditorClass<TfAddTestZL>();
        // The rights test changes the permission character at position kFunction - 1 to switch
        // this list's actions.
        setFunctionNumber(kFunction);
    }
    static constexpr int kFunction = 300;
};

class MasterDataFormTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // The key is a NOT NULL text primary key; the amount is NUMERIC, so the first test can
        // read it back as a double.
        db.exec(QStringLiteral("CREATE TABLE TESTZL (代码 TEXT NOT NULL PRIMARY KEY, 名称 TEXT, 金额 NUMERIC)"));
        // Receives the editor's AfterSave side effect; its row count shows whether that insert was
        // rolled back.
        db.exec(QStringLiteral("CREATE TABLE TESTSIDE (代码 TEXT)"));
        // Both classes are registered: the list is opened by class name, and several tests look
        // the editor up by name.
        registry.RegisterFormClass<TfTestZLBiao>();
        registry.RegisterFormClass<TfAddTestZL>();
        TfAddTestZL::showNavigation = false;
    }

    TfTestZLBiao *openList()
    {
        auto *list = qobject_cast<TfTestZLBiao *>(OpenFormByName(QStringLiteral("TfTestZLBiao")));
        // Lets the list finish showing and loading before tests read its grid.
        QApplication::processEvents();
        return list;
    }
    void store(const QString &code, const QString &name, const QVariant &amount = {})
    {
        // Writes directly, bypassing the forms, so a test starts with known rows; the default
        // amount is a null QVariant and is stored as NULL.
        db.exec(QStringLiteral("INSERT INTO TESTZL VALUES(?,?,?)"), {code, name, amount});
    }
    // Types a row into the editor: code (where the focus starts), Enter, name, Enter, amount.
    static void typeRow(const QString &code, const QString &name, const QString &amount)
    {
        OperatorTypes(code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        OperatorTypes(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        OperatorTypes(amount);
    }
    // Processes events after the key, so the editor's reaction (a save on F2, closing on Escape)
    // is finished before the script goes on.
    static void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); QApplication::processEvents(); }
};

} // namespace

// F2 saves and keeps the editor open for the next row, with the fields cleared and focus back on
// the key. The log therefore shows AfterSave then RecordSaved once per row. The apostrophes in 张'三
// and O'Brien check that values reach SQL as data, and the empty amount of the second row becomes
// the single NULL.
TEST_F(MasterDataFormTest, TwoRowsAddedInOneOpeningOfTheEditorAndTheListShowsBoth)
{
    TfTestZLBiao *list = openList();
    ASSERT_TRUE(list);
    QStringList editorCalls;
    QString focusAfterFirst;
    // Armed before aAdd is pressed because the editor runs modally: OperatorPresses returns only
    // after Escape closes it.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        ASSERT_EQ(QApplication::focusWidget(), editor->Code);
        typeRow(QStringLiteral("A01"), QStringLiteral("张'三"), QStringLiteral("1,234.5"));
        pressKey(Qt::Key_F2);
        // Recorded now and compared after the dialog has closed.
        focusAfterFirst = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        EXPECT_TRUE(editor->Code->text().isEmpty());
        EXPECT_TRUE(editor->Name->text().isEmpty());
        typeRow(QStringLiteral("O'Brien"), QStringLiteral("乙"), QString());
        pressKey(Qt::Key_F2);
        // Copied while the editor still exists, so the hook order can be checked after the dialog
        // closes.
        editorCalls = editor->calls;
        pressKey(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_EQ(focusAfterFirst, QStringLiteral("代码"));
    EXPECT_EQ(editorCalls, (QStringList{QStringLiteral("AfterCreate"), QStringLiteral("AfterSave"),
                                        QStringLiteral("RecordSaved"), QStringLiteral("AfterSave"),
                                        QStringLiteral("RecordSaved")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 FROM TESTZL WHERE 代码='A01'")), QStringLiteral("张'三"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 金额 FROM TESTZL WHERE 代码='A01'")).toDouble(), 1234.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 FROM TESTZL WHERE 代码=?"), {QStringLiteral("O'Brien")}),
              QStringLiteral("乙"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TESTZL WHERE 金额 IS NULL")), QStringLiteral("1"));
    // Two lines in the grid show that the list reloaded after the editor closed.
    EXPECT_EQ(columnTexts(list->Grid1, 0).size(), 2);
    EXPECT_TRUE(columnTexts(list->Grid1, 0).contains(QStringLiteral("O'Brien")));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

// Editing the O'Brien line and changing its key to C'03 must update that same row rather than add
// one. The row count stays 2, and exactly one broadcast of kind 9 is heard.
TEST_F(MasterDataFormTest, ModifyingAKeyQuoteIncludedUpdatesTheSameRowAndAnnouncesTheChange)
{
    store(QStringLiteral("O'Brien"), QStringLiteral("旧"));
    store(QStringLiteral("B02"), QStringLiteral("乙"));
    TfTestZLBiao *list = openList();
    // columnTexts is 0-based while grid lines start at 1, hence the + 1; a missing key gives -1 +
    // 1 = 0, which the next assertion rejects.
    const int line = columnTexts(list->Grid1, 0).indexOf(QStringLiteral("O'Brien")) + 1;
    ASSERT_GT(line, 0);
    QList<QString> heard;
    // The connection lives only as long as this local object, so it ends with the test.
    QObject listener;
    QObject::connect(&BroadcastHub::instance(), &BroadcastHub::masterDataChanged, &listener,
                     [&](const auto &kind) { heard << QVariant(kind).toString(); });
    QString shownName;
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        // Read before typing, to show that the editor loaded the row chosen in the list.
        shownName = editor->Name->text();
        OperatorTypesInto(editor->Code, QStringLiteral("C'03"));
        OperatorTypesInto(editor->Name, QStringLiteral("新"));
        pressKey(Qt::Key_F2);
    });
    OperatorClicksLine(list->Grid1, line);
    OperatorPresses(list->aEdit);
    EXPECT_EQ(shownName, QStringLiteral("旧"));
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 FROM TESTZL WHERE 代码=?"), {QStringLiteral("C'03")}),
              QStringLiteral("新"));
    EXPECT_EQ(heard, QList<QString>{QStringLiteral("9")});
    EXPECT_TRUE(columnTexts(list->Grid1, 0).contains(QStringLiteral("C'03")));
}

// Three saves are refused in turn without closing the editor. The first has no key, the second a
// key matching A01 once the surrounding blanks are dropped, and the third an AfterSave that
// returns false. Only the first two produce info messages. The empty TESTSIDE shows that the third
// save's side insert was rolled back with its row.
TEST_F(MasterDataFormTest, RefusalsKeepTheDialogOpenAndWriteNothing)
{
    store(QStringLiteral("A01"), QStringLiteral("甲"));
    store(QStringLiteral("B02"), QStringLiteral("乙"));
    TfTestZLBiao *list = openList();
    bool stillOpen = false;
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        // Missing key.
        OperatorTypesInto(editor->Name, QStringLiteral("无码"));
        pressKey(Qt::Key_F2);
        // Duplicate key, typed with blanks around it.
        OperatorTypesInto(editor->Code, QStringLiteral(" A01 "));
        pressKey(Qt::Key_F2);
        // A side effect that fails rolls the row back too.
        editor->afterSaveResult = false;
        OperatorTypesInto(editor->Code, QStringLiteral("C03"));
        pressKey(Qt::Key_F2);
        stillOpen = editor->isVisible();
        // The typed key survives the refused save, so the operator can correct it and try again.
        EXPECT_EQ(editor->Code->text(), QStringLiteral("C03"));
        pressKey(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("数据不完整,代码 没有录入"),
                                          QStringLiteral("在系统中已存在代码 为 A01的记录,不允许重复")}));
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 2);
    EXPECT_EQ(count(QStringLiteral("TESTSIDE")), 0);
}

// EditMasterRecord opens the editor directly on B02, with no list involved; changing its key to
// the existing A01 is refused, the call returns false and B02 keeps its name.
TEST_F(MasterDataFormTest, ChangingAKeyToAnExistingOneIsRefused)
{
    store(QStringLiteral("A01"), QStringLiteral("甲"));
    store(QStringLiteral("B02"), QStringLiteral("乙"));
    bool result = true;
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->Code, QStringLiteral("A01"));
        pressKey(Qt::Key_F2);
        pressKey(Qt::Key_Escape);
    });
    // The empty last argument means no initial values (see InitialValuesPresetANewRow).
    result = EditMasterRecord(*registry.FindFormClass(QStringLiteral("TfAddTestZL")), QStringLiteral("B02"), {});
    EXPECT_FALSE(result);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("在系统中已存在代码 为 A01的记录,不允许重复")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 FROM TESTZL WHERE 代码='B02'")), QStringLiteral("乙"));
}

// Setting FILEINFO->Tag to 1 lifts the missing-key refusal that the Refusals test sees, so a row
// whose key is empty is stored.
TEST_F(MasterDataFormTest, EmptyKeyIsSavedWhenTheTableDescriptionAllowsIt)
{
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        // Set on the shown editor's own FILEINFO, before the save is attempted.
        editor->FILEINFO->Tag = 1;
        OperatorTypesInto(editor->Name, QStringLiteral("无码"));
        pressKey(Qt::Key_F2);
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(EditMasterRecord(*registry.FindFormClass(QStringLiteral("TfAddTestZL")), {}, {}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 代码 FROM TESTZL WHERE 名称='无码'")), QString());
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 1);
}

// An empty key opens the editor on a new row. The initial values are passed as one column=value
// pair per line and shown before the operator types. The apostrophe in the preset name reaches the
// database unchanged.
TEST_F(MasterDataFormTest, InitialValuesPresetANewRow)
{
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->Name->text(), QStringLiteral("预设'名"));
        // Focus starts on the key edit, as the first test asserts, so typing without clicking
        // fills the key.
        OperatorTypes(QStringLiteral("P1"));
        pressKey(Qt::Key_F2);
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(EditMasterRecord(*registry.FindFormClass(QStringLiteral("TfAddTestZL")), {},
                                 QStringLiteral("名称=预设'名\n金额=5")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 || '/' || 金额 FROM TESTZL WHERE 代码='P1'")),
              QStringLiteral("预设'名/5"));
}

// Save-as stores a copy of the shown A01 row under the typed key and leaves A01 unchanged. The
// editor then moves to the copy, with keyList holding A'02, A01, B02. aNext walks A01 then B02.
// One more step gives a new row with only the key cleared (the name 乙 stays, keyValue empty), and
// aLast returns to B02.
TEST_F(MasterDataFormTest, SaveAsInsertsACopyUnderTheNewKeyAndNavigationWalksTheKeys)
{
    // Set before EditMasterRecord builds the editor, so AfterCreate shows the bar and the save-as
    // button.
    TfAddTestZL::showNavigation = true;
    store(QStringLiteral("A01"), QStringLiteral("甲"), 10);
    store(QStringLiteral("B02"), QStringLiteral("乙"), 20);
    QStringList shown;
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddTestZL *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->Code, QStringLiteral("A'02"));
        QTest::mouseClick(editor->btnSaveAs, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(editor->keyValue, QStringLiteral("A'02"));
        EXPECT_EQ(editor->keyList, (QStringList{QStringLiteral("A'02"), QStringLiteral("A01"), QStringLiteral("B02")}));
        OperatorPresses(editor->aNext);
        shown << editor->Code->text() + QLatin1Char('/') + editor->Name->text();
        OperatorPresses(editor->aNext);
        shown << editor->Code->text() + QLatin1Char('/') + editor->Name->text();
        OperatorPresses(editor->aNext);  // past the last key: a new row, only the key cleared
        shown << editor->Code->text() + QLatin1Char('/') + editor->Name->text() + QLatin1Char('/')
                     + editor->keyValue;
        OperatorPresses(editor->aLast);
        shown << editor->Code->text();
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(EditMasterRecord(*registry.FindFormClass(QStringLiteral("TfAddTestZL")), QStringLiteral("A01"), {}));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("A01/甲"), QStringLiteral("B02/乙"), QStringLiteral("/乙/"),
                                  QStringLiteral("B02")}));
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 || '/' || 金额 FROM TESTZL WHERE 代码=?"), {QStringLiteral("A'02")}),
              QStringLiteral("甲/10"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 名称 FROM TESTZL WHERE 代码='A01'")), QStringLiteral("甲"));
}

// The first delete is answered No and both rows stay. The second, started by the Delete key on the
// grid, is answered Yes and removes the row whose key holds an apostrophe. Both paths ask the same
// question.
TEST_F(MasterDataFormTest, DeleteAsksFirstAndNoKeepsTheRow)
{
    store(QStringLiteral("张'三"), QStringLiteral("甲"));
    store(QStringLiteral("B02"), QStringLiteral("乙"));
    TfTestZLBiao *list = openList();
    const int line = columnTexts(list->Grid1, 0).indexOf(QStringLiteral("张'三")) + 1;
    ASSERT_GT(line, 0);
    OperatorClicksLine(list->Grid1, line);
    // Answers are queued before the action, because the question is asked while the delete is
    // being handled.
    dialogs.answers.enqueue(DialogService::No);
    OperatorPresses(list->aDelete);
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 2);
    dialogs.answers.enqueue(DialogService::Yes);
    OperatorClicksLine(list->Grid1, line);
    QTest::keyClick(list->Grid1, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.questions, (QStringList{QStringLiteral("真的要删除吗?"), QStringLiteral("真的要删除吗?")}));
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 1);
    EXPECT_EQ(columnTexts(list->Grid1, 0), QStringList{QStringLiteral("B02")});
}

// A trigger refuses to delete LOCKED, written in the dialect of the database in use. The failed
// delete must give a single plain message carrying the database's error text and no info message.
// The list must then reload, showing the row stored after it opened.
TEST_F(MasterDataFormTest, AFailingDeleteShowsOneMessageKeepsTheRowAndRefreshes)
{
    store(QStringLiteral("LOCKED"), QStringLiteral("在用"));
    if (TestDatabase::onPostgres()) {
        db.exec(QStringLiteral("CREATE FUNCTION TESTZL_KEEP() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'still in use'; END $$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER TESTZL_KEEP BEFORE DELETE ON TESTZL FOR EACH ROW "
                               "WHEN (OLD.代码='LOCKED') EXECUTE FUNCTION TESTZL_KEEP()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER TESTZL_KEEP BEFORE DELETE ON TESTZL WHEN OLD.代码='LOCKED' "
                               "BEGIN SELECT RAISE(ABORT, 'still in use'); END"));
    }
    TfTestZLBiao *list = openList();
    // Someone else adds a row meanwhile; the refresh after the failed delete shows it.
    store(QStringLiteral("NEW"), QStringLiteral("新"));
    OperatorClicksLine(list->Grid1, 1);
    dialogs.answers.enqueue(DialogService::Yes);
    OperatorPresses(list->aDelete);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("真的要删除吗?")});
    EXPECT_TRUE(dialogs.infos.isEmpty());
    ASSERT_EQ(dialogs.plain.size(), 1);
    EXPECT_TRUE(dialogs.plain.value(0).startsWith(QStringLiteral("执行失败,代码:"))) << dialogs.plain.value(0).toStdString();
    EXPECT_TRUE(dialogs.plain.value(0).contains(QStringLiteral("still in use")));
    EXPECT_EQ(count(QStringLiteral("TESTZL")), 2);
    EXPECT_EQ(columnTexts(list->Grid1, 0).size(), 2);
}

// Only the character at kFunction - 1 changes. The list is built after the parameter is set, so
// its actions reflect that character.
TEST_F(MasterDataFormTest, RightsOfTheListFunctionEnableAddModifyAndDelete)
{
    QString permissions = Permissions::AdministratorString();
    permissions[TfTestZLBiao::kFunction - 1] = QChar(0b1010);  // modify and browse
    db.params().setValue(QStringLiteral("quanxian"), permissions);
    // Constructed directly rather than opened, since only the action states are checked.
    TfTestZLBiao list;
    EXPECT_FALSE(list.aAdd->isEnabled());
    EXPECT_TRUE(list.aEdit->isEnabled());
    EXPECT_FALSE(list.aDelete->isEnabled());
}

// A merely constructed editor, never shown, still hears the broadcast; its hook records kind 4.
TEST_F(MasterDataFormTest, EditorsHearTheMasterDataBroadcast)
{
    TfAddTestZL editor;
    PostMasterDataChanged(4);
    EXPECT_EQ(editor.calls, QStringList{QStringLiteral("MasterDataChanged:4")});
}

TEST_F(MasterDataFormTest, PrintWithoutATemplateSaysSo)
{
    TfAddTestZL editor;
    // The button is made visible and the editor shown so the click reaches it; without a print
    // template a single plain message is expected.
    editor.btnPrint->setVisible(true);
    editor.show();
    QTest::mouseClick(editor.btnPrint, Qt::LeftButton);
    EXPECT_EQ(dialogs.plain, QStringList{QStringLiteral("不存在打印格式文件,请在打印格式中创建它")});
}

// EditMasterRecord still creates the widget but returns false when the class yields no master-data
// editor.
TEST_F(MasterDataFormTest, AClassThatIsNoEditorIsNotShown)
{
    bool created = false;
    FormClass plain{QStringLiteral("TfPlain"), [&](QWidget *parent) -> QWidget * {
                        created = true;
                        return new QWidget(parent);
                    }};
    EXPECT_FALSE(EditMasterRecord(plain, QStringLiteral("x"), {}));
    EXPECT_TRUE(created);
}

#include "masterdata_test.moc"
