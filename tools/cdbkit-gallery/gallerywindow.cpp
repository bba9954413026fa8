/*
 * Builds the gallery's main window: a tab widget holding the TCDBGrid bill page and the
 * TCDBInplaceGridComboBox page made here, the two pages from galleryotherpage, and a status label.
 * Every event handler the pages hook up reports through log, which only replaces the status text.
 * The bill grid's columns are addressed through BillColumn, whose order must match the title list
 * and the script that names a column by number. The accessors hand out the grid and the combo so
 * that main can drive them for screenshots.
 */
#include "gallerywindow.h"

#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "cdbmultigridpicture.h"
#include "galleryotherpage.h"
#include "gridhelpers.h"
#include "inplacegrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The enumerators double as column indexes 0 to 10, and ColumnCount (11) is the number of columns.
// ConfigureBillGrid indexes its titles with them, so the titles must keep the same order and
// length.
enum BillColumn { Seq, Code, Name, Qty, Price, Amount, JinE, Checked, Date, Photo, Note, ColumnCount };

// Makes a 64×40 white picture with a 48×32 ellipse in the given colour. The ellipse is inset 8 and
// 4 pixels, so it sits centred.
QImage SamplePicture(const QColor &color)
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(color);
    p.drawEllipse(QRect(8, 4, 48, 32));
    return AsJpegPicture(image);
}

void ConfigureBillGrid(TCDBGrid &grid)
{
    grid.SetColCount(ColumnCount);
    const QStringList titles{"序号", "编码", "名称", "数量", "单价", "金额", "金额(格)", "选择", "日期", "图片", "备注"};
    for (int c = 0; c < ColumnCount; ++c)
        grid.Columns(c).SetDispText(titles[c]);
    grid.Columns(Seq).SetDataType(cbSequence);
    grid.Columns(Code).SetDataType(cbDropDownAndMate);
    grid.Columns(Name).SetDataType(cbButton);
    grid.Columns(Qty).SetDataType(cbNumeric);
    grid.Columns(Qty).Total = true;
    grid.Columns(Qty).Alignment = Qt::AlignRight;
    grid.Columns(Price).SetDataType(cbCurrency);
    grid.Columns(Price).Alignment = Qt::AlignRight;
    grid.Columns(Amount).SetDataType(cbCurrency);
    grid.Columns(Amount).Alignment = Qt::AlignRight;
    grid.Columns(Amount).Total = true;
    // [单价] and [数量] are the titles given to Price and Qty above, so renaming either title breaks
    // this script. On the first sample line those columns hold 0.35 and 120.
    grid.Columns(Amount).Script = QStringLiteral("[单价]*[数量]");
    grid.Columns(JinE).SetDataType(cbJinE);
    grid.Columns(JinE).Total = true;
    // COL5 names column 5, which is Amount in BillColumn. Moving Amount to another index would
    // point this script at a different column.
    grid.Columns(JinE).Script = QStringLiteral("[COL5]");
    grid.Columns(Checked).SetDataType(cbCheck);
    grid.Columns(Checked).Alignment = Qt::AlignHCenter;
    grid.Columns(Date).SetDataType(cbDateTime);
    grid.Columns(Photo).SetDataType(cbImage);
    grid.Columns(Note).SetDataType(cbMemo);
    grid.SetSumText(QStringLiteral("合计"));
    grid.ShortCutKey = QKeySequence(Qt::Key_F3);
    grid.Unique = true;

    // Code's drop-down gets three parallel lists of five entries each: codes, names and units. An
    // entry's position ties its code to its name and unit, so the lists must stay aligned.
    TMultiStrings *parts = grid.GetGridObjects(Code);
    parts->SetCount(3);
    parts->SetItems(0, {"A01", "A02", "B01", "B02", "C01"});
    parts->SetItems(1, {"六角螺栓 M8", "六角螺母 M8", "平垫圈 8", "弹簧垫圈 8", "不锈钢板 2mm"});
    parts->SetItems(2, {"个", "个", "个", "个", "张"});
    // Two comma-separated button captions. OnGridButtonClick below logs the index it receives.
    parts->ButtonText = QStringLiteral("新增,刷新");

    const struct { const char *code, *name, *qty, *price; } lines[] = {
        {"A01", "六角螺栓 M8", "120", "0.35"}, {"B01", "平垫圈 8", "240", "0.05"}, {"C01", "不锈钢板 2mm", "3", "1234.5"}};
    // The sample lines fill rows 1 to 3, and every one gets the same date.
    int row = 1;
    for (const auto &line : lines) {
        grid.SetNewCells(Code, row, QString::fromUtf8(line.code));
        grid.SetCells(Name, row, QString::fromUtf8(line.name));
        grid.SetCells(Qty, row, QString::fromUtf8(line.qty));
        grid.SetCells(Price, row, QString::fromUtf8(line.price));
        grid.SetCells(Date, row, QStringLiteral("2026-12-12"));
        ++row;
    }
    // Only row 1 is checked and given a picture, so the other rows show these columns empty.
    grid.SetCells(Checked, 1, CheckMark);
    auto picture = std::make_unique<TCellPicture>();
    picture->image = SamplePicture(QColor(70, 130, 180));
    // The grid takes the picture over through the moved unique_ptr.
    grid.SetObjects(Photo, 1, std::move(picture));
    // Runs only after every cell above is in place.
    grid.CalcTotal();
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("cdbkit 控件样例"));
    // main depends on this tab order: with --screenshot it expects index 0 to be the bill grid and
    // index 1 the customer combo.
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildBillGridPage(), QStringLiteral("单据表格 TCDBGrid"));
    m_tabs->addTab(buildComboPage(), QStringLiteral("查找组合框 TCDBInplaceGridComboBox"));
    m_tabs->addTab(BuildReportGridPage(), QStringLiteral("报表表格 TCDGrid"));
    m_tabs->addTab(BuildDataControlsPage(), QStringLiteral("数据控件 TCDBEdit…"));
    setCentralWidget(m_tabs);
    m_status = new QLabel(this);
    // A stretch of 1 gives the label the status bar's spare width.
    statusBar()->addWidget(m_status, 1);
    resize(1100, 520);
}

void GalleryWindow::log(const QString &text)
{
    m_status->setText(text);
}

QWidget *GalleryWindow::buildBillGridPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral(
        "Enter 逐格录入 · 编码列可输入代码或名称自动完成 · Ctrl+Insert/Ctrl+Delete 插入/删除行 · "
        "Ctrl+S 导出 · 图片列 F4 载入、Ctrl+V 粘贴、双击查看 · F3 调用选择")));
    auto *grid = new TCDBGrid(page);
    m_grid = grid;
    grid->JiColor = Qt::white;
    grid->OuColor = Qt::white;
    ConfigureBillGrid(*grid);
    // Each handler captures this. The grid is a child of page, and page ends up under the window's
    // tabs, so the window outlives them. Note the argument order: OnSetEditText and OnCheck pass
    // the column before the row, while OnInplaceButtonClick passes the row before the column.
    grid->OnSetEditText = [this](TCDBCustomGrid *, int c, int r, const QString &v) {
        log(QStringLiteral("OnSetEditText 列 %1 行 %2: %3").arg(c).arg(r).arg(v));
    };
    grid->OnLoadData = [this](TCDBCustomGrid *, int c, int r) {
        log(QStringLiteral("OnLoadData 列 %1 行 %2").arg(c).arg(r));
    };
    grid->OnGridButtonClick = [this](QObject *, int index, int c) {
        log(QStringLiteral("OnGridButtonClick 按钮 %1 列 %2").arg(index).arg(c));
    };
    // Writes a fixed text into the cell whose button was pressed, then logs it.
    grid->OnInplaceButtonClick = [this](TCDBCustomGrid *g, int r, int c) {
        g->SetCells(c, r, QStringLiteral("(选择的名称)"));
        log(QStringLiteral("OnInplaceButtonClick 行 %1 列 %2").arg(r).arg(c));
    };
    grid->OnCheck = [this](TCDBCustomGrid *, int c, int r, bool bo) {
        log(QStringLiteral("OnCheck 行 %1: %2").arg(r).arg(bo ? QStringLiteral("选中") : QStringLiteral("取消")));
    };
    layout->addWidget(grid, 1);
    return page;
}

QWidget *GalleryWindow::buildComboPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // codes and names are parallel lists. The row count comes from codes, so both need the same
    // five entries.
    const QStringList codes{"C001", "C002", "C003", "S010", "S011"};
    const QStringList names{"华东机械有限公司", "李四五金店", "张三贸易", "O'Brien 供应", "北方钢材"};

    auto *customer = new TCDBInplaceGridComboBox(page);
    m_customer = customer;
    // Two list columns: the code in column 0 and the name in column 1.
    customer->SetColCount(2);
    customer->ListGrid()->SetRowCount(int(codes.size()));
    customer->ListGrid()->SetColumn(0, codes);
    customer->ListGrid()->SetColumn(1, names);
    customer->ShortCutKey = QKeySequence(Qt::Key_F3);
    customer->OnLoadData = [this](TCDBInplaceGridComboBox *) { log(QStringLiteral("OnLoadData: 打开选择窗口")); };
    customer->AutoNewText = true;
    customer->OnSetNewText = [this](TCDBInplaceGridComboBox *, const QString &t) { log(QStringLiteral("OnSetNewText: ") + t); };
    customer->setFixedWidth(240);
    form->addRow(QStringLiteral("客户(只能选择):"), customer);

    // CanInput is set only on this combo, which matches the labels 只能选择 for the customer and 可输入
    // here.
    auto *free = new TCDBInplaceGridComboBox(page);
    free->SetItems({"现金", "转帐", "支票", "汇票"});
    free->CanInput = true;
    free->SetButtonText(QStringLiteral("新增,删除"));
    // index arrives by reference, and this handler only reads it.
    free->OnItemClick = [this](QObject *, int &index) { log(QStringLiteral("OnItemClick 按钮 %1").arg(index)); };
    free->setFixedWidth(240);
    form->addRow(QStringLiteral("结算方式(可输入):"), free);
    form->addRow(new QLabel(QStringLiteral("输入代码或名称的开头自动完成; ↓ 打开列表; F3 触发 OnLoadData")));
    return page;
}
