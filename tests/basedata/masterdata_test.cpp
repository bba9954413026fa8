/*
 * Tests the basic-data master-data forms from end to end. This covers form registration and
 * function numbering across modules, and keyboard entry of customers and materials with their
 * field checks. It also covers refusing to delete or rename records that are still referenced, and
 * bulk import from xlsx and csv. MasterDataEntryTest adds a typed list opener and a 1-based line
 * lookup on a list grid. Each test drives a list form and answers its modal editor or dialog with
 * a script set before the triggering action. It then checks dialogs.infos and the tables directly.
 */
#include "basedatafixture.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "functiontag.h"
#include "importbasedata.h"
#include "basedatamainform.h"
#include "masterdataforms.h"
#include "navigationbar.h"
#include "sheetfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "outsrcmainform.h"
#include "recpaymainform.h"

using namespace basedata;

namespace {

class MasterDataEntryTest : public BasedataTest {
protected:
    // Opens a list through its navigation action and casts it to the wanted type. The EXPECT
    // records a wrong type, and callers ASSERT on the null result.
    template <class List>
    List *openList(const char *action)
    {
        auto *list = qobject_cast<List *>(openFromNavigation(QString::fromLatin1(action)));
        EXPECT_TRUE(list);
        return list;
    }
    // Lines are 1-based, so a key missing from column 0 gives 0, which callers reject with
    // ASSERT_GT.
    static int lineOf(TCDGrid *grid, const QString &key) { return columnTexts(grid, 0).indexOf(key) + 1; }
};

// Collects the function numbers tagged on a form's actions, leaving out actions whose tag is zero
// or negative.
QSet<int> FunctionNumbers(const TfdBasePluninForm &form)
{
    QSet<int> out;
    for (QAction *a : form.actionList())
        if (ObjectTag(a) > 0)
            out << ObjectTag(a);
    return out;
}

} // namespace

TEST_F(MasterDataEntryTest, TheFormsOtherModulesOpenByNameAreRegisteredAndTheModuleComesFirst)
{
    // Other modules open these forms by class name, so each must be found in the registry.
    for (const char *name : {"TfKHBiao", "TfGYSBiao", "TfAddGYS", "TfAddSP", "TfAddCK"})
        EXPECT_TRUE(registry.FindFormClass(QString::fromLatin1(name))) << name;

    outsrc::TfdMainForm outsourcing;
    recpay::TfdMainForm receivables;
    // Module order follows the tag on each main form's first group: basic data first, then
    // outsourcing, then receivables.
    EXPECT_LT(ObjectTag(mainForm->rzGroup1()), ObjectTag(outsourcing.rzGroup1()));
    EXPECT_LT(ObjectTag(outsourcing.rzGroup1()), ObjectTag(receivables.rzGroup1()));
    // Every top-level menu of this module is tagged below the outsourcing module's order number,
    // so none of them sorts after that module.
    for (QAction *menu : mainForm->mainMenu()->actions())
        EXPECT_LT(ObjectTag(menu), outsrc::TfdMainForm::kOrderNumber) << menu->text().toStdString();

    // Only the supplier list shares its number, with the outsourcing module's action that opens it.
    const QSet<int> mine = FunctionNumbers(*mainForm);
    // Intersecting this module's numbers with the union of the other two modules' numbers leaves
    // only the supplier list's function.
    EXPECT_EQ(mine & (FunctionNumbers(outsourcing) | FunctionNumbers(receivables)), QSet<int>{TfGYSBiao::kFunction});
    EXPECT_EQ(ObjectTag(outsourcing.action(QStringLiteral("bGYSList"))), TfGYSBiao::kFunction);
    // Every function of the module can be granted on its permission page.
    QSet<int> granted;
    for (TPermissionCheckBox *box : mainForm->palQX()->findChildren<TPermissionCheckBox *>())
        granted << box->functionNumber();
    // The permission page offers exactly the module's function numbers, no more and no fewer.
    EXPECT_EQ(granted, mine);

    // The outsourcing module's "供应商资料设定" now opens the supplier list.
    outsourcing.action(QStringLiteral("bGYSList"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(area.activeSubWindow());
    EXPECT_TRUE(qobject_cast<TfGYSBiao *>(area.activeSubWindow()->widget()));
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char('|')).toStdString();
}

TEST_F(MasterDataEntryTest, CustomersAreEnteredByKeyboardWithUniqueCodesWhenGiven)
{
    auto *list = openList<TfKHBiao>("bKHList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("客户资料表"));
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddKH *>(dialog);
        ASSERT_TRUE(editor);
        // The editor opens with focus on the name field, so typing and Enter walk through name,
        // code and region in turn.
        ASSERT_EQ(QApplication::focusWidget(), editor->field(QStringLiteral("客户名")));
        // Name, code, region, each followed by Enter, as an operator fills the form.
        for (const QString &text : {QStringLiteral("O'Brien 五金"), QStringLiteral("C01"), QStringLiteral("华南")}) {
            OperatorTypes(text);
            key(Qt::Key_Return);
        }
        OperatorTypesInto(editor->field(QStringLiteral("月结日期")), QStringLiteral("25"));
        key(Qt::Key_F2);
        // The next one repeats the code: refused, nothing saved; without a code it saves.
        OperatorTypesInto(editor->field(QStringLiteral("客户名")), QStringLiteral("华南贸易"));
        OperatorTypesInto(editor->field(QStringLiteral("客户代码")), QStringLiteral("C01"));
        key(Qt::Key_F2);
        OperatorTypesInto(editor->field(QStringLiteral("客户代码")), QString());
        key(Qt::Key_F2);
        // A month-end day that is no whole number is refused.
        OperatorTypesInto(editor->field(QStringLiteral("客户名")), QStringLiteral("第三家"));
        // 2.5 is refused by the whole-number rule for 月结日期. Clearing the field then saves 第三家 with
        // no day.
        OperatorTypesInto(editor->field(QStringLiteral("月结日期")), QStringLiteral("2.5"));
        key(Qt::Key_F2);
        OperatorTypesInto(editor->field(QStringLiteral("月结日期")), QString());
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("客户代码 C01 已被使用,不允许重复"),
                                          QStringLiteral("月结日期必须是整数")}));
    // COALESCE shows a missing code as "-" and a missing region or day as empty. So "华南贸易/-//"
    // means no code, no region and no day.
    EXPECT_EQ(column(QStringLiteral("SELECT 客户名 || '/' || COALESCE(客户代码,'-') || '/' || COALESCE(区域,'') || '/' "
                                    "|| COALESCE(CAST(月结日期 AS TEXT),'') FROM XSKHB ORDER BY 客户名")),
              (QStringList{QStringLiteral("O'Brien 五金/C01/华南/25"), QStringLiteral("华南贸易/-//"),
                           QStringLiteral("第三家/-//")}));
    // Three customers were saved, and the two refused attempts left no row.
    EXPECT_EQ(columnTexts(list->Grid1, 0).size(), 3);
}

// Each field of the material editor refuses what its column cannot hold; a phantom part is a type
// like the others.
TEST_F(MasterDataEntryTest, MaterialFieldsRefuseWhatTheirColumnCannotHold)
{
    PartnerBuilder(db).supplier(QStringLiteral("张'记五金")).insert();
    warehouse(QStringLiteral("原材料仓"));
    auto *list = openList<TfSPBiao>("bWLList");
    ASSERT_TRUE(list);
    // Each case types a bad value, saves to collect its message, then types the good value. The
    // final save runs only once all four fields hold good values.
    struct Case { const char *column; const char *bad; const char *message; const char *good; };
    const Case cases[] = {
        {"成本价", ".", "“成本价”不是有效的数字: .", "1,234.5"},
        {"完成周期", "1.5", "完成周期必须是整数", "3"},
        {"主供应商", "无此商", "主供应商 无此商 不存在,请先建立它的资料", "张'记五金"},
        {"默认仓库", "成品仓", "默认仓库 成品仓 不存在,请先建立它的资料", "原材料仓"},
    };
    QStringList expected;
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddSP *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->field(QStringLiteral("物料编号")), QStringLiteral("P-01"));
        OperatorTypesInto(editor->field(QStringLiteral("品名规格")), QStringLiteral("虚拟铰链组件"));
        key(Qt::Key_F2);
        // The first save has no 类型 yet and is refused with the missing-field message.
        expected << QStringLiteral("数据不完整,类型 没有录入");
        OperatorTypesInto(editor->field(QStringLiteral("类型")), QStringLiteral("虚拟件"));
        // Letters never get into a number box.
        OperatorTypesInto(editor->field(QStringLiteral("成本价")), QStringLiteral("12x"));
        auto *cost = qobject_cast<QLineEdit *>(editor->field(QStringLiteral("成本价")));
        ASSERT_TRUE(cost);
        EXPECT_EQ(cost->text(), QStringLiteral("12"));
        for (const Case &c : cases) {
            OperatorTypesInto(editor->field(QString::fromUtf8(c.column)), QString::fromUtf8(c.bad));
            key(Qt::Key_F2);
            expected << QString::fromUtf8(c.message);
            OperatorTypesInto(editor->field(QString::fromUtf8(c.column)), QString::fromUtf8(c.good));
        }
        // Every field now holds its good value, so this F2 saves P-01.
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_EQ(dialogs.infos, expected);
    // "1,234.5" is stored as 1234.5, so the thousands separator is accepted on entry. Supplier and
    // warehouse are the rows seeded above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 类型 || '/' || CAST(成本价 AS TEXT) || '/' || CAST(完成周期 AS TEXT) || '/' || 主供应商 "
                                    "|| '/' || 默认仓库 FROM SPMCB WHERE 物料编号='P-01'")),
              QStringLiteral("虚拟件/1234.5/3/张'记五金/原材料仓"));
}

// A tool lent to the processing firms is entered in the material editor as 类型 工具; a type that is
// none of the five does not get into the box (its list takes only its entries), so that save is
// refused for the missing type and nothing is stored until 工具 is typed.
TEST_F(MasterDataEntryTest, MaterialEditorTakesToolsAndRefusesOtherTypes)
{
    auto *list = openList<TfSPBiao>("bWLList");
    ASSERT_TRUE(list);
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddSP *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->field(QStringLiteral("物料编号")), QStringLiteral("T-01"));
        OperatorTypesInto(editor->field(QStringLiteral("品名规格")), QStringLiteral("铰链冲压模"));
        OperatorTypesInto(editor->field(QStringLiteral("类型")), QStringLiteral("刀具"));
        key(Qt::Key_F2);
        OperatorTypesInto(editor->field(QStringLiteral("类型")), QStringLiteral("工具"));
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("数据不完整,类型 没有录入")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 品名规格 || '/' || 类型 FROM SPMCB WHERE 物料编号='T-01'")),
              QStringLiteral("铰链冲压模/工具"));
}

// Deleting master data that bills, BOMs or stock still use is refused naming where; the rest is
// deleted.
TEST_F(MasterDataEntryTest, DeletingMasterDataStillInUseIsRefusedNamingWhere)
{
    // Seeded references: 用中客户 on two deliveries, A-1 as a BOM component, and X-9 in stock in 成品仓.
    // 空闲客户 is referenced nowhere.
    PartnerBuilder(db).customer(QStringLiteral("用中客户")).insert();
    PartnerBuilder(db).customer(QStringLiteral("空闲客户")).insert();
    for (const char *delivery : {"CH001", "CH007"})
        BillBuilder(db, BillKind::SalesDelivery).number(QString::fromLatin1(delivery)).partner(QStringLiteral("用中客户")).insert();
    MaterialBuilder(db, QStringLiteral("A-1")).type(QStringLiteral("原材料")).insert();
    MaterialBuilder(db, QStringLiteral("P-1")).type(QStringLiteral("成品")).insert();
    MaterialBuilder(db, QStringLiteral("X-9")).type(QStringLiteral("原材料")).insert();
    BomBuilder(db, QStringLiteral("P-1")).number(QStringLiteral("BOM-P1")).line(QStringLiteral("A-1"), 2, 1).insert();
    warehouse(QStringLiteral("成品仓"));
    warehouse(QStringLiteral("空仓"));
    // X-9 also has a zero-quantity row in 空仓. The expected messages count that row neither against
    // X-9 nor against 空仓, and 空仓 is deleted.
    db.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES('成品仓','X-9',5),('空仓','X-9',0)"));

    struct Case {
        const char *action;
        const char *key;
        const char *message;  // empty: deleted
    };
    const Case cases[] = {
        {"bKHList", "用中客户", "客户 用中客户 仍在使用,不能删除:\n出货单 2 处 (CH001, CH007)"},
        {"bKHList", "空闲客户", ""},
        {"bWLList", "A-1", "物料 A-1 仍在使用,不能删除:\nBOM子件 1 处 (BOM-P1)"},
        {"bWLList", "X-9", "物料 X-9 仍在使用,不能删除:\n库存 1 处 (成品仓)"},
        {"bCKBiao", "成品仓", "仓库 成品仓 仍在使用,不能删除:\n库存 1 处 (X-9)"},
        {"bCKBiao", "空仓", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto *list = qobject_cast<TbasebiaoForm *>(openFromNavigation(QString::fromLatin1(c.action)));
        ASSERT_TRUE(list);
        // Refreshed so the grid shows the seeded rows and any deletion from an earlier case.
        list->Refresh();
        const QString key = QString::fromUtf8(c.key);
        const int line = lineOf(list->Grid1, key);
        ASSERT_GT(line, 0);
        OperatorClicksLine(list->Grid1, line);
        dialogs.infos.clear();
        // A Yes is queued for the delete confirmation before each case, including the ones that
        // end up refused.
        dialogs.answers.enqueue(DialogService::Yes);
        OperatorPresses(list->aDelete);
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(dialogs.infos, message.isEmpty() ? QStringList{} : QStringList{message});
        // A refused record stays in the list, and a deleted one disappears from it.
        EXPECT_EQ(columnTexts(list->Grid1, 0).contains(key), !message.isEmpty());
    }
    // What remains: 用中客户, the materials A-1, P-1 and X-9 (P-1 was never offered for deletion), and
    // 成品仓.
    EXPECT_EQ(count(QStringLiteral("XSKHB")), 1);
    EXPECT_EQ(count(QStringLiteral("SPMCB")), 3);
    EXPECT_EQ(count(QStringLiteral("CKMCB")), 1);
}

// A customer whose name bills carry keeps it (a renamed one would leave the bills pointing at no
// customer); an unused one may be renamed.
TEST_F(MasterDataEntryTest, RenamingIsRefusedWhileBillsCarryTheName)
{
    PartnerBuilder(db).customer(QStringLiteral("老客户")).code(QStringLiteral("K1")).insert();
    PartnerBuilder(db).customer(QStringLiteral("新客户")).code(QStringLiteral("K2")).insert();
    BillBuilder(db, BillKind::Receipt).number(QStringLiteral("SK001")).partner(QStringLiteral("老客户")).insert();
    auto *list = openList<TfKHBiao>("bKHList");
    ASSERT_TRUE(list);
    // Both customers get the same edit: "(改)" appended to the name, then F2.
    for (const QString &name : {QStringLiteral("老客户"), QStringLiteral("新客户")}) {
        WhenModalShows([&](QWidget *dialog) {
            auto *editor = qobject_cast<TfAddKH *>(dialog);
            ASSERT_TRUE(editor);
            OperatorTypesInto(editor->field(QStringLiteral("客户名")), name + QStringLiteral("(改)"));
            key(Qt::Key_F2);
            // Escape is sent only if the editor is still open after F2.
            if (editor->isVisible())
                key(Qt::Key_Escape);
        });
        OperatorClicksLine(list->Grid1, lineOf(list->Grid1, name));
        OperatorPresses(list->aEdit);
    }
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("客户 老客户 仍在使用,不能改名:\n收款单 1 处 (SK001)")});
    // Ordered by code: K1 kept its name and K2 was renamed.
    EXPECT_EQ(column(QStringLiteral("SELECT 客户名 || '/' || 客户代码 FROM XSKHB ORDER BY 客户代码")),
              (QStringList{QStringLiteral("老客户/K1"), QStringLiteral("新客户(改)/K2")}));
}

// A few hundred customers and materials imported from xlsx and csv, each file with one bad row:
// the bad row is listed, the rest commit.
TEST_F(MasterDataEntryTest, ImportsOfSeveralHundredRowsListTheBadRowAndCommitTheRest)
{
    QTemporaryDir dir;
    // 300 data rows under one header row, so sheet lines run 2 to 301 for the data.
    const int rows = 300;
    // Customers from xlsx: row 151 repeats the code of row 2.
    QList<QVariantList> sheet{{QStringLiteral("客户名"), QStringLiteral("客户代码"), QStringLiteral("月结日期")}};
    for (int i = 1; i <= rows; ++i)
        sheet << QVariantList{QStringLiteral("客户%1").arg(i, 3, 10, QLatin1Char('0')),
                              i == 150 ? QStringLiteral("K001") : QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')),
                              25};
    const QString customers = dir.filePath(QStringLiteral("客户.xlsx"));
    WriteXlsx(customers, sheet);
    // Materials from csv: row 201 has a cost that is no number.
    QStringList lines{QStringLiteral("物料编号,品名规格,类型,成本价")};
    for (int i = 1; i <= rows; ++i)
        lines << QStringLiteral("M%1,\"零件 %1, 规格\",原材料,%2").arg(i).arg(i == 200 ? QStringLiteral("贵") : QString::number(i * 0.5));
    const QString materials = dir.filePath(QStringLiteral("物料.csv"));
    WriteCsv(materials, lines, "UTF-8", true);

    struct Case { const char *action; QString file; const char *bad; const char *table; };
    // Each expected hint names the file line and the key of the bad row.
    const Case cases[] = {{"bKHList", customers, "error,Line on 151,Key is 客户150", "XSKHB"},
                          {"bWLList", materials, "error,Line on 201,Key is M200", "SPMCB"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        auto *list = qobject_cast<TbasebiaoForm *>(openFromNavigation(QString::fromLatin1(c.action)));
        ASSERT_TRUE(list);
        QString hints;
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmImportData *>(modal);
            ASSERT_TRUE(dialog);
            OperatorTypesInto(dialog->edtFileName, c.file);
            // Next and then Start run the import. The hints are read before Exit closes the
            // dialog.
            QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
            QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
            hints = dialog->meoHints->toPlainText();
            QTest::mouseClick(dialog->btnExit, Qt::LeftButton);
        });
        OperatorPresses(list->aImport);
        EXPECT_TRUE(hints.contains(QString::fromUtf8(c.bad))) << hints.toStdString();
        // 300 data rows and 299 imported: only the bad row is dropped, and the rest are committed.
        EXPECT_TRUE(hints.contains(QStringLiteral("共计资料行数 300,导入行数 299"))) << hints.toStdString();
        EXPECT_EQ(count(QString::fromLatin1(c.table)), rows - 1);
        EXPECT_EQ(columnTexts(list->Grid1, 0).size(), rows - 1);
    }
    // M3's quoted name keeps its comma, and its cost is 3 × 0.5 = 1.5.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 品名规格 || '/' || CAST(成本价 AS TEXT) FROM SPMCB WHERE 物料编号='M3'")),
              QStringLiteral("零件 3, 规格/1.5"));
    EXPECT_EQ(count(QStringLiteral("SPMCB"), QStringLiteral("物料编号='M200'")), 0);
}
