/*
 * Provides a base report form: a toolbar of actions, a sortable grid and a hidden query frame
 * shown as a popup, with the data supplied by RefreshData and the other hooks, which are empty
 * here. FormCreate runs once on whichever comes first of polish, show, printing or format setup.
 * It names the form, enables printing, format and column setup by the rights for the form's
 * function tag, and loads the grid layout. Printing and the format designer load cfg/<name>.frf,
 * register row and column datasets built from the grid, and answer the template's variables
 * through GetPrintValue; the grid can also be exported to CSV or .xlsx.
 */
#include "baobiaobaseclass.h"

#include "cdbinfo.h"
#include "cdgrid.h"
#include "cdgridcsv.h"
#include "controlwalk.h"
#include "dialogservice.h"
#include "exporttarget.h"
#include "formclassregistry.h"
#include "functiontag.h"
#include "homefolder.h"
#include "permissions.h"
#include "pluginhost.h"
#include "popupform.h"
#include "printdialogseam.h"
#include "prtpreview.h"
#include "reportdesignerservice.h"
#include "reportstatement.h"
#include "sessionparams.h"
#include "sheetxlsx.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions of popMenu's checkable items; showOperatorMenu stores the chosen one in the control's
// Hint property.
const QStringList &OperatorCaptions()
{
    static const QStringList captions{QStringLiteral("="),  QStringLiteral(">"),  QStringLiteral("<"),
                                      QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>"),
                                      QStringLiteral("like")};
    return captions;
}

// Each action is added to its owner so its shortcut works even where no menu or toolbar shows it.
// WidgetWithChildrenShortcut limits the key to this form, so two open reports do not both take F5.
// The tooltip falls back to the caption.
QAction *MakeAction(QWidget *owner, const QString &name, const QString &caption, const QString &hint,
                    const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    owner->addAction(action);
    return action;
}

// Numeric and currency columns count as numbers for the print layout and for .xlsx export.
bool IsNumericKind(TCDColumnDataType kind) { return kind == cdNumeric || kind == cdCurrency; }

// Lower-case variable names that GetPrintValue answers from the session parameters.
const QStringList &SessionVariables()
{
    static const QStringList names{QStringLiteral("companyname"), QStringLiteral("encpyname"),
                                   QStringLiteral("username"),    QStringLiteral("fax"),
                                   QStringLiteral("telephone"),   QStringLiteral("address")};
    return names;
}

} // namespace

// Actions are built before the panels because the toolbar and menus place them; the report gets
// this form as its environment and both datasets.
TfbiaoBaseClass::TfbiaoBaseClass(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    FILEINFO = new TCDBInfo(this);
    FILEINFO->setObjectName(QStringLiteral("FILEINFO"));
    buildActions();
    buildPanels();
    frReport.setEnvironment(this);
    frReport.addDataset(&RowDataSet);
    frReport.addDataset(&ColDataSet);
}

// Clears the report's environment so it keeps no pointer to a form being destroyed.
TfbiaoBaseClass::~TfbiaoBaseClass()
{
    frReport.setEnvironment(nullptr);
}

void TfbiaoBaseClass::buildActions()
{
    aRefresh = MakeAction(this, QStringLiteral("aRefresh"), QStringLiteral("刷新"), QStringLiteral("刷新数据"), Qt::Key_F5);
    aAdvance = MakeAction(this, QStringLiteral("aAdvance"), QStringLiteral("查询条件"), QStringLiteral("设置查询条件"), Qt::Key_F3);
    aPreview = MakeAction(this, QStringLiteral("aPreview"), QStringLiteral("打印预览"), QStringLiteral("预览报表格式"), Qt::Key_F7);
    aPrint = MakeAction(this, QStringLiteral("aPrint"), QStringLiteral("打印"), QStringLiteral("报印报表"), Qt::Key_F8);
    SetObjectTag(aPrint, 1);
    aSetFormat = MakeAction(this, QStringLiteral("aSetFormat"), QStringLiteral("打印格式"), QStringLiteral("打印格式设置"), Qt::Key_F9);
    aSetColumn = MakeAction(this, QStringLiteral("aSetColumn"), QStringLiteral("栏目设置"), QStringLiteral("要显示的字段列表"), Qt::Key_F2);
    aExportSys = MakeAction(this, QStringLiteral("aExportSys"), QStringLiteral("导出"), {});
    aExportXls = MakeAction(this, QStringLiteral("aExportXls"), QStringLiteral("导成Excel文件"), QStringLiteral("导成Excel文件"));
    aExit = MakeAction(this, QStringLiteral("aExit"), QStringLiteral("退出"), QStringLiteral("退出"), Qt::Key_Escape);

    connect(aRefresh, &QAction::triggered, this, [this] { RefreshData(); });
    connect(aAdvance, &QAction::triggered, this, [this] { ShowConditionDialog(); });
    connect(aPreview, &QAction::triggered, this, [this] { PrintReport(0); });
    connect(aPrint, &QAction::triggered, this, [this] { PrintReport(1); });
    connect(aSetFormat, &QAction::triggered, this, [this] { SetFormat(); });
    connect(aExportSys, &QAction::triggered, this, [this] { ExportGrid(false); });
    connect(aExportXls, &QAction::triggered, this, [this] { ExportGrid(true); });
    // Inside an MDI sub-window the sub-window is closed; otherwise the form closes itself and,
    // with WA_DeleteOnClose, is deleted.
    connect(aExit, &QAction::triggered, this, [this] {
        if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });

    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    // The action group is exclusive, so at most one operator is checked.
    auto *operators = new QActionGroup(popMenu);
    for (const QString &caption : OperatorCaptions()) {
        QAction *item = popMenu->addAction(caption);
        item->setCheckable(true);
        operators->addAction(item);
    }

    popupPrint = new QMenu(this);
    popupPrint->setObjectName(QStringLiteral("popupPrint"));
    popupPrint->addAction(aPreview);
    popupPrint->addAction(aPrint);
    popupPrint->addAction(aSetFormat);

    popupExport = new QMenu(this);
    popupExport->setObjectName(QStringLiteral("popupExport"));
    QAction *csvItem = popupExport->addAction(QStringLiteral("导出excel csv文件"));
    // The CSV item triggers aExportSys, whose file dialog offers both .xlsx and .csv.
    connect(csvItem, &QAction::triggered, aExportSys, &QAction::trigger);
    popupExport->addAction(aExportXls);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (QAction *a : {aRefresh, aAdvance, aPreview, aPrint, aSetFormat, aSetColumn, aExportSys})
        PopupMenu1->addAction(a);
}

void TfbiaoBaseClass::buildPanels()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(aRefresh);
    ToolBar1->addAction(aAdvance);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aPreview);
    ToolBar1->addAction(aPrint);
    // widgetForAction only gives a button once the action is on the toolbar. That button gets the
    // print menu as a drop-down beside its own click.
    m_printButton = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(aPrint));
    if (m_printButton) {
        m_printButton->setMenu(popupPrint);
        m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ToolBar1->addAction(aSetColumn);
    ToolBar1->addAction(aExportSys);
    m_exportButton = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(aExportSys));
    if (m_exportButton) {
        m_exportButton->setMenu(popupExport);
        m_exportButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ToolBar1->addSeparator();
    ToolBar1->addAction(aExit);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Title = new QLabel(Panel1);
    Title->setObjectName(QStringLiteral("Title"));
    Panel1->hide();

    Grid1 = new TCDGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->CanSort = true;
    Grid1->SetRowSelect(true);
    Grid1->SumText = QStringLiteral("合计,小计");
    Grid1->TopColor = palette().color(QPalette::Button);
    Grid1->JiColor = Qt::white;
    Grid1->OuColor = Qt::white;
    Grid1->ValidText = QString(107, QLatin1Char('1'));
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->exec(Grid1->viewport()->mapToGlobal(pos)); });
    // Total rows are painted light grey with dark blue text; other rows keep the grid's colours.
    connect(Grid1, &TCDGrid::OnGetCellColor, this, [this](TCDGrid *, int, int row, QColor &brush, QColor &font) {
        if (Grid1->IsTotalRow(row)) {
            brush = QColor(232, 232, 232);
            font = QColor(0, 0, 128);
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(Grid1, 1);

    // The query frame is kept out of the form's layout. It stays hidden until ShowConditionDialog
    // shows it in a popup, with grpQueryBody above the OK and Cancel buttons.
    grpQuery = new QFrame(this);
    grpQuery->setObjectName(QStringLiteral("grpQuery"));
    auto *queryLayout = new QVBoxLayout(grpQuery);
    grpQueryBody = new QVBoxLayout;
    queryLayout->addLayout(grpQueryBody);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), grpQuery);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), grpQuery);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    queryLayout->addLayout(buttons);
    grpQuery->hide();
    // OK runs BitBtn1Click, which refreshes by default, then closes the popup as accepted; Cancel
    // only closes it as rejected.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
        ClosePopup(BitBtn1, QDialog::Accepted);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ClosePopup(BitBtn2, QDialog::Rejected); });
}

// Null when the toolbar shows no button for the action.
QToolButton *TfbiaoBaseClass::ToolButton1() const
{
    return qobject_cast<QToolButton *>(ToolBar1->widgetForAction(aRefresh));
}

QToolButton *TfbiaoBaseClass::ToolButton5() const
{
    return qobject_cast<QToolButton *>(ToolBar1->widgetForAction(aExit));
}

// The pool and parameters are only pointed to, not owned, so they must outlive the form; until
// they are set, pool() and params() fall back to the host's.
void TfbiaoBaseClass::UseSession(TVXDataSetSpool &pool, SessionParams &params)
{
    m_pool = &pool;
    m_params = &params;
}

TVXDataSetSpool &TfbiaoBaseClass::pool() const { return m_pool ? *m_pool : PluginHost::pool(); }

SessionParams &TfbiaoBaseClass::params() const { return m_params ? *m_params : PluginHost::params(); }

// True when both a pool and parameters can be had, from UseSession or from the host context.
bool TfbiaoBaseClass::HasSession() const
{
    return (m_pool || PluginHost::context().pool) && (m_params || PluginHost::context().params);
}

// A form with no function tag in range, or with no session yet, is allowed everything; otherwise
// the bit is read from the quanxian character for its tag.
bool TfbiaoBaseClass::MayUse(int bit) const
{
    const int n = ObjectTag(this);
    if (n <= 0 || n >= Permissions::kFunctionLimit || !HasSession())
        return true;
    return Permissions::HasRight(params().value(QStringLiteral("quanxian")), n, bit);
}

bool TfbiaoBaseClass::CheckRight(int bit) const
{
    if (MayUse(bit))
        return true;
    ShowInfo(QStringLiteral("对不起,您不具有此功能的权限."));
    return false;
}

// Runs only once, guarded by m_created, because polish, show, printing and format setup each call
// it and the first of them does the work.
void TfbiaoBaseClass::FormCreate()
{
    if (m_created)
        return;
    m_created = true;
    if (objectName().isEmpty())
        setObjectName(FormClassRegistry::ClassNameOf(metaObject()->className()).mid(1));
    setWindowTitle(Title->text());
    // Every right the permission page offers for a list is checked here: printing, the print
    // format and the column setup each by its own bit.
    for (QAction *a : {aPreview, aPrint})
        a->setEnabled(MayUse(Permissions::Print));
    aSetFormat->setEnabled(MayUse(Permissions::PrintFormat));
    aSetColumn->setEnabled(MayUse(Permissions::ColumnSetup));
    // Buttons that derived forms added stand before the separator and the exit button.
    const QList<QAction *> actions = ToolBar1->actions();
    const int exitAt = int(actions.indexOf(aExit));
    // For example [Refresh, |, Exit, Custom] becomes [Refresh, Custom, |, Exit]; exitAt > 0 keeps
    // exitAt − 1 a valid index.
    if (exitAt > 0 && exitAt != actions.size() - 1) {
        QAction *separator = actions[exitAt - 1];
        ToolBar1->removeAction(aExit);
        if (separator->isSeparator())
            ToolBar1->removeAction(separator);
        ToolBar1->addSeparator();
        ToolBar1->addAction(aExit);
    }
    // The layout file defaults to <objectName>.grd when none was set; Loaded() runs after that,
    // then the FormCreated hook and the condition lists.
    if (Grid1->CfgFile.isEmpty())
        Grid1->CfgFile = objectName() + QStringLiteral(".grd");
    Grid1->Loaded();
    FormCreated();
    FillConditionLists();
}

void TfbiaoBaseClass::OpenDocument(const QString &) {}

TCDGrid *TfbiaoBaseClass::ReportGrid() { return Grid1; }

void TfbiaoBaseClass::ActivateHook() {}

void TfbiaoBaseClass::RefreshData() {}

void TfbiaoBaseClass::SetCondition(const QString &) {}

void TfbiaoBaseClass::BitBtn1Click() { RefreshData(); }

// Goes through the OK button so it takes the same path as a user's confirmation, closing the popup
// included.
void TfbiaoBaseClass::runDefaultQuery() { BitBtn1->click(); }

void TfbiaoBaseClass::applyCondition(const QString &condition) { SetCondition(condition); }

// Clicks the refresh tool button when there is one, as a user would; otherwise the action is
// triggered, which reaches RefreshData the same way.
void TfbiaoBaseClass::refreshReport()
{
    if (QToolButton *button = ToolButton1())
        button->click();
    else
        aRefresh->trigger();
}

int TfbiaoBaseClass::reportGridRowCount() const { return Grid1->RowCount(); }

bool TfbiaoBaseClass::OpenReportStatement(const QString &sql, const QVariantList &values)
{
    return OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

void TfbiaoBaseClass::ShowConditionDialog()
{
    ShowInPopup(grpQuery, this, QStringLiteral("设置查询条件"), nullptr);
}

// One template per report form, cfg/<objectName>.frf under the home folder.
QString TfbiaoBaseClass::TemplatePath() const
{
    return HomePath(QStringLiteral("cfg/") + objectName() + QStringLiteral(".frf"));
}

// ColDataSet gets one record per grid column and RowDataSet one per data row, since row 0 holds
// the headers that GetPrintValue matches by name. The lambdas capture grid by reference, so the
// datasets must not run after the grid is gone; the callers clear m_printGrid when they are done.
void TfbiaoBaseClass::preparePrintSources(TCDGrid &grid)
{
    m_printGrid = &grid;
    ColDataSet.setRangeEndCount(grid.ColCount());
    RowDataSet.setRangeEndCount(qMax(0, grid.RowCount() - 1));
    ColDataSet.columnWidth = [&grid](int c) { return ScreenPixelsToMm(grid.Columns(c).Width()); };
    ColDataSet.numericColumn = [&grid](int c) { return IsNumericKind(grid.Columns(c).DataType()); };
    // The columns that name a line: the grid's fixed ones, or else the text columns it starts with.
    int naming = grid.FixedCols;
    if (naming <= 0)
        while (naming < grid.ColCount() && !IsNumericKind(grid.Columns(naming).DataType()))
            ++naming;
    ColDataSet.repeatedColumns = naming;
    ColDataSet.twoLevelTitles = grid.MultiTitle();
    // The datasets are removed and added again so each run starts with exactly these two.
    frReport.clearDatasets();
    frReport.addDataset(&RowDataSet);
    frReport.addDataset(&ColDataSet);
    frReport.setEnvironment(this);
    frReport.name = objectName();
    frReport.ownerName = objectName();
}

// tag 1 prints straight away and any other value opens the preview; both need the print right.
void TfbiaoBaseClass::PrintReport(int tag)
{
    FormCreate();
    if (!CheckRight(Permissions::Print))
        return;
    const QString path = TemplatePath();
    // A report without its own template gets a copy of cfg/biaoBaseClass.frf, its folder made
    // first; if there is no standard template or the copy fails, the user is asked to create one.
    if (!QFile::exists(path)) {
        const QString standard = HomePath(QStringLiteral("cfg/biaoBaseClass.frf"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFile::exists(standard) || !QFile::copy(standard, path)) {
            DialogService::instance().showMessage(QStringLiteral("不存在打印格式文件,请在打印格式中创建它"));
            return;
        }
        // The copy is the report's own template: the designer must be able to save it.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
    TCDGrid *grid = ReportGrid();
    if (!grid || !frReport.loadFromFile(path))
        return;
    frReport.fileName = path;
    preparePrintSources(*grid);
    TprtPreview preview(this, nullptr, &frReport);
    // The preview offers format editing only while the format action is enabled.
    preview.SetFormatAllowed(aSetFormat->isEnabled());
    if (frReport.prepare()) {
        if (tag == 1)
            PrintDirect(frReport.prepared(), Title->text());
        else {
            preview.showReport(frReport.prepared());
            preview.exec();
        }
    }
    // Reset so GetPrintValue falls back to ReportGrid outside a print run.
    m_printGrid = nullptr;
}

void TfbiaoBaseClass::SetFormat()
{
    FormCreate();
    if (!CheckRight(Permissions::PrintFormat))
        return;
    const QString path = TemplatePath();
    // A missing or unreadable template leaves an empty report, while fileName still points at this
    // form's template path.
    if (!QFile::exists(path) || !frReport.loadFromFile(path))
        frReport.clear();
    frReport.fileName = path;
    if (TCDGrid *grid = ReportGrid())
        preparePrintSources(*grid);
    ReportDesignerService::instance().design(frReport, this);
    m_printGrid = nullptr;
}

// The chosen file's suffix, not the filter, picks the format: .csv writes the grid model, and
// anything else an .xlsx sheet. A cancelled dialog returns false without a message.
bool TfbiaoBaseClass::ExportGrid(bool xlsxOnly)
{
    const QString xlsxFilter = QStringLiteral("Excel 文件(*.xlsx)");
    const QString filter = xlsxOnly ? xlsxFilter : xlsxFilter + QStringLiteral(";;excel csv file(*.csv)");
    TCDGrid *grid = ReportGrid();
    if (!grid)
        return false;
    const QString path = ChooseExportFile(QStringLiteral("导出"), filter);
    if (path.isEmpty())
        return false;
    QString error;
    bool ok = false;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("csv")) {
        ok = WriteGridCsv(*grid->Model(), path, &error);
    } else {
        TextSheet table;
        // The sheet takes the title's name unless the title is empty, in which case TextSheet's
        // own name stays.
        table.sheetName = Title->text().isEmpty() ? table.sheetName : Title->text();
        for (int c = 0; c < grid->ColCount(); ++c) {
            TCDColumn column = grid->Columns(c);
            table.numericColumns << IsNumericKind(column.DataType());
            // Widths are pixels divided by 7, at least 4: a 70-pixel column gives 10, a 20-pixel
            // one 4.
            table.columnWidths << qMax(4.0, column.Width() / 7.0);
        }
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->ColCount(); ++c)
                row << grid->Cells(c, r);
            table.rows << row;
            // Row 0, the header, and the total rows are bold.
            if (r == 0 || grid->IsTotalRow(r))
                table.boldRows << r;
        }
        ok = WriteSheetXlsx(table, path, &error);
    }
    if (!ok)
        ShowInfo(QStringLiteral("导出失败:") + error);
    return ok;
}

bool TfbiaoBaseClass::getValue(const QString &name, QString &value) { return GetPrintValue(name, value); }

// Names are tried in this order: the session variables, then a grid header in any case, which
// gives that column's cell on the current line, then title, header and cell, then a control bound
// to the field, or component@property.
bool TfbiaoBaseClass::GetPrintValue(const QString &name, QString &value)
{
    const QString lower = name.toLower();
    if (SessionVariables().contains(lower)) {
        value = params().value(lower);
        return true;
    }
    TCDGrid *grid = m_printGrid ? m_printGrid : ReportGrid();
    // The current line is the row dataset's record plus one, as row 0 is the header; at the
    // dataset's end it is the first data row.
    const int line = RowDataSet.eof() ? 1 : RowDataSet.recNo() + 1;
    if (grid) {
        for (int c = 0; c < grid->ColCount(); ++c)
            if (grid->Cells(c, 0).compare(name, Qt::CaseInsensitive) == 0) {
                value = grid->Cells(c, line);
                return true;
            }
    }
    if (lower == QLatin1String("title")) {
        value = Title->text();
        return true;
    }
    if (grid && lower == QLatin1String("header")) {
        // header and cell use the column dataset's record as the column index.
        value = grid->Cells(ColDataSet.recNo(), 0);
        return true;
    }
    if (grid && lower == QLatin1String("cell")) {
        value = grid->Cells(ColDataSet.recNo(), line);
        return true;
    }
    // Searching from position 1 keeps a leading @ from splitting the name: @x is looked up as a
    // control, Title@text as the text property of Title.
    const int at = int(name.indexOf(QLatin1Char('@'), 1));
    if (at < 0) {
        QWidget *control = FindControlByField({this}, name, true);
        auto *aware = control ? dynamic_cast<CDBDataAware *>(control) : nullptr;
        if (!aware)
            return false;
        value = aware->cdbText();
        return true;
    }
    const QString component = name.left(at);
    const QString property = name.mid(at + 1);
    // The form's own name stands for the form itself; any other name is searched among its
    // descendants.
    QObject *object = objectName() == component ? this : findChild<QObject *>(component);
    if (!object)
        return false;
    const QVariant v = object->property(property.toUtf8().constData());
    if (!v.isValid() || v.isNull())
        return false;
    value = v.toString();
    return true;
}

void TfbiaoBaseClass::AttachOperatorMenu(QWidget *control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint &pos) { showOperatorMenu(control, pos); });
}

void TfbiaoBaseClass::showOperatorMenu(QWidget *control, const QPoint &pos)
{
    // The current Hint is shown checked; choosing an item stores its caption back, and a dismissed
    // menu changes nothing.
    const QString hint = control->property("Hint").toString();
    for (QAction *item : popMenu->actions())
        item->setChecked(item->text() == hint);
    if (QAction *chosen = popMenu->exec(control->mapToGlobal(pos)))
        control->setProperty("Hint", chosen->text());
}

void TfbiaoBaseClass::AttachConfirmKey(QWidget *control)
{
    // In each registered control, Enter clicks OK through eventFilter.
    m_confirmControls << control;
    control->installEventFilter(this);
}

bool TfbiaoBaseClass::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are consumed and click OK; every other event goes on to the control.
    if (event->type() == QEvent::KeyPress && m_confirmControls.contains(qobject_cast<QWidget *>(watched))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfbiaoBaseClass::showEvent(QShowEvent *event)
{
    FormCreate();
    QWidget::showEvent(event);
}

bool TfbiaoBaseClass::event(QEvent *event)
{
    switch (event->type()) {
    // Polish comes before the first show, so FormCreate has already run by then.
    case QEvent::Polish:
        FormCreate();
        break;
    case QEvent::ParentChange:
        // Inside the main window the form is active when its sub-window is.
        disconnect(m_subWindowState);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            m_subWindowState = connect(sub, &QMdiSubWindow::windowStateChanged, this,
                                       [this](Qt::WindowStates before, Qt::WindowStates now) {
                                           if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                                               ActivateHook();
                                       });
        break;
    case QEvent::WindowActivate:
        // A top-level form receives WindowActivate itself; inside a sub-window this is left to the
        // connection above.
        if (isWindow())
            ActivateHook();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
