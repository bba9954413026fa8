/*
 * Tests operator-specific column layouts of the test bill's Grid1, stored as BILL_FACE_B rows with
 * a TAG level and applied when a form opens. The fixture adds two groups and three operators and
 * collects Qt warnings through a message handler installed in SetUp and restored in TearDown;
 * layout texts come from TCDBGridLayoutWriter run on a throwaway grid. Tests cover the
 * administrator's column menu and layout panel, which stored level wins, damaged and outdated
 * layouts, who gets the menu, and the store and clear prompts.
 */
#include "billgridlayoutpart.h"
#include "billpartfixture.h"
#include "cdbgridlayoutwriter.h"
#include "cdbmultigrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

// A plain message handler takes no context, so warnings go to this global; SetUp and the tests
// clear it before the step they check.
QStringList g_warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The offscreen platform's own remarks are no concern here.
    if (type == QtWarningMsg && !text.startsWith(QStringLiteral("This plugin does not support")))
        g_warnings << text;
}

// Titles of the grid's columns in order, hidden ones in brackets.
QStringList Columns(const TCDBGrid *grid)
{
    QStringList titles;
    for (int c = 0; c < grid->ColCount(); ++c) {
        const TCDBColumn &column = grid->Columns(c);
        // With 备注 hidden the result reads 品名, 数量, [备注].
        titles << (column.Visible ? column.DispText() : QStringLiteral("[%1]").arg(column.DispText()));
    }
    return titles;
}

// A layout of the test bill's columns in the given order (hidden: titles to hide).
QString Layout(const QStringList &order, const QStringList &hidden = {})
{
    TCDBGrid grid;
    grid.SetColCount(int(order.size()));
    for (int c = 0; c < order.size(); ++c) {
        grid.Columns(c).SetDispText(order[c]);
        // FieldName equals the title, so the written layout names the bill's columns by field
        // name.
        grid.Columns(c).FieldName = order[c];
        // A title listed in hidden is stored invisible: Layout({品名, 数量, 备注}, {备注}) hides only 备注.
        grid.Columns(c).Visible = !hidden.contains(order[c]);
    }
    return TCDBGridLayoutWriter::Write(grid);
}

// The columns in their designed order, all visible: what an operator sees when no stored layout
// applies.
const QStringList kDesign = {QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("备注")};

} // namespace

class BillGridLayoutTest : public BillPartTest {
protected:
    void SetUp() override
    {
        BillPartTest::SetUp();
        // Groups have an empty parent; 管理员 sits in 管理组, 王五 and 赵六 in 财务组, the shape the panel's
        // tree is checked against.
        addOperator(QStringLiteral("管理组"), QString());
        addOperator(QStringLiteral("财务组"), QString());
        addOperator(QStringLiteral("管理员"), QStringLiteral("管理组"));
        addOperator(QStringLiteral("王五"), QStringLiteral("财务组"));
        addOperator(QStringLiteral("赵六"), QStringLiteral("财务组"));
        g_warnings.clear();
        // The previous handler is kept so TearDown can put it back.
        m_previousHandler = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        BillPartTest::TearDown();
    }
    void signIn(const QString &user) { db.params().setValue(QStringLiteral("username"), user); }
    BillGridLayoutPart *part(TfdCustomBaseClass *form) { return form->FindPart<BillGridLayoutPart>(); }
    void storeLayout(const QString &user, int level, const QString &text)
    {
        // TAG holds the level as text; the tests use 0 for 全部用户, 1 for a group and 2 for an
        // operator.
        db.exec(QStringLiteral("INSERT INTO BILL_FACE_B(BILLNAME, USERNAME, GRID1, TAG) VALUES(?,?,?,?)"),
                {QStringLiteral("测试单"), user, text, QString::number(level)});
    }
    // Opens the bill as the operator, returns its columns and closes it again.
    QStringList columnsSeenBy(const QString &user)
    {
        signIn(user);
        TfdTestBill *form = openBill();
        // A marker list instead of a crash, so the comparison fails showing it.
        if (!form)
            return {QStringLiteral("<not opened>")};
        const QStringList titles = Columns(form->Grid1);
        // Closing lets the next sign-in open a new form that reads the layouts again.
        closeForm(form);
        return titles;
    }
    void rightClickHeader(TfdCustomBaseClass *form)
    {
        QHeaderView *header = form->Grid1->horizontalHeader();
        // x = 10 lands inside the first header section.
        QTest::mouseClick(header->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, header->height() / 2));
        QApplication::processEvents();
    }
    QTreeWidgetItem *node(QTreeWidget *tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // No match or several matches give null.
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Opens the layout panel from the column menu and runs work in it; the work ends with 退出.
    void inLayoutPanel(TfdCustomBaseClass *form, const std::function<void(BillGridLayoutPart *)> &work)
    {
        rightClickHeader(form);
        BillGridLayoutPart *layouts = part(form);
        // The second lambda opens the panel from the column menu; the first then works in the
        // shown dialog and closes it with 退出.
        whileModal(
            [&](QWidget *dialog) {
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("操作员栏位设置"));
                work(layouts);
                QTest::mouseClick(layouts->btnExit(), Qt::LeftButton);
            },
            [&] { clickMenuItem(layouts->popmenuGridField(), QStringLiteral("赋位栏格式给操作员")); });
    }
    void click(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

private:
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(BillGridLayoutTest, AdministratorStoresAnOperatorsLayoutThatHisNextFormShows)
{
    signIn(QStringLiteral("管理员"));
    TfdTestBill *form = openBill();
    ASSERT_TRUE(form);
    // With no stored layout the administrator sees the design.
    ASSERT_EQ(Columns(form->Grid1), kDesign);

    rightClickHeader(form);
    QMenu *menu = part(form)->popmenuGridField();
    ASSERT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isChecked() ? QStringLiteral("√") : QString()));
    EXPECT_EQ(items, (QStringList{QStringLiteral("赋位栏格式给操作员"), QStringLiteral("-"), QStringLiteral("品名√"),
                                  QStringLiteral("数量√"), QStringLiteral("备注√")}));
    // Choosing a checked column in the menu hides it.
    clickMenuItem(menu, QStringLiteral("备注"));
    EXPECT_EQ(Columns(form->Grid1), (QStringList{QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("[备注]")}));

    // The operator drags 数量 in front; the menu follows the new order.
    form->Grid1->horizontalHeader()->moveSection(1, 0);
    // Columns reads the grid's column list, so the header move reorders that list itself.
    EXPECT_EQ(Columns(form->Grid1), (QStringList{QStringLiteral("数量"), QStringLiteral("品名"), QStringLiteral("[备注]")}));
    rightClickHeader(form);
    QStringList texts;
    for (QAction *a : menu->actions())
        if (a->isCheckable())
            texts << a->text() + (a->isChecked() ? QStringLiteral("√") : QString());
    // The hidden 备注 stays last and unchecked.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("数量√"), QStringLiteral("品名√"), QStringLiteral("备注")}));
    // Hidden so the panel is opened from a fresh right-click.
    menu->hide();

    inLayoutPanel(form, [&](BillGridLayoutPart *layouts) {
        QTreeWidget *tree = layouts->treeSet();
        // One root, 全部用户, with each group under it and each operator under his group.
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("全部用户"));
        QStringList shape;
        for (int g = 0; g < root->childCount(); ++g)
            for (int o = 0; o < root->child(g)->childCount(); ++o)
                shape << root->child(g)->text(0) + u'/' + root->child(g)->child(o)->text(0);
        EXPECT_EQ(shape, (QStringList{QStringLiteral("管理组/管理员"), QStringLiteral("财务组/王五"), QStringLiteral("财务组/赵六")}));
        clickNode(tree, node(tree, QStringLiteral("王五")));
        // With 王五 selected, storing writes the current columns for him at level 2.
        click(layouts->btnStore());
    });
    EXPECT_EQ(dialogs.messages, QStringList());
    // Exactly one row: nothing was written at group or all-operator level.
    EXPECT_EQ(count(QStringLiteral("BILL_FACE_B")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERNAME || '|' || TAG FROM BILL_FACE_B WHERE BILLNAME='测试单'")),
              QStringLiteral("王五|2"));
    closeForm(form);

    EXPECT_EQ(columnsSeenBy(QStringLiteral("王五")),
              (QStringList{QStringLiteral("数量"), QStringLiteral("品名"), QStringLiteral("[备注]")}));
    // 赵六 shares 王五's group, but the row is 王五's own, so he gets the design.
    EXPECT_EQ(columnsSeenBy(QStringLiteral("赵六")), kDesign);
    // Applying a valid layout logs nothing.
    EXPECT_EQ(g_warnings, QStringList());
}

TEST_F(BillGridLayoutTest, TheFirstLayoutByLevelWinsAllOperatorsBeforeGroupBeforeOperator)
{
    const QString mine = Layout({QStringLiteral("备注"), QStringLiteral("品名"), QStringLiteral("数量")});
    const QString groups = Layout({QStringLiteral("数量"), QStringLiteral("备注"), QStringLiteral("品名")});
    const QString all = Layout({QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("备注")},
                               {QStringLiteral("备注")});
    struct Case {
        const char *stored;  // o = operator 王五, g = his group, a = all operators, x = another operator
        QStringList seen;
    };
    const QList<Case> cases = {
        {"o", {QStringLiteral("备注"), QStringLiteral("品名"), QStringLiteral("数量")}},
        {"og", {QStringLiteral("数量"), QStringLiteral("备注"), QStringLiteral("品名")}},
        {"oga", {QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("[备注]")}},
        {"oa", {QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("[备注]")}},
        {"x", kDesign},
    };
    // Case og stores 王五's layout at level 2 and 财务组's at level 1, and 王五 sees the group order 数量,
    // 备注, 品名; once a level-0 layout is present it wins over both.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from an empty table so rows of earlier cases take no part.
        db.exec(QStringLiteral("DELETE FROM BILL_FACE_B"));
        const QString stored = QString::fromLatin1(c.stored);
        if (stored.contains(u'o'))
            storeLayout(QStringLiteral("王五"), 2, mine);
        if (stored.contains(u'g'))
            storeLayout(QStringLiteral("财务组"), 1, groups);
        if (stored.contains(u'a'))
            storeLayout(QStringLiteral("全部用户"), 0, all);
        // x stores a layout only for 赵六, which 王五 must not get.
        if (stored.contains(u'x'))
            storeLayout(QStringLiteral("赵六"), 2, mine);
        EXPECT_EQ(columnsSeenBy(QStringLiteral("王五")), c.seen);
    }
}

TEST_F(BillGridLayoutTest, ADamagedLayoutLeavesTheDesignedColumnsAndIsLogged)
{
    const QString valid = Layout({QStringLiteral("数量"), QStringLiteral("品名"), QStringLiteral("备注")});
    QString shortWidths = valid;
    // ColWidths is cut to one entry while three columns remain.
    shortWidths.replace(QRegularExpression(QStringLiteral("\"ColWidths\": \\[[^\\]]*\\]")),
                        QStringLiteral("\"ColWidths\": [64]"));
    // Guards that the pattern matched, so this case differs from the valid text.
    ASSERT_NE(shortWidths, valid);
    // A truncated text, a text in another format, fewer widths than columns, and Visible given as
    // a string instead of a boolean.
    const QStringList damaged = {
        valid.left(valid.size() / 2),                                  // cut short
        QStringLiteral("object Grid1: TCDBGrid\r\n  ColCount = 3\r\nend"),  // another writer's text
        shortWidths,                                                   // columns without their widths
        QString(valid).replace(QStringLiteral("\"Visible\": true"), QStringLiteral("\"Visible\": \"yes\"")),
    };
    for (const QString &text : damaged) {
        SCOPED_TRACE(text.left(40).toStdString());
        db.exec(QStringLiteral("DELETE FROM BILL_FACE_B"));
        // Stored at level 0 for 全部用户, so it is the layout 王五's form would apply.
        storeLayout(QStringLiteral("全部用户"), 0, text);
        g_warnings.clear();
        EXPECT_EQ(columnsSeenBy(QStringLiteral("王五")), kDesign);
        // Exactly one warning per damaged layout, naming the bill.
        ASSERT_EQ(g_warnings.size(), 1);
        EXPECT_TRUE(g_warnings[0].contains(QStringLiteral("测试单"))) << g_warnings[0].toStdString();
    }
    // Damage is only logged; no dialog reaches the operator.
    EXPECT_EQ(dialogs.messages, QStringList());

    // Twenty bytes or less hold no layout: skipped without a word.
    db.exec(QStringLiteral("DELETE FROM BILL_FACE_B"));
    // {} has two characters, under the limit, so it is skipped without a warning.
    storeLayout(QStringLiteral("全部用户"), 0, QStringLiteral("{}"));
    g_warnings.clear();
    EXPECT_EQ(columnsSeenBy(QStringLiteral("王五")), kDesign);
    EXPECT_EQ(g_warnings, QStringList());
}

TEST_F(BillGridLayoutTest, ALayoutOfAnOlderDesignKeepsTheColumnsAddedSince)
{
    // Stored before 备注 existed, with a column the bill no longer has.
    storeLayout(QStringLiteral("全部用户"), 0,
                Layout({QStringLiteral("数量"), QStringLiteral("旧列"), QStringLiteral("品名")}, {QStringLiteral("品名")}));
    // 旧列 is dropped, the stored order and 品名's hidden state are kept, and 备注, absent from the
    // stored text, is appended visible.
    EXPECT_EQ(columnsSeenBy(QStringLiteral("王五")),
              (QStringList{QStringLiteral("数量"), QStringLiteral("[品名]"), QStringLiteral("备注")}));
    EXPECT_EQ(g_warnings, QStringList());
}

TEST_F(BillGridLayoutTest, OnlyTheOperatorNamedAdministratorGetsTheColumnMenu)
{
    // An operator, a group named 管理组 and admin all get no menu; only the name 管理员 does.
    for (const QString &user : {QStringLiteral("王五"), QStringLiteral("管理组"), QStringLiteral("admin")}) {
        signIn(user);
        TfdTestBill *form = openBill();
        ASSERT_TRUE(form);
        rightClickHeader(form);
        EXPECT_FALSE(part(form)->popmenuGridField()->isVisible()) << user.toStdString();
        closeForm(form);
    }
}

TEST_F(BillGridLayoutTest, StoringAsksBeforeReplacingAndClearingSaysWhatItDid)
{
    signIn(QStringLiteral("管理员"));
    // A row for 全部用户 already exists, so storing at the root has to ask first.
    storeLayout(QStringLiteral("全部用户"), 0, QStringLiteral("kept"));
    TfdTestBill *form = openBill();
    ASSERT_TRUE(form);
    inLayoutPanel(form, [&](BillGridLayoutPart *layouts) {
        QTreeWidget *tree = layouts->treeSet();
        // The root is selected when the panel opens.
        ASSERT_TRUE(tree->currentItem());
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("全部用户"));
        click(layouts->btnStore());
        // The row is unchanged after the question, since no Yes was queued.
        EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("已经存在此栏位格式,更新吗?")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT GRID1 FROM BILL_FACE_B WHERE USERNAME='全部用户'")), QStringLiteral("kept"));
        dialogs.answers.enqueue(DialogService::Yes);
        click(layouts->btnStore());
        // After Yes the row holds a written layout, which names the 品名 column.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT GRID1 FROM BILL_FACE_B WHERE USERNAME='全部用户'")).contains(QStringLiteral("品名")));

        clickNode(tree, node(tree, QStringLiteral("财务组")));
        click(layouts->btnStore());
        // A group row is stored with TAG 1.
        EXPECT_EQ(scalar(QStringLiteral("SELECT TAG FROM BILL_FACE_B WHERE USERNAME='财务组'")), QStringLiteral("1"));
        click(layouts->btnClear());
        // The second clear finds no row and says so instead of clearing.
        click(layouts->btnClear());
        EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("财务组 的栏位格式已清除"),
                                              QStringLiteral("不存在 财务组 的栏位格式,不用清除")}));
    });
    EXPECT_EQ(count(QStringLiteral("BILL_FACE_B"), QStringLiteral("USERNAME='财务组'")), 0);
    EXPECT_EQ(count(QStringLiteral("BILL_FACE_B"), QStringLiteral("USERNAME='全部用户'")), 1);
    // After 退出 the panel is hidden and is again a child of the form.
    EXPECT_FALSE(form->panelgridfieldSet->isVisible());
    EXPECT_EQ(form->panelgridfieldSet->parentWidget(), form);
}
