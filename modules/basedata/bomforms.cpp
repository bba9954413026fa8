/*
 * Edits and lists bills of materials and shows one BOM's exploded structure. TfAddBOM leaves the
 * header fields to TfFieldEditor and keeps the component lines in Grid1. LoadRecord fills the grid
 * after the base load, ValidateRecord checks each line, and AfterSave rewrites the lines, stamps
 * the header, settles the default mark and refuses a loop found by FindBomLoop. The m_filling flag
 * is raised around programmatic grid changes, so the itemChanged handler reacts only to user
 * edits. TfBOMBiao lists BOMDB, deletes a BOM with its lines, and opens TfBOMTree, which draws the
 * nodes LoadBomTree returns.
 */
#include "bomforms.h"

#include "bomstructure.h"
#include "cdbcheckbox.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "entrytable.h"
#include "masterdatanotice.h"
#include "numberformat.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "recordset.h"
#include "sessionparams.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace basedata {

namespace {

// Returns the trimmed text of a cell. A cell with no item yet, such as one in a freshly inserted
// row, gives an empty string.
QString Cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Always puts a new item in the cell. Passing editable=false clears ItemIsEditable, which is how
// the 品名规格 and 类型 columns stay read-only.
void SetCell(QTableWidget *t, int row, int column, const QString &text, bool editable = true)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    t->setItem(row, column, item);
}

// Up to 12 significant digits with no trailing zeros: 2.0 gives "2" and 0.25 gives "0.25".
QString NumberText(double value) { return QString::number(value, 'g', 12); }

} // namespace

TfAddBOM::TfAddBOM(QWidget *parent)
    : TfFieldEditor(parent, QStringLiteral("基本资料--BOM(产品物料表)"), QStringLiteral("BOMDB"), QStringLiteral("编号"),
                    0,
                    {{"编号"}, {"产品编号", FieldSpec::Lookup, "SELECT 物料编号,品名规格 FROM SPMCB ORDER BY 物料编号"},
                     {"版本号"}, {"BOM用途"}, {"附注", FieldSpec::Memo}},
                    nullptr),
      Grid1(new EntryTable(0, ColumnCount, body()))
{
    setObjectName(QStringLiteral("fAddBOM"));
    m_what = QStringLiteral("BOM");
    auto *preferred = new TCDBCheckBox(body());
    preferred->setObjectName(QStringLiteral("默认使用"));
    preferred->setText(QStringLiteral("默认使用"));
    preferred->FieldName = QStringLiteral("默认使用");
    // The checkbox's state reaches the record only through this handler, written as 1 or 0 into
    // 默认使用.
    connect(preferred, &TCDBCheckBox::OnDataSave, this, [preferred](QObject *, Recordset &record) {
        record.setValue(QStringLiteral("默认使用"), preferred->isChecked() ? 1 : 0);
    });
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setHorizontalHeaderLabels({QStringLiteral("子件编号"), QStringLiteral("品名规格"), QStringLiteral("类型"),
                                      QStringLiteral("用量"), QStringLiteral("基数"), QStringLiteral("损耗率"),
                                      QStringLiteral("备注")});
    Grid1->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    Grid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid1->setTabKeyNavigation(true);
    // Applies only when the body uses a grid layout. The checkbox goes on the next free row in
    // column 1; the component grid below it spans three columns and takes the spare height.
    if (auto *grid = qobject_cast<QGridLayout *>(body()->layout())) {
        const int row = grid->rowCount();
        grid->addWidget(preferred, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("子件"), body()), row + 1, 0);
        grid->addWidget(Grid1, row + 1, 1, 1, 3);
        grid->setRowStretch(row + 1, 1);
    }
    setTabOrder(field(QStringLiteral("附注")), preferred);
    setTabOrder(preferred, Grid1);
    keepEntryRow();
    // Changes made while m_filling is set come from this class and are ignored. Otherwise a change
    // in the 子件编号 column refreshes that row's name and type, and any change may add a new entry
    // row.
    connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_filling)
            return;
        if (item->column() == ColCode)
            codeEdited(item->row());
        keepEntryRow();
    });
    resize(760, 520);
}

void TfAddBOM::keepEntryRow()
{
    // One empty line at the end to type the next component into.
    const int rows = Grid1->rowCount();
    // A row is added when the grid is empty or the last row's code is filled in. With rows 0 to 2
    // and A01 typed into row 2's code, row 3 is inserted. m_filling is raised because SetCell
    // fires itemChanged.
    if (rows == 0 || !Cell(Grid1, rows - 1, ColCode).isEmpty()) {
        m_filling = true;
        Grid1->insertRow(rows);
        SetCell(Grid1, rows, ColName, QString(), false);
        SetCell(Grid1, rows, ColType, QString(), false);
        m_filling = false;
    }
}

void TfAddBOM::codeEdited(int row)
{
    const QString code = Cell(Grid1, row, ColCode);
    QString name, type;
    // An empty code, a code not in SPMCB, or a failed query all leave name and type empty. A
    // DbError here is swallowed without a message.
    if (!code.isEmpty()) {
        try {
            PooledQuery q(pool(), QStringLiteral("SELECT 品名规格, 类型 FROM SPMCB WHERE 物料编号=?"), {code});
            if (!q->eof()) {
                name = q->text(0);
                type = q->text(1);
            }
        } catch (const DbError &) {
        }
    }
    m_filling = true;
    SetCell(Grid1, row, ColName, name, false);
    SetCell(Grid1, row, ColType, type, false);
    // 基数 is set to 1 only for a row that has a code and no 基数 yet, so a value already typed is
    // kept.
    if (!code.isEmpty() && Cell(Grid1, row, ColBase).isEmpty())
        SetCell(Grid1, row, ColBase, QStringLiteral("1"));
    m_filling = false;
}

void TfAddBOM::LoadRecord()
{
    // The header loads first. keyValue then selects the loaded record's lines in ID order.
    TfFieldEditor::LoadRecord();
    m_filling = true;
    Grid1->setRowCount(0);
    try {
        PooledQuery q(pool(),
                      QStringLiteral("SELECT I.子件编号, S.品名规格, S.类型, I.用量, I.基数, I.损耗率, I.备注 FROM BOMDB_ITEM I "
                                     "LEFT JOIN SPMCB S ON S.物料编号=I.子件编号 WHERE I.编号=? ORDER BY I.ID"),
                      {keyValue});
        for (q->first(); !q->eof(); q->next()) {
            const int row = Grid1->rowCount();
            Grid1->insertRow(row);
            // The query's columns follow the Column enum, so c indexes both. 用量, 基数 and 损耗率 go
            // through NumberText, NULL becomes an empty cell, and only 品名规格 and 类型 are read-only.
            for (int c = 0; c < ColumnCount; ++c) {
                const QVariant v = q->value(c);
                const bool number = c == ColUsage || c == ColBase || c == ColLoss;
                SetCell(Grid1, row, c, v.isNull() ? QString() : number ? NumberText(v.toDouble()) : v.toString(),
                        c != ColName && c != ColType);
            }
        }
    } catch (const DbError &e) {
        // On failure the rows read so far stay, and keepEntryRow below still adds the entry row.
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
    m_filling = false;
    keepEntryRow();
}

void TfAddBOM::ClearForNew()
{
    // The grid is emptied and given its entry row before the base class clears the header fields.
    m_filling = true;
    Grid1->setRowCount(0);
    m_filling = false;
    keepEntryRow();
    TfFieldEditor::ClearForNew();
}

bool TfAddBOM::ValidateRecord()
{
    if (!TfFieldEditor::ValidateRecord())
        return false;
    const QString product = fieldText(QStringLiteral("产品编号"));
    if (product.isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,产品编号 没有录入"));
        return false;
    }
    // Rows without a code, the entry row among them, are skipped. The first failing check stops
    // validation and puts its 1-based row number in the message.
    int lines = 0;
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        const QString code = Cell(Grid1, row, ColCode);
        if (code.isEmpty())
            continue;
        ++lines;
        const QString where = QStringLiteral("第%1行 ").arg(row + 1);
        if (code == product) {
            ShowInfo(where + QStringLiteral("子件 ") + code + QStringLiteral(" 就是产品本身"));
            return false;
        }
        if (!RecordExists(pool(), QStringLiteral("SELECT 物料编号 FROM SPMCB WHERE 物料编号=?"), {code})) {
            ShowInfo(where + QStringLiteral("子件 ") + code + QStringLiteral(" 不存在,请先建立它的资料"));
            return false;
        }
        // 用量 must be present, while 基数 and 损耗率 may be empty. Any value given must parse. 用量 and 基数
        // must also be above 0, but 损耗率 takes any number, so 用量 0 is refused while 损耗率 -1 passes.
        const struct { int column; const char *caption; bool required; } numbers[] = {
            {ColUsage, "用量", true}, {ColBase, "基数", false}, {ColLoss, "损耗率", false}};
        for (const auto &n : numbers) {
            const QString text = Cell(Grid1, row, n.column);
            if (text.isEmpty() && !n.required)
                continue;
            long double value = 0;
            try {
                value = ParseNumber(text);
            } catch (const ConversionError &) {
                ShowInfo(where + QString::fromUtf8(n.caption) + QStringLiteral("必须是数字"));
                return false;
            }
            if (n.column != ColLoss && value <= 0) {
                ShowInfo(where + QString::fromUtf8(n.caption) + QStringLiteral("必须大于0"));
                return false;
            }
        }
    }
    // A BOM whose rows all lack a code is refused even when its header is complete.
    if (lines == 0) {
        ShowInfo(QStringLiteral("BOM没有子件"));
        return false;
    }
    return true;
}

bool TfAddBOM::AfterSave()
{
    // number is the key as now shown; keyValue is the key the record was loaded with, empty for a
    // new BOM as the stamp below assumes. Deleting lines under both numbers means a changed number
    // leaves no lines under the old one.
    const QString number = ShownKey();
    const QString product = fieldText(QStringLiteral("产品编号"));
    TVXDataSetSpool &p = pool();
    if (!p.ExecuteStatement(QStringLiteral("DELETE FROM BOMDB_ITEM WHERE 编号=? OR 编号=?"), {number, keyValue}))
        return false;
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        const QString code = Cell(Grid1, row, ColCode);
        if (code.isEmpty())
            continue;
        // Empty number cells become NULL, except 基数, which is stored as 1 when empty.
        auto number_ = [&](int column) -> QVariant {
            const QString text = Cell(Grid1, row, column);
            return text.isEmpty() ? QVariant() : QVariant(double(ParseNumber(text)));
        };
        QVariant base = number_(ColBase);
        if (base.isNull())
            base = 1.0;
        if (!p.ExecuteStatement(QStringLiteral("INSERT INTO BOMDB_ITEM(编号,子件编号,用量,基数,损耗率,备注) VALUES(?,?,?,?,?,?)"),
                                {number, code, number_(ColUsage), base, number_(ColLoss), Cell(Grid1, row, ColNote)}))
            return false;
    }
    // The user name is empty when the host has no session params.
    const QString user = PluginHost::context().params ? PluginHost::params().value(QStringLiteral("username")) : QString();
    // A new BOM gets its creator and version 0. An existing one gets its modifier and the version
    // raised by one, with NULL counted as 0, so 2 becomes 3 and NULL becomes 1.
    if (!p.ExecuteStatement(keyValue.isEmpty()
                                ? QStringLiteral("UPDATE BOMDB SET 制单=?, 修改版次=0 WHERE 编号=?")
                                : QStringLiteral("UPDATE BOMDB SET 修改人=?, 修改版次=COALESCE(修改版次,0)+1 WHERE 编号=?"),
                            {user, number}))
        return false;
    // When this BOM is saved as the default, the mark is cleared from the product's other BOMs,
    // leaving this one the only default among them.
    if (RecordExists(p, QStringLiteral("SELECT 编号 FROM BOMDB WHERE 编号=? AND 默认使用=1"), {number})
        && !p.ExecuteStatement(QStringLiteral("UPDATE BOMDB SET 默认使用=0 WHERE 产品编号=? AND 编号<>?"), {product, number}))
        return false;
    // The loop check covers every BOM of the product as now written, this one included. A loop
    // makes AfterSave show the path and return false.
    const QStringList loop = FindBomLoop(p, product);
    if (!loop.isEmpty()) {
        ShowInfo(QStringLiteral("BOM出现循环,产品不能是它自己的子件: ") + loop.join(QStringLiteral(" → ")));
        return false;
    }
    // Only a save that passed every step posts the material-change notice.
    PostMasterDataChanged(KindMaterial);
    return true;
}

TfBOMBiao::TfBOMBiao(QWidget *parent)
    : TfFieldList(parent, QStringLiteral("BOM(产品物料表)"), QStringLiteral("BOMDB"), QStringLiteral("编号"),
                  QStringLiteral("编号,产品编号,版本号,BOM用途,默认使用,附注"), nullptr, KindMaterial, QStringLiteral("BOM"))
{
    setObjectName(QStringLiteral("fBOMBiao"));
    setEditorClass<TfAddBOM>();
    setFunctionNumber(kFunction);
    aTree = new QAction(QStringLiteral("结构"), this);
    aTree->setObjectName(QStringLiteral("aTree"));
    addAction(aTree);
    ToolBar1->addAction(aTree);
    PopupMenu1->addAction(aTree);
    // Does nothing without a current row or with an empty key. The structure dialog runs modally
    // and is destroyed when the lambda ends.
    connect(aTree, &QAction::triggered, this, [this] {
        QString key;
        if (!CurrentKey(key) || key.isEmpty())
            return;
        TfBOMTree tree(key, this);
        tree.exec();
    });
}

void TfBOMBiao::DeleteRecord()
{
    QString key;
    if (!CurrentKey(key) || key.isEmpty())
        return;
    // Declining the confirmation leaves both tables untouched.
    if (AskQuestion(QStringLiteral("真的要删除吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    try {
        // The lines and the header are deleted together. commit is reached only when both
        // statements succeed, and a DbError skips it and shows the message.
        Transaction transaction(pool());
        if (!pool().ExecuteStatement(QStringLiteral("DELETE FROM BOMDB_ITEM WHERE 编号=?"), {key})
            || !pool().ExecuteStatement(QStringLiteral("DELETE FROM BOMDB WHERE 编号=?"), {key}))
            return;
        transaction.commit();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
        return;
    }
    // The notice and the refresh follow only a committed delete.
    PostMasterDataChanged(KindMaterial);
    Refresh();
}

TfBOMTree::TfBOMTree(const QString &bomNumber, QWidget *parent) : QDialog(parent), Tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("fBOMTree"));
    setWindowTitle(QStringLiteral("BOM结构 ") + bomNumber);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderLabels({QStringLiteral("子件编号"), QStringLiteral("品名规格"), QStringLiteral("类型"),
                           QStringLiteral("用量"), QStringLiteral("基数"), QStringLiteral("单位用量"),
                           QStringLiteral("BOM")});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tree);
    try {
        // Nodes come in tree order and each parent is appended before its children, so
        // items[n.parent] already exists when a child is built. A DbError leaves the tree empty
        // because no list is returned.
        const QList<BomNode> nodes = LoadBomTree(PluginHost::pool(), bomNumber);
        QList<QTreeWidgetItem *> items;
        items.reserve(nodes.size());
        for (const BomNode &n : nodes) {
            QTreeWidgetItem *parentItem = n.parent >= 0 ? items[n.parent] : nullptr;
            auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(Tree);
            item->setText(0, n.code);
            item->setText(1, n.name);
            // A component that is one of its own ancestors shows 循环! in place of its type, and
            // LoadBomTree does not expand it.
            item->setText(2, n.loop ? QStringLiteral("循环!") : n.type);
            item->setText(3, NumberText(n.usage));
            item->setText(4, NumberText(n.base));
            item->setText(5, NumberText(n.perProduct));
            item->setText(6, n.subBom);
            items << item;
        }
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
    Tree->expandAll();
    Tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resize(760, 480);
}

} // namespace basedata
