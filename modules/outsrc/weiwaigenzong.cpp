/*
 * Shows everything booked against one outsourcing order. Grid1 holds the order's product lines and
 * sits above a tab widget with four page grids, split vertically. ShowOrder stores the number in
 * m_order and refills every grid from queries bound to it. The material-at-firm page is computed
 * in code instead of read by one statement. A focusChanged hook remembers the grid that last held
 * the focus, and ReportGrid hands that grid to print and export.
 */
#include "weiwaigenzong.h"

#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "materialheld.h"
#include "reportgridfill.h"
#include "reportstatement.h"
#include "sessionparams.h"
#include "weiwaizaichang.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace outsrc {

namespace {

// Paints each row the grid reports as a total row grey with dark blue text. The connection has
// `context` as receiver, so it ends when that object is destroyed.
void PaintTotalRows(TCDGrid *grid, QObject *context)
{
    QObject::connect(grid, &TCDGrid::OnGetCellColor, context, [grid](TCDGrid *, int, int row, QColor &brush, QColor &font) {
        if (grid->IsTotalRow(row)) {
            brush = QColor(232, 232, 232);
            font = QColor(0, 0, 128);
        }
    });
}

// Settings every grid of the report shares: sorting by header click, whole-row selection, the
// total label "合计" and its own layout file.
void SetUpGrid(TCDGrid *grid, const QString &layoutFile)
{
    grid->CanSort = true;
    grid->SetRowSelect(true);
    grid->SumText = QStringLiteral("合计");
    grid->CfgFile = layoutFile;
}

} // namespace

TfbWWZBiao::TfbWWZBiao(QWidget *parent) : TfbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("外发入库单跟踪情况表"));
    // One order at a time: no condition dialog and no column choice.
    aAdvance->setVisible(false);
    aSetColumn->setVisible(false);

    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("palTop"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(6, 4, 6, 4);
    // Only an order of the list can be chosen; Enter shows it (the filter below).
    cDD = AddConditionBox<TCDBInplaceGridComboBox>(
        {ConditionField::Lookup, QStringLiteral("cDD"), {}, QStringLiteral("外发订单号"),
         QStringLiteral("SELECT 订单号 FROM WWDDB GROUP BY 订单号 ORDER BY 订单号"), 1, 0, {}, {}, 180},
        topLayout);
    topLayout->addStretch(1);
    // The filter sees Enter in the order box before the box handles the key itself.
    cDD->installEventFilter(this);

    SetUpGrid(Grid1, QStringLiteral("wwdd09.grd"));
    Grid1->SumText = QStringLiteral("合计");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    GridLL = addPage(QStringLiteral("订单领料情况"), QStringLiteral("GridLL"), QStringLiteral("wwll09.grd"));
    GridJN = addPage(QStringLiteral("外发检验情况"), QStringLiteral("GridJN"), QStringLiteral("wwjn09.grd"));
    GridRK = addPage(QStringLiteral("外发入库情况"), QStringLiteral("GridRK"), QStringLiteral("wwrk09.grd"));
    GridZC = addPage(QStringLiteral("外发物料在厂情况"), QStringLiteral("GridZC"), QStringLiteral("wwzc09.grd"));
    GridZC->SetSQLDATA(QStringLiteral("物料编号,品名规格,单位,需发数量,已发数量,退回数量,耗用数量,在厂数量"));

    // Grid1 is taken out of the base layout and put into the splitter, so the base layout must be
    // a QVBoxLayout. Stretch factors 1 and 2 give the pages twice Grid1's share of the height.
    auto *body = static_cast<QVBoxLayout *>(layout());
    body->removeWidget(Grid1);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(Grid1);
    m_splitter->addWidget(PageControl1);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 2);
    body->addWidget(top);
    body->addWidget(m_splitter, 1);

    // Grid1 is the report grid until some grid receives the focus.
    m_lastGrid = Grid1;
    // Focus moving into one of the five grids, or into a child such as its viewport or an editor,
    // makes that grid the last grid. Focus moving anywhere else keeps the previous choice.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (TCDGrid *grid : {Grid1, GridLL, GridJN, GridRK, GridZC})
            if (now && (now == grid || grid->isAncestorOf(now)))
                m_lastGrid = grid;
    });
    setFocusProxy(cDD);
}

// Each page grid belongs to the tab widget, takes Grid1's top colour and opens the shared
// PopupMenu1 at the right-click position mapped to screen coordinates. The caller keeps the
// returned pointer.
TCDGrid *TfbWWZBiao::addPage(const QString &caption, const QString &name, const QString &layoutFile)
{
    auto *grid = new TCDGrid(PageControl1);
    grid->setObjectName(name);
    SetUpGrid(grid, layoutFile);
    grid->TopColor = Grid1->TopColor;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &pos) { PopupMenu1->exec(grid->viewport()->mapToGlobal(pos)); });
    PaintTotalRows(grid, this);
    PageControl1->addTab(grid, caption);
    return grid;
}

void TfbWWZBiao::FormCreated()
{
    for (TCDGrid *grid : {GridLL, GridJN, GridRK, GridZC})
        grid->Loaded();
}

bool TfbWWZBiao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cDD && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter acts only while the list is closed, so Enter in an open list still picks an item.
        // Returning true swallows the key.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !cDD->DroppedDown()) {
            ShowOrder(cDD->text().trimmed());
            return true;
        }
    }
    return TfbiaoBaseClass::eventFilter(watched, event);
}

void TfbWWZBiao::BitBtn1Click() { ShowOrder(cDD->text().trimmed()); }

// Reruns the order last shown; before any order has been shown it uses the text in the box.
void TfbWWZBiao::RefreshData() { ShowOrder(m_order.isEmpty() ? cDD->text().trimmed() : m_order); }

TCDGrid *TfbWWZBiao::ReportGrid() { return m_lastGrid ? m_lastGrid : Grid1; }

// A column gets a total when its header text in row 0 appears in `totals`. With {"数量"} only the
// column titled 数量 is summed. On a failed query the grid is left without totals set.
void TfbWWZBiao::fillGrid(TCDGrid *grid, const QString &sql, const QStringList &totals)
{
    if (!OpenReportIntoGrid(pool(), sql, *grid, false, &params(), {m_order}))
        return;
    for (int c = 0; c < grid->ColCount(); ++c)
        grid->Columns(c).SetTotal(totals.contains(grid->Cells(c, 0)));
    grid->Total = true;
    grid->TotalCol();
}

void TfbWWZBiao::ShowOrder(const QString &order)
{
    // Without a session nothing changes, not even m_order.
    if (!HasSession())
        return;
    m_order = order;
    const QStringList quantity{QStringLiteral("数量")};
    fillGrid(Grid1,
             QStringLiteral("SELECT 订单号,加工厂商,下单时间,物料编号,品名规格,单位,数量 FROM WWDDB_VIEW "
                            "WHERE 订单号=? ORDER BY ID"),
             quantity);
    // Two equal lines are two movements: UNION ALL keeps both. A return takes material back.
    const QString movements =
        QStringLiteral("SELECT 领料单号,厂商,外发订单号,物料编号,品名规格,单位,数量 FROM WWLLB_VIEW WHERE 外发订单号=? "
                       "UNION ALL SELECT 退料单号,厂商,外发订单号,物料编号,品名规格,单位,-数量 FROM WWTLB_VIEW "
                       "WHERE 外发订单号=? ORDER BY 1");
    // The statement has two placeholders, one per SELECT, and both get the order number. Issues of
    // 10 and a return of 3 show as rows 10 and −3, so the total reads 7.
    if (OpenReportIntoGrid(pool(), movements, *GridLL, false, &params(), {m_order, m_order})) {
        for (int c = 0; c < GridLL->ColCount(); ++c)
            GridLL->Columns(c).SetTotal(c == 6);
        // Column 6 is titled 数量 whatever name the query gave it. A result with fewer columns is
        // left alone.
        if (GridLL->ColCount() > 6)
            GridLL->SetCells(6, 0, QStringLiteral("数量"));
        GridLL->Total = true;
        GridLL->TotalCol();
    }
    fillGrid(GridJN,
             QStringLiteral("SELECT 检验单号,厂商,检验时间,物料编号,品名规格,单位,总数量,抽检数量,品质问题,退回数量,检验员 "
                            "FROM WWJNB_VIEW WHERE 外发订单号=? ORDER BY 检验单号,ID"),
             {QStringLiteral("总数量"), QStringLiteral("抽检数量"), QStringLiteral("退回数量")});
    fillGrid(GridRK,
             QStringLiteral("SELECT 入库单号,厂商,入库时间,物料编号,品名规格,单位,数量 FROM WWRKB_VIEW "
                            "WHERE 外发订单号=? ORDER BY 入库单号,ID"),
             quantity);

    // An empty order number skips the lookup, so the page is filled with no lines. A database
    // error leaves this page as it was, after the other grids have already been refilled.
    QList<QStringList> lines;
    try {
        HeldFilter filter;
        filter.order = m_order;
        if (!m_order.isEmpty())
            for (const HeldLine &line : MaterialHeldAtFirms(pool(), filter))
                lines << HeldLineTexts(line);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("打开表失败,提示:") + e.message());
        return;
    }
    const ComputedColumns &columns = HeldColumns();
    for (int c = 0; c < GridZC->ColCount(); ++c) {
        // A header missing from HeldColumns gives −1 and no total, and so does a title not flagged
        // numeric.
        const int i = int(columns.titles.indexOf(GridZC->Cells(c, 0)));
        GridZC->Columns(c).SetTotal(i >= 0 && columns.numeric.value(i));
    }
    GridZC->Total = true;
    FillComputedGrid(*GridZC, columns, lines);
}

} // namespace outsrc
