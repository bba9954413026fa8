// Stored grid layouts of a bill form: applying them, the column menu of the operator "管理员" and
// the panel that stores and clears layouts for operators, groups and everyone.
#include "billgridlayoutpart.h"

#include "cdbgridlayoutwriter.h"
#include "cdbmultigrid.h"
#include "custombaseclass.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "listfill.h"
#include "popupform.h"
#include "queryhelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtGlobal>

namespace {

// Used as USERNAME for the layout that applies to every operator, and as the text of the tree's
// root node, so storing on the root writes this row.
const QString kAllOperators = QStringLiteral("全部用户");
// Only the operator whose user name is exactly this one gets the column menu on a right click in
// the header.
const QString kLayoutAdministrator = QStringLiteral("管理员");
// A stored text this short cannot hold a grid's layout.
constexpr int kMinimumLayoutBytes = 20;

// Counts a node's ancestors, which StoreLayout writes as TAG. The root gives 0, a node under it 1,
// and a node under that 2, so an operator below a group below the root gives 2.
int Depth(const QTreeWidgetItem *node)
{
    int depth = 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

// Fills the form's panelgridfieldSet with the tree and the three buttons, and creates the column
// menu empty. The menu's items are built lazily on the first right click.
BillGridLayoutPart::BillGridLayoutPart(TfdCustomBaseClass *form) : BillFormPart(form)
{
    QFrame *panel = form->panelgridfieldSet;
    auto *layout = new QVBoxLayout(panel);
    m_tree = new QTreeWidget(panel);
    m_tree->setObjectName(QStringLiteral("treeSet"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(260, 300);
    layout->addWidget(m_tree);
    auto *buttons = new QHBoxLayout;
    m_store = new QPushButton(QStringLiteral("赋当前格式"), panel);
    m_store->setObjectName(QStringLiteral("btnStoreLayout"));
    m_store->setToolTip(QStringLiteral("赋栏位格式"));
    m_clear = new QPushButton(QStringLiteral("清除栏格式"), panel);
    m_clear->setObjectName(QStringLiteral("btnClearLayout"));
    m_exit = new QPushButton(QStringLiteral("退出"), panel);
    m_exit->setObjectName(QStringLiteral("btnExitLayout"));
    m_exit->setToolTip(QStringLiteral("不保存当前单据,退出"));
    for (QPushButton *b : {m_store, m_clear, m_exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_store, &QPushButton::clicked, this, [this] { StoreLayout(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearLayout(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { ClosePopup(m_exit, 0); });

    m_menu = new QMenu(form);
    m_menu->setObjectName(QStringLiteral("popmenuGridField"));
    form->Grid1->horizontalHeader()->viewport()->installEventFilter(this);
    // The column items follow the columns: a moved column rebuilds them.
    auto previous = form->Grid1->OnColumnMoved;
    // The earlier handler is kept and called after the flag is cleared, so handlers installed
    // before this part still run. The rebuild matters because each menu item captured a column
    // index, which after a move may name another column.
    form->Grid1->OnColumnMoved = [this, previous](TCDBCustomGrid *grid, int from, int to) {
        m_menuBuilt = false;
        if (previous)
            previous(grid, from, to);
    };
}

void BillGridLayoutPart::formCreated(bool shiftDown)
{
    // With Shift held nothing is read from BILL_FACE_B, and the grid keeps the columns it was
    // created with.
    if (!shiftDown)
        ApplyLayout();
}

void BillGridLayoutPart::ApplyLayout()
{
    TVXDataSetSpool &pool = form()->pool();
    const QString user = form()->UserName();
    const QString billName = form()->BillName();
    QString text;
    try {
        // The group is looked up first so that one query can match operator, group and
        // all-operator rows. If either query fails, a warning is logged and the grid stays
        // unchanged.
        const QString group = QueryFirstText(pool, QStringLiteral("SELECT 用户组 FROM STDLB WHERE 用户名=?"), {user});
        PooledQuery q(pool,
                      QStringLiteral("SELECT GRID1 FROM BILL_FACE_B WHERE BILLNAME=? AND (USERNAME=? OR USERNAME=? OR "
                                     "USERNAME=?) ORDER BY TAG"),
                      {billName, user, group, kAllOperators});
        // Only the first row in TAG order is used; no row means there is no stored layout.
        if (q->eof())
            return;
        text = q->text(0);
    } catch (const DbError &e) {
        qWarning().noquote() << "Grid layout of" << billName << "not read:" << e.message();
        return;
    }
    // The text is measured in UTF-8 bytes: a text of 20 bytes or fewer is dropped without a
    // warning, while 21 bytes goes on to Apply.
    if (text.toUtf8().size() <= kMinimumLayoutBytes)
        return;
    QString error;
    if (!TCDBGridLayoutWriter::Apply(*form()->Grid1, text, &error))
        qWarning().noquote() << "Stored grid layout of" << billName << "for" << user << "ignored:" << error;
    // Apply may have reordered or hidden columns, so the column menu is rebuilt the next time it
    // is shown.
    m_menuBuilt = false;
}

bool BillGridLayoutPart::eventFilter(QObject *watched, QEvent *event)
{
    // A right-button press on the header by the administrator operator opens the menu, and
    // returning true keeps the header from handling that press. Every other event passes through.
    if (event->type() == QEvent::MouseButtonPress && watched == form()->Grid1->horizontalHeader()->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && form()->UserName() == kLayoutAdministrator) {
            ShowColumnMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return BillFormPart::eventFilter(watched, event);
}

void BillGridLayoutPart::BuildColumnMenu()
{
    // The menu is rebuilt from scratch: the first item opens the layout panel, then comes one
    // checkable item per current column, in grid order.
    m_menu->clear();
    connect(m_menu->addAction(QStringLiteral("赋位栏格式给操作员")), &QAction::triggered, this,
            [this] { ShowLayoutPanel(); });
    m_menu->addSeparator();
    TCDBGrid *grid = form()->Grid1;
    for (int c = 0; c < grid->ColCount(); ++c) {
        QAction *item = m_menu->addAction(grid->Columns(c).DispText());
        item->setCheckable(true);
        // Each item is checked before its toggled connection exists, so building the menu never
        // calls SetVisible.
        item->setChecked(grid->Columns(c).Visible);
        connect(item, &QAction::toggled, this, [this, c](bool on) {
            // The index was captured when the menu was built; HasColumn guards against the grid
            // having fewer columns by the time the item is toggled.
            if (form()->Grid1->HasColumn(c))
                form()->Grid1->Columns(c).SetVisible(on);
        });
    }
    m_menuBuilt = true;
}

void BillGridLayoutPart::ShowColumnMenu(const QPoint &globalPos)
{
    if (!m_menuBuilt)
        BuildColumnMenu();
    m_menu->popup(globalPos);
}

void BillGridLayoutPart::BuildTree()
{
    // FillTree is given a query on STDLB plus its user-name and group columns to fill below the
    // root. The root is made current, so a store without a click targets all operators.
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {kAllOperators});
    FillTree(form()->pool(), m_tree, root, QStringLiteral("SELECT 用户名 FROM STDLB WHERE %s "), QString(),
             QStringLiteral("用户名"), QStringLiteral("用户组"));
    m_tree->expandAll();
    m_tree->setCurrentItem(root);
}

void BillGridLayoutPart::ShowLayoutPanel()
{
    // Counting stops at two. A tree holding only the root, or nothing, is rebuilt; a filled tree
    // is reused as it stands. A failed build leaves at most the root, so the next call tries
    // again.
    int nodes = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it && nodes < 2; ++it)
        ++nodes;
    if (nodes <= 1) {
        try {
            BuildTree();
        } catch (const DbError &e) {
            ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
            return;
        }
    }
    ShowInPopup(form()->panelgridfieldSet, form(), QStringLiteral("操作员栏位设置"), m_tree);
}

void BillGridLayoutPart::StoreLayout()
{
    // Nothing happens without a current node. An existing row for this bill and target is
    // overwritten only after a Yes; any other answer leaves it untouched.
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const QString target = node->text(0);
    const QVariantList key{form()->BillName(), target};
    TVXDataSetSpool &pool = form()->pool();
    if (RecordExists(pool, QStringLiteral("SELECT BILLNAME FROM BILL_FACE_B WHERE BILLNAME=? AND USERNAME=?"), key)
        && AskQuestion(QStringLiteral("已经存在此栏位格式,更新吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    try {
        // The row is selected by bill name and target, so one row per pair is written. TAG is the
        // node's depth as text, for example "2" for an operator under a group.
        PooledQuery q(pool);
        q->openTable(QStringLiteral("BILL_FACE_B"), QStringLiteral("BILLNAME=? AND USERNAME=?"), key);
        q->edit();
        q->setValue(QStringLiteral("BILLNAME"), form()->BillName());
        q->setValue(QStringLiteral("USERNAME"), target);
        q->setValue(QStringLiteral("GRID1"), TCDBGridLayoutWriter::Write(*form()->Grid1));
        q->setValue(QStringLiteral("TAG"), QString::number(Depth(node)));
        q->post();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + e.message());
    }
}

void BillGridLayoutPart::ClearLayout()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const QString target = node->text(0);
    const QVariantList key{form()->BillName(), target};
    TVXDataSetSpool &pool = form()->pool();
    // A missing row is reported instead of running the delete; the confirmation message appears
    // only when ExecuteStatement returns true.
    if (!RecordExists(pool, QStringLiteral("SELECT BILLNAME FROM BILL_FACE_B WHERE BILLNAME=? AND USERNAME=?"), key)) {
        ShowInfo(QStringLiteral("不存在 ") + target + QStringLiteral(" 的栏位格式,不用清除"));
        return;
    }
    if (pool.ExecuteStatement(QStringLiteral("DELETE FROM BILL_FACE_B WHERE BILLNAME=? AND USERNAME=?"), key))
        ShowInfo(target + QStringLiteral(" 的栏位格式已清除"));
}

// Order 30 places this part after printing (10) and attachments (20), both in creation and in hook
// calls.
static const bool kRegistered =
    BillFormParts::Register(30, [](TfdCustomBaseClass *f) { return new BillGridLayoutPart(f); });
