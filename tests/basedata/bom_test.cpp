/*
 * Tests the BOM list, editor and tree by driving them as an operator would: typing into the
 * editor's header fields and line grid, F2 to save and Escape to close. BomTest seeds four
 * materials that every test builds BOMs from: product P, sub-assembly S, and raw materials A and
 * B. Results are checked in three places: the BOMDB and BOMDB_ITEM tables, the infos the dialog
 * service collects, and either the tree dialog or LoadBomTree for quantities per product.
 */
#include "basedatafixture.h"
#include "bomforms.h"
#include "bomstructure.h"
#include "cdbcheckbox.h"
#include "cdgrid.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace basedata;

namespace {

class BomTest : public BasedataTest {
protected:
    void SetUp() override
    {
        BasedataTest::SetUp();
        // Codes are single letters so the expected strings stay short. The type strings mark P as
        // 成品, S as 半成品, and A and B as 原材料.
        MaterialBuilder(db, QStringLiteral("P")).name(QStringLiteral("合页")).type(QStringLiteral("成品")).insert();
        MaterialBuilder(db, QStringLiteral("S")).name(QStringLiteral("电镀页片")).type(QStringLiteral("半成品")).insert();
        MaterialBuilder(db, QStringLiteral("A")).name(QStringLiteral("不锈钢带")).type(QStringLiteral("原材料")).insert();
        MaterialBuilder(db, QStringLiteral("B")).name(QStringLiteral("铆钉")).type(QStringLiteral("原材料")).insert();
    }
    TfBOMBiao *openList()
    {
        // This is null when the navigation action does not open a TfBOMBiao. The EXPECT records
        // that, and callers ASSERT on the result to stop the test.
        auto *list = qobject_cast<TfBOMBiao *>(openFromNavigation(QStringLiteral("aBomD")));
        EXPECT_TRUE(list);
        return list;
    }
    // Enters a BOM in the editor as an operator: header fields, then one grid line per component.
    static void enterBom(TfAddBOM *editor, const QString &number, const QString &product,
                         const QList<QStringList> &lines)
    {
        OperatorTypesInto(editor->field(QStringLiteral("编号")), number);
        OperatorTypesInto(editor->field(QStringLiteral("产品编号")), product);
        for (int row = 0; row < lines.size(); ++row) {
            // Each line gives the code, then the usage. An optional third entry goes to the base
            // column, so {B, 1, 4} means usage 1 per base 4.
            OperatorTypesInCell(editor->Grid1, row, TfAddBOM::ColCode, lines[row][0]);
            OperatorTypesInCell(editor->Grid1, row, TfAddBOM::ColUsage, lines[row][1]);
            if (lines[row].size() > 2)
                OperatorTypesInCell(editor->Grid1, row, TfAddBOM::ColBase, lines[row][2]);
        }
        // Back to the header, leaving the line grid's cell editor.
        QWidget *version = editor->field(QStringLiteral("版本号"));
        QTest::mouseClick(version, Qt::LeftButton, Qt::NoModifier, QPoint(5, version->height() / 2));
        QApplication::processEvents();
    }
    // "component usage/base" of each line of a BOM.
    QStringList components(const QString &bom)
    {
        QStringList out;
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("SELECT 子件编号, 用量, 基数 FROM BOMDB_ITEM WHERE 编号=? ORDER BY ID"));
        q.addBindValue(bom);
        EXPECT_TRUE(q.exec());
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(' ') + QString::number(q.value(1).toDouble()) + QLatin1Char('/')
                       + QString::number(q.value(2).toDouble());
        return out;
    }
};

// Twelve significant digits instead of QString::number's default six. A product of whole numbers
// such as 6 still prints as "6".
QString Num(double v) { return QString::number(v, 'g', 12); }

} // namespace

// A two-level BOM entered by keyboard; its tree shows the sub-assembly's components below it with
// the quantity for one product.
TEST_F(BomTest, ATwoLevelBomIsEnteredByKeyboardAndItsTreeShowsBothLevels)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    // Both BOMs are entered in one editor session, each saved with F2. The editor stays open for
    // the next one until Escape.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddBOM *>(dialog);
        ASSERT_TRUE(editor);
        enterBom(editor, QStringLiteral("BOM-S"), QStringLiteral("S"), {{QStringLiteral("A"), QStringLiteral("2")}});
        // The name column is filled from the material table once the code cell is left, so A's
        // name shows before saving.
        EXPECT_EQ(editor->Grid1->item(0, TfAddBOM::ColName)->text(), QStringLiteral("不锈钢带"));
        key(Qt::Key_F2);
        enterBom(editor, QStringLiteral("BOM-P"), QStringLiteral("P"),
                 {{QStringLiteral("S"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("4")}});
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char('|')).toStdString();
    // BOM-S's line gave no third value, so its base is 1. BOM-P's second line keeps the 4 that was
    // typed.
    EXPECT_EQ(components(QStringLiteral("BOM-S")), QStringList{QStringLiteral("A 2/1")});
    EXPECT_EQ(components(QStringLiteral("BOM-P")), (QStringList{QStringLiteral("S 1/1"), QStringLiteral("B 1/4")}));
    const QStringList listed = columnTexts(list->Grid1, 0);
    // Compared as sets because the list's row order is not fixed here.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), (QSet<QString>{QStringLiteral("BOM-P"), QStringLiteral("BOM-S")}));

    // OperatorClicksLine takes a 1-based line, hence +1 on the 0-based index from indexOf.
    OperatorClicksLine(list->Grid1, listed.indexOf(QStringLiteral("BOM-P")) + 1);
    QStringList shown;
    WhenModalShows([&](QWidget *dialog) {
        auto *tree = qobject_cast<TfBOMTree *>(dialog);
        ASSERT_TRUE(tree);
        // Walks every node depth first and indents two spaces per ancestor. It keeps column 0 (the
        // code) and column 5, the quantity for one product.
        for (QTreeWidgetItemIterator it(tree->Tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                ++depth;
            shown << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0) + QLatin1Char(' ') + (*it)->text(5);
        }
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aTree);
    // Worked example: S is used 1 per product and A 2 per S, so A shows 2 under S. B is usage 1
    // over base 4, so 1 / 4 = 0.25 per product.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("S 1"), QStringLiteral("  A 2"), QStringLiteral("B 0.25")}));
}

// A BOM that would make its product part of itself is refused naming the loop, directly or through
// a sub-assembly (whichever version of it), and nothing of it is stored.
TEST_F(BomTest, ABomContainingItsOwnProductIsRefusedNamingTheLoop)
{
    // P's default BOM uses S. S has two BOMs: the default one on A, and BOM-S2 on B, which is not
    // marked default.
    BomBuilder(db, QStringLiteral("P")).number(QStringLiteral("BOM-P")).preferred().line(QStringLiteral("S"), 1, 1).insert();
    BomBuilder(db, QStringLiteral("S")).number(QStringLiteral("BOM-S")).preferred().line(QStringLiteral("A"), 2, 1).insert();
    // A second version of S, not the default, that uses B.
    BomBuilder(db, QStringLiteral("S")).number(QStringLiteral("BOM-S2")).line(QStringLiteral("B"), 1, 1).insert();
    auto *list = openList();
    ASSERT_TRUE(list);
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddBOM *>(dialog);
        ASSERT_TRUE(editor);
        // The first attempt makes P a component of itself, which is the direct case.
        enterBom(editor, QStringLiteral("BOM-X"), QStringLiteral("P"), {{QStringLiteral("P"), QStringLiteral("1")}});
        key(Qt::Key_F2);
        // B made of P closes the loop P → S → B → P through S's second version.
        enterBom(editor, QStringLiteral("BOM-B"), QStringLiteral("B"), {{QStringLiteral("P"), QStringLiteral("1")}});
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    // Two refusals in order. First the direct self-reference, named by its line number. Then the
    // loop found through BOM-S2 even though it is not S's default, listed from the new product
    // round back to it.
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("第1行 子件 P 就是产品本身"),
                                          QStringLiteral("BOM出现循环,产品不能是它自己的子件: B → P → S → B")}));
    // Only the three seeded BOMs remain, and the refused BOM-B stored no lines.
    EXPECT_EQ(count(QStringLiteral("BOMDB")), 3);
    EXPECT_EQ(count(QStringLiteral("BOMDB_ITEM"), QStringLiteral("编号='BOM-B'")), 0);
}

// Marking a BOM as the default takes the mark from the product's other BOMs; the tree follows the
// default one.
TEST_F(BomTest, TheDefaultMarkMovesAndTheTreeFollowsIt)
{
    BomBuilder(db, QStringLiteral("S")).number(QStringLiteral("BOM-S")).preferred().line(QStringLiteral("A"), 2, 1).insert();
    BomBuilder(db, QStringLiteral("S")).number(QStringLiteral("BOM-S2")).line(QStringLiteral("B"), 3, 1).insert();
    BomBuilder(db, QStringLiteral("P")).number(QStringLiteral("BOM-P")).preferred().line(QStringLiteral("S"), 2, 1).insert();
    auto *list = openList();
    ASSERT_TRUE(list);
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddBOM *>(dialog);
        ASSERT_TRUE(editor);
        // The default checkbox is found by its column name as object name. The editor here holds
        // BOM-S2, which starts unmarked.
        auto *preferred = editor->findChild<TCDBCheckBox *>(QStringLiteral("默认使用"));
        ASSERT_TRUE(preferred);
        EXPECT_FALSE(preferred->isChecked());
        QTest::mouseClick(preferred, Qt::LeftButton, Qt::NoModifier, QPoint(4, preferred->height() / 2));
        key(Qt::Key_F2);
    });
    OperatorClicksLine(list->Grid1, columnTexts(list->Grid1, 0).indexOf(QStringLiteral("BOM-S2")) + 1);
    OperatorPresses(list->aEdit);
    // After the save, the mark has moved from BOM-S to BOM-S2. BOM-P keeps its own mark, so each
    // product has one default.
    EXPECT_EQ(column(QStringLiteral("SELECT 编号 FROM BOMDB WHERE 默认使用=1 ORDER BY 编号")),
              (QStringList{QStringLiteral("BOM-P"), QStringLiteral("BOM-S2")}));
    QStringList lines;
    for (const BomNode &n : LoadBomTree(db.pool(), QStringLiteral("BOM-P")))
        lines << QString::number(n.level) + QLatin1Char(' ') + n.code + QLatin1Char(' ') + Num(n.perProduct);
    // Worked example: P uses 2 S, and S now resolves to BOM-S2 with 3 B each, so B is 2 × 3 = 6
    // per product at level 2. A from BOM-S no longer appears.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1 S 2"), QStringLiteral("2 B 6")}));
}
