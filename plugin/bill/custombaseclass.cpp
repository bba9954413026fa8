// The bill form base: its controls, actions and tool bar, field binding, the creation, show, close
// and destroy sequences and the default virtual operations.
#include "custombaseclass.h"

#include "billformpart.h"
#include "billsearchpanel.h"
#include "broadcasthub.h"
#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdblabel.h"
#include "cdbmultigrid.h"
#include "companyconfig.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "homefolder.h"
#include "numberformat.h"
#include "numbering.h"
#include "permissions.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "teardown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Each header row holds three caption and control pairs, and each pair uses two layout columns.
constexpr int kHeaderPairsPerRow = 3;

QFrame *MakePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// The caption is a plain label, followed by a bound label and a gap. keep is set only for the 制单
// and 建档时间 labels.
TCDBLabel *StatusLabel(QWidget *parent, QHBoxLayout *layout, const QString &caption, const char *name,
                       const QString &field, bool keep = false)
{
    auto *title = new QLabel(caption, parent);
    layout->addWidget(title);
    auto *label = new TCDBLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->FieldName = field;
    label->ContainData = keep;
    label->setMinimumWidth(60);
    layout->addWidget(label);
    layout->addSpacing(12);
    return label;
}

} // namespace

TfdCustomBaseClass::TfdCustomBaseClass(QWidget *parent) : QWidget(parent)
{
    // A single blank until the creation sequence names the form.
    setWindowTitle(QStringLiteral(" "));
    FILEINFO = new TCDBBillInfo2(this);
    FILEINFO->setObjectName(QStringLiteral("FILEINFO"));
    // The key stays empty until DeclareBill sets it.
    FILEINFO->KeyFieldName = QString();
    buildControls();
    buildActions();
    buildToolBar();
    // Creation step 1: the bound containers in their order.
    m_panels = {topGroup, bottomGroup, bottomPanel};

    // Every master-data broadcast reaches the virtual MasterDataChanged. A print broadcast updates
    // the count only when it names this form.
    connect(&BroadcastHub::instance(), &BroadcastHub::masterDataChanged, this,
            [this](int kind) { MasterDataChanged(kind); });
    connect(&BroadcastHub::instance(), &BroadcastHub::billPrinted, this, [this](QObject *form) {
        if (form == this)
            PrintCount();
    });
}

// In a destructor a virtual call reaches only this class's FormDestroying, which is why closeEvent
// makes the call earlier. m_destroyingCalled makes sure it runs once.
TfdCustomBaseClass::~TfdCustomBaseClass()
{
    // FormDestroy: the snapshots and the panel list go with the object. A form freed by its
    // close has had FormDestroying already (while the concrete bill still existed).
    m_header.Clear();
    m_lines.Clear();
    m_panels.clear();
    if (!m_destroyingCalled) {
        m_destroyingCalled = true;
        FormDestroying();
    }
    // The parts go before the form's widgets do: they stop filtering them and leave nothing
    // connected that could reach a form being torn down; the form's own children likewise.
    const std::vector<BillFormPart *> parts = std::move(m_parts);
    m_parts.clear();
    for (BillFormPart *part : parts)
        delete part;
    DisconnectChildrenFrom(this);
}

void TfdCustomBaseClass::buildControls()
{
    auto *main = new QVBoxLayout(this);
    // The main layout is kept so that AddLineGrid can insert grids below Grid1.
    m_mainLayout = main;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(2);

    TopToolBar = MakePanel(this, "TopToolBar");
    auto *top = new QHBoxLayout(TopToolBar);
    top->setContentsMargins(8, 2, 4, 2);
    Label13 = new QLabel(TopToolBar);
    Label13->setObjectName(QStringLiteral("Label13"));
    QFont titleFont = Label13->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Label13->setFont(titleFont);
    Label13->setStyleSheet(QStringLiteral("color: navy"));
    top->addWidget(Label13);
    top->addStretch(1);
    ToolBar1 = new QToolBar(TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    top->addWidget(ToolBar1);
    main->addWidget(TopToolBar);

    topGroup = MakePanel(this, "topGroup");
    topGroup->setFrameShape(QFrame::StyledPanel);
    m_topLayout = new QGridLayout(topGroup);
    m_topLayout->setContentsMargins(6, 4, 6, 4);
    // topGroup is filtered for its double-click and right-click menu.
    topGroup->installEventFilter(this);
    popTopPanel = new QMenu(this);
    popTopPanel->setObjectName(QStringLiteral("popTopPanel"));
    main->addWidget(topGroup);

    DanJiHao = new TCDBEdit(topGroup);
    DanJiHao->setObjectName(QStringLiteral("DanJiHao"));
    DanJiHaoLabel = new QLabel(QStringLiteral("单号:"), topGroup);
    // Number and date open the header; bills may rename their captions.
    m_topLayout->addWidget(DanJiHaoLabel, 0, 0);
    m_topLayout->addWidget(DanJiHao, 0, 1);
    Date1 = new TCDBDateTimePicker(topGroup);
    Date1->setObjectName(QStringLiteral("Date1"));
    Date1->FieldName = QStringLiteral("下单时间");
    Date1->setCalendarPopup(true);
    Date1Label = new QLabel(QStringLiteral("日期:"), topGroup);
    m_topLayout->addWidget(Date1Label, 0, 2);
    m_topLayout->addWidget(Date1, 0, 3);
    // Number and date fill the first two pairs of row 0, so the next header field goes in row 0 at
    // layout column 4.
    m_topPlace = 2;
    WatchHeaderControl(DanJiHao);
    DanJiHao->installEventFilter(this);
    Date1->installEventFilter(this);
    // These edits mark the bill modified through Date1Change, which ignores them while a bill is
    // loading.
    connect(DanJiHao, &QLineEdit::textEdited, this, [this] { Date1Change(); });
    connect(Date1, &QDateTimeEdit::dateTimeChanged, this, [this] { Date1Change(); });
    connect(DanJiHao, &TCDBCustomEdit::OnDataSave, this,
            [this](QObject *, Recordset &record) { DanJiHaoDataSave(record); });

    Grid1 = new TCDBGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Grid1's binding has no table or snapshot of its own. LineTable and LineSnapshot use
    // FILEINFO->ItemTableName and m_lines for it.
    m_grids.push_back({Grid1, QString(), 0, nullptr});
    SetUpLineGrid(Grid1);
    Grid1->installEventFilter(this);
    main->addWidget(Grid1, 1);

    bottomGroup = MakePanel(this, "bottomGroup");
    auto *memoLayout = new QHBoxLayout(bottomGroup);
    memoLayout->setContentsMargins(6, 2, 6, 2);
    memoLayout->addWidget(new QLabel(QStringLiteral("附注:"), bottomGroup));
    BeiZhu = new TCDBMemo(bottomGroup);
    BeiZhu->setObjectName(QStringLiteral("BeiZhu"));
    BeiZhu->FieldName = QStringLiteral("附注");
    BeiZhu->setFixedHeight(44);
    connect(BeiZhu, &QPlainTextEdit::textChanged, this, [this] { Date1Change(); });
    memoLayout->addWidget(BeiZhu);
    main->addWidget(bottomGroup);

    bottomAttach = MakePanel(this, "bottomAttach");
    bottomAttach->setVisible(false);
    main->addWidget(bottomAttach);

    bottomPanel = MakePanel(this, "bottomPanel");
    buildStatusLine();
    main->addWidget(bottomPanel);

    Panel9000 = MakePanel(this, "Panel9000");
    panelAttrible = MakePanel(this, "panelAttrible");
    panelgridfieldSet = MakePanel(this, "panelgridfieldSet");
    palHint = MakePanel(this, "palHint");
    for (QFrame *hidden : {Panel9000, panelAttrible, panelgridfieldSet, palHint})
        hidden->setVisible(false);
    // The search panel is a child of the form, so it lives and dies with the form.
    panelSearch = new TBillSearchPanel(this);
    panelSearch->setObjectName(QStringLiteral("panelSearch"));
}

void TfdCustomBaseClass::SetUpLineGrid(TCDBGrid *grid)
{
    grid->SetSumText(QStringLiteral("合计"));
    grid->ColsChange = cdbAverage;
    grid->ShortCutKey = QKeySequence(Qt::Key_F3);
    grid->SetDefaultRowHeight(22);
    grid->OnSetEditText = [this, grid](TCDBCustomGrid *, int c, int r, const QString &text) {
        // Edits made while loading are ignored. Clearing the key cell deletes the line, any other
        // edit goes to CellEdited, and both mark the bill modified.
        if (m_loading)
            return;
        if (c == grid->GetKeyCol() && text.isEmpty())
            grid->DeleteLine(r);
        else
            CellEdited(grid, c, text, r);
        m_modified = true;
    };
    grid->OnDataSave = [this](TCDBCustomGrid *, Recordset &record, int) { Grid1DataSave(record); };
    grid->OnGetCellColor = [grid](TCDBCustomGrid *, int c, int r, QColor &brush, QColor &) {
        // Header row 0 is skipped, and sequence columns are drawn gray.
        if (r > 0 && grid->HasColumn(c) && grid->Columns(c).DataType() == cbSequence)
            brush = QColor(0xD2, 0xD2, 0xD2);  // 13816530
    };
}

void TfdCustomBaseClass::buildStatusLine()
{
    auto *line = new QHBoxLayout(bottomPanel);
    line->setContentsMargins(6, 2, 6, 2);
    line->addWidget(new QLabel(QStringLiteral("审核:"), bottomPanel));
    chkCheck = new TCDBCheckBox(bottomPanel);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("审核"));
    chkCheck->FieldName = QStringLiteral("审核");
    // The check box is display-only.
    chkCheck->setEnabled(false);
    line->addWidget(chkCheck);
    CheckName = new TCDBLabel(bottomPanel);
    CheckName->setObjectName(QStringLiteral("CheckName"));
    CheckName->FieldName = QStringLiteral("审核人");
    CheckName->setMinimumWidth(60);
    line->addWidget(CheckName);
    line->addSpacing(12);
    lUser = StatusLabel(bottomPanel, line, QStringLiteral("制单:"), "lUser", QStringLiteral("制单"), true);
    dateCreate = StatusLabel(bottomPanel, line, QStringLiteral("建档时间:"), "dateCreate", QStringLiteral("建档时间"), true);
    dateModify = StatusLabel(bottomPanel, line, QStringLiteral("修改时间:"), "dateModify", QStringLiteral("修改时间"));
    modifyNumber = StatusLabel(bottomPanel, line, QStringLiteral("修改版次:"), "modifyNumber", QStringLiteral("修改版次"));
    printNumber = StatusLabel(bottomPanel, line, QStringLiteral("打印次数:"), "printNumber", QStringLiteral("打印次数"));
    line->addStretch(1);
}

void TfdCustomBaseClass::buildActions()
{
    auto make = [this](QAction *&action, const char *name, const QString &caption, const QString &hint,
                       const QKeySequence &shortcut) {
        action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setShortcut(shortcut);
        // Shortcuts work only while the focus is inside this form, so several open bills can use
        // the same keys.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    };
    make(aNew, "aNew", QStringLiteral("新单"), QStringLiteral("录入一张新单"), QKeySequence(Qt::CTRL | Qt::Key_N));
    make(aSearch, "aSearch", QStringLiteral("查单"), QStringLiteral("调阅已有单据"), QKeySequence(Qt::Key_F10));
    make(aPreview, "aPreview", QString(), QStringLiteral("预览单据"), QKeySequence(Qt::CTRL | Qt::Key_R));
    make(aPrint, "aPrint", QStringLiteral("打印"), QStringLiteral("打印单据"), QKeySequence(Qt::CTRL | Qt::Key_P));
    make(aSave, "aSave", QStringLiteral("保存"), QStringLiteral("保存单据"), QKeySequence(Qt::CTRL | Qt::Key_S));
    make(aExit, "aExit", QStringLiteral("退出"), QStringLiteral("不保存当前单据,退出"), QKeySequence(Qt::Key_Escape));
    make(aDel, "aDel", QStringLiteral("删单"), QStringLiteral("删除当前单据"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    make(aSetPrint, "aSetPrint", QStringLiteral("打印"), QStringLiteral("打印及打印格式管理"), QKeySequence());
    make(Action1, "Action1", QStringLiteral("DesignForm"), QString(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F5));
    make(Action2, "Action2", QStringLiteral("LoadForm"), QString(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F2));
    make(aAddAttach, "aAddAttach", QStringLiteral("附档"), QStringLiteral("附加档案到单据上"),
         QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    make(aAutiding, "aAutiding", QStringLiteral("审核"), QStringLiteral("审核当前单据,单据审核后不允许再修改"),
         QKeySequence());
    make(aUnAutiding, "aUnAutiding", QStringLiteral("反审"), QStringLiteral("反审核当前单据"), QKeySequence());
    make(aAttrible, "aAttrible", QStringLiteral("属性"), QStringLiteral("单据属性"), QKeySequence(Qt::CTRL | Qt::Key_O));
    make(aCopyFrom, "aCopyFrom", QStringLiteral("复制"), QString(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L));
    make(aLast, "aLast", QStringLiteral("前单"), QStringLiteral("调前一张单据"), QKeySequence(Qt::CTRL | Qt::Key_D));
    make(aNext, "aNext", QStringLiteral("后单"), QStringLiteral("调后一张单据"), QKeySequence(Qt::CTRL | Qt::Key_K));
    make(aExportToXls, "aExportToXls", QStringLiteral("导出"), QStringLiteral("按模板导出到Excel中"), QKeySequence());
    // Un-audit starts disabled.
    aUnAutiding->setEnabled(false);

    // A failure that escapes an operation ends it with its message instead of leaving the event loop.
    auto run = [this](QAction *action, void (TfdCustomBaseClass::*handler)()) {
        // Only DbError, ConversionError and std::exception are caught. Anything else still leaves
        // the handler.
        connect(action, &QAction::triggered, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const DbError &e) {
                ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
            } catch (const ConversionError &e) {
                ShowInfo(e.message());
            } catch (const std::exception &e) {
                ShowInfo(QStringLiteral("执行失败,代码:") + QString::fromUtf8(e.what()));
            }
        });
    };
    run(aNew, &TfdCustomBaseClass::aNewExecute);
    run(aSearch, &TfdCustomBaseClass::aSearchExecute);
    run(aSave, &TfdCustomBaseClass::aSaveExecute);
    run(aExit, &TfdCustomBaseClass::aExitExecute);
    run(aDel, &TfdCustomBaseClass::aDelExecute);
    run(aAutiding, &TfdCustomBaseClass::aAutidingExecute);
    run(aUnAutiding, &TfdCustomBaseClass::aUnAutidingExecute);
    run(aCopyFrom, &TfdCustomBaseClass::aCopyFromExecute);
    run(aLast, &TfdCustomBaseClass::aLastExecute);
    run(aNext, &TfdCustomBaseClass::aNextExecute);
    // aPreview, aSetPrint, aAddAttach, aAttrible and aExportToXls get their handlers from the parts;
    // aPrint from the concrete bill; Action1 does nothing and Action2 has no handler.
}

void TfdCustomBaseClass::buildToolBar()
{
    tbPrint = new QMenu(this);
    tbPrint->setObjectName(QStringLiteral("tbPrint"));
    ToolBar1->addAction(aNew);
    ToolBar1->addAction(aLast);
    ToolBar1->addAction(aNext);
    ToolBar1->addAction(aSearch);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aDel);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aAutiding);
    ToolBar1->addAction(aUnAutiding);
    ToolBar1->addAction(aSetPrint);
    // When the action's widget is a QToolButton, clicking it triggers aSetPrint and its arrow
    // opens tbPrint.
    m_printButton = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(aSetPrint));
    if (m_printButton) {
        m_printButton->setMenu(tbPrint);
        m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ToolBar1->addSeparator();
    ToolBar1->addSeparator();
    ToolBar1->addAction(aAddAttach);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aExportToXls);
    ToolBar1->addAction(aAttrible);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aSave);
    ToolBar1->addAction(aExit);
}

QList<QAction *> TfdCustomBaseClass::ActionList1() const
{
    // These are the eighteen actions created in buildActions, in creation order.
    return {aNew, aSearch, aPreview, aPrint, aSave, aExit, aDel, aSetPrint, Action1, Action2,
            aAddAttach, aAutiding, aUnAutiding, aAttrible, aCopyFrom, aLast, aNext, aExportToXls};
}

// ---- session

void TfdCustomBaseClass::UseSession(TVXDataSetSpool &pool, SessionParams &params)
{
    // Only the addresses are kept, so the pool and params must outlive the form's use of them.
    m_pool = &pool;
    m_params = &params;
}

// Without a session of its own, the form uses the host's pool and params.
TVXDataSetSpool &TfdCustomBaseClass::pool() const { return m_pool ? *m_pool : PluginHost::pool(); }

SessionParams &TfdCustomBaseClass::params() const { return m_params ? *m_params : PluginHost::params(); }

QString TfdCustomBaseClass::UserName() const { return params().value(QStringLiteral("username")); }

QString TfdCustomBaseClass::BillName() const { return FILEINFO->BillName; }

QString TfdCustomBaseClass::BillNumber() const { return DanJiHao->text(); }

// This is the key as stored in row 1 of the loaded snapshot. BillNumber is the text currently
// being edited.
QString TfdCustomBaseClass::StoredNumber() const { return OriginalValue(FILEINFO->KeyFieldName, 1); }

bool TfdCustomBaseClass::IsAudited() const { return chkCheck->isChecked(); }

// Bit 2 of the title label's tag is set or cleared by FormCreate.
bool TfdCustomBaseClass::NumberAtSave() const { return (ObjectTag(Label13) & 2) != 0; }

QString TfdCustomBaseClass::OriginalValue(const QString &column, int row) const
{
    return ::OriginalValue(m_header, m_lines, column, row);
}

QString TfdCustomBaseClass::OriginalLineValue(const QString &keyColumn, const QString &keyValue,
                                              const QString &column) const
{
    return m_lines.ValueWhere(keyColumn, keyValue, column);
}

int TfdCustomBaseClass::Rights() const
{
    // The rights come from the session's quanxian value for the form's tag, masked to the rights
    // bits.
    return Permissions::RightsOf(params().value(QStringLiteral("quanxian")), ObjectTag(this)) & Permissions::kRightsMask;
}

bool TfdCustomBaseClass::HasRight(int bit) const { return (Rights() >> bit) & 1; }

// ---- declaring a concrete bill

void TfdCustomBaseClass::DeclareBill(const BillDescriptor &bill)
{
    m_descriptor = bill;
    // The form's tag is the bill's function, which Rights looks up.
    SetObjectTag(this, bill.function);
    Label13->setText(bill.title);
    FILEINFO->TableName = bill.table;
    FILEINFO->KeyFieldName = bill.key;
    FILEINFO->ItemTableName = bill.lineTables.value(0);
    FILEINFO->Tag = bill.tag;
    DanJiHao->FieldName = bill.key;
    // An empty caption falls back to the field name and a colon, so key ID gives "ID:".
    DanJiHaoLabel->setText(bill.keyCaption.isEmpty() ? bill.key + QLatin1Char(':') : bill.keyCaption);
    Date1->FieldName = bill.dateField;
    Date1Label->setText(bill.dateCaption.isEmpty() ? bill.dateField + QLatin1Char(':') : bill.dateCaption);
    // lineTables[0] belongs to Grid1. Each further table gets a new grid, so three tables add
    // Grid2 and Grid3.
    for (int i = 1; i < bill.lineTables.size(); ++i)
        AddLineGrid(QStringLiteral("Grid%1").arg(i + 1), bill.lineTables[i]);
}

void TfdCustomBaseClass::AddFields(std::initializer_list<HeaderField> fields)
{
    for (const HeaderField &field : fields)
        AddField(field);
}

QWidget *TfdCustomBaseClass::AddField(const HeaderField &field)
{
    QWidget *control = CreateField(field);
    // Check and Toggle carry their caption themselves.
    const bool ownCaption = field.kind == HeaderField::Check || field.kind == HeaderField::Toggle;
    // Check and Toggle get no caption label, but still take a pair's place.
    AddHeaderField(ownCaption ? QString() : field.caption, control);
    if (field.flags & HeaderField::Hidden)
        control->setVisible(false);
    return control;
}

QWidget *TfdCustomBaseClass::CreateField(const HeaderField &field)
{
    using F = HeaderField;
    const bool readOnly = field.flags & F::ReadOnly;
    const bool keep = field.flags & F::Keep;
    const bool modifies = field.flags & F::Modifies;
    QWidget *control = nullptr;
    // Only Text, Number, Lookup and Date controls are bound to a field and take the ReadOnly, Keep
    // and Modifies flags.
    switch (field.kind) {
    case F::Text:
    case F::Number: {
        auto *edit = new TCDBEdit;
        edit->FieldName = field.field;
        edit->Numeric = field.kind == F::Number;
        edit->ContainData = keep;
        edit->setReadOnly(readOnly);
        if (field.flags & F::RightAlign)
            edit->setAlignment(Qt::AlignRight);
        if (modifies)
            connect(edit, &QLineEdit::textChanged, this, [this] { Date1Change(); });
        control = edit;
        break;
    }
    case F::Lookup: {
        auto *combo = new TCDBInplaceGridComboBox;
        combo->FieldName = field.field;
        combo->SetColCount(field.columns);
        combo->ContainData = keep;
        if (!field.items.isEmpty())
            combo->SetItems(field.items);
        combo->setReadOnly(readOnly);
        if (modifies)
            connect(combo, &QLineEdit::textChanged, this, [this] { Date1Change(); });
        control = combo;
        break;
    }
    case F::Date: {
        auto *date = new TCDBDateTimePicker;
        date->FieldName = field.field;
        date->ContainData = keep;
        date->setCalendarPopup(true);
        date->setReadOnly(readOnly);
        if (modifies)
            connect(date, &QDateTimeEdit::dateTimeChanged, this, [this] { Date1Change(); });
        control = date;
        break;
    }
    case F::Check: {
        auto *check = new QCheckBox(field.caption);
        control = check;
        break;
    }
    case F::Toggle: {
        auto *button = new QToolButton;
        button->setText(field.caption);
        button->setCheckable(true);
        control = button;
        break;
    }
    }
    control->setObjectName(field.name);
    if (!field.hint.isEmpty())
        control->setToolTip(field.hint);
    // The field and its control are kept together for FillHeaderLists.
    m_fields.emplace_back(field, control);
    return control;
}

int TfdCustomBaseClass::AddGridColumns(std::initializer_list<LineColumn> columns, TCDBGrid *grid)
{
    int first = -1;
    for (const LineColumn &column : columns) {
        const int c = AddGridColumn(column, grid);
        if (first < 0)
            first = c;
    }
    // The result is the index of the first column, or -1 for an empty list.
    return first;
}

int TfdCustomBaseClass::AddGridColumn(const LineColumn &column, TCDBGrid *grid)
{
    // A null grid means Grid1. A grid that is not a line grid of this bill throws logic_error.
    LineGridBinding &binding = BindingOf(grid ? grid : Grid1);
    // The grid starts with one blank column: the first declared column takes it.
    const int c = binding.columns++;
    TCDBGrid *g = binding.grid;
    if (c >= g->ColCount())
        g->SetColCount(c + 1);
    TCDBColumn &target = g->Columns(c);
    target.SetDispText(column.title);
    target.FieldName = column.field;
    target.SetDataType(column.type);
    if (IsNumericKind(column.type))
        target.Alignment = Qt::AlignRight;
    if (column.flags & LineColumn::ReadOnly)
        target.ReadOnly = true;
    if (column.flags & LineColumn::Total)
        target.Total = true;
    if (column.width > 0)
        g->SetColWidths(c, column.width);
    g->columnLayoutChanged();
    if (!column.list.isEmpty())
        m_columnLists.push_back({g, c, column.list, column.listColumns});
    return c;
}

TCDBGrid *TfdCustomBaseClass::AddLineGrid(const QString &name, const QString &table)
{
    auto *grid = new TCDBGrid(this);
    grid->setObjectName(name);
    // Each extra grid has its own table and line snapshot.
    m_grids.push_back({grid, table, 0, std::make_shared<BillSnapshot>()});
    SetUpLineGrid(grid);
    // After the push_back, size() - 2 is the previous grid, so grids appear in declaration order
    // below one another.
    m_mainLayout->insertWidget(m_mainLayout->indexOf(m_grids[m_grids.size() - 2].grid) + 1, grid, 1);
    return grid;
}

TfdCustomBaseClass::LineGridBinding &TfdCustomBaseClass::BindingOf(TCDBGrid *grid)
{
    for (LineGridBinding &binding : m_grids)
        if (binding.grid == grid)
            return binding;
    throw std::logic_error("not a line grid of this bill");
}

QString TfdCustomBaseClass::LineTable(int index) const
{
    // Index 0 is Grid1. Any other index is checked by at(), which throws for a grid that does not
    // exist.
    return index == 0 ? FILEINFO->ItemTableName : m_grids.at(size_t(index)).table;
}

const BillSnapshot &TfdCustomBaseClass::LineSnapshot(int index) const
{
    return index == 0 ? m_lines : *m_grids.at(size_t(index)).lines;
}

void TfdCustomBaseClass::FillHeaderLists()
{
    try {
        // Column lists are filled once per form, header lookups on every call. A failure stops the
        // remaining fills, and it leaves the flag unset so the column lists are tried again.
        if (!m_columnListsFilled)
            for (const ColumnList &list : m_columnLists)
                FillColumnList(pool(), list.list, list.count, *list.grid, QString(), list.column);
        m_columnListsFilled = true;
        for (const auto &[field, control] : m_fields)
            if (field.kind == HeaderField::Lookup && !field.list.isEmpty())
                FillLookupGrid(pool(), field.list, field.columns, *static_cast<TCDBInplaceGridComboBox *>(control),
                               field.flags & HeaderField::KeepBlankRows);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

// ---- building by hand

void TfdCustomBaseClass::AddHeaderField(const QString &caption, QWidget *control, int span)
{
    // For example, place 5 gives row 1, layout column 4. A span of 2 stretches the control over 3
    // columns and advances the place by 2. A span below 1 counts as 1.
    const int row = m_topPlace / kHeaderPairsPerRow;
    const int column = (m_topPlace % kHeaderPairsPerRow) * 2;
    control->setParent(topGroup);
    if (!caption.isEmpty())
        m_topLayout->addWidget(new QLabel(caption, topGroup), row, column);
    m_topLayout->addWidget(control, row, column + 1, 1, 2 * qMax(1, span) - 1);
    m_topPlace += qMax(1, span);
    // The control is watched for Enter, which moves on to the next control.
    WatchHeaderControl(control);
}

int TfdCustomBaseClass::AddGridColumn(const QString &title, const QString &fieldName, TCDBColumnDataType type, int width)
{
    return AddGridColumn(LineColumn{title, fieldName, type, width});
}

void TfdCustomBaseClass::WatchHeaderControl(QWidget *control)
{
    if (control)
        control->installEventFilter(this);
}

// ---- creation, show, close

bool TfdCustomBaseClass::FormCreate()
{
    // The sequence runs once. A refused form stays refused and reports false.
    if (m_created || m_refused)
        return m_created;
    // Step 2: the bill's name is its title.
    FILEINFO->BillName = Label13->text();
    setWindowTitle(QStringLiteral("单据操作--") + FILEINFO->BillName);
    // Step 3: no right at all to this bill closes the form.
    if (Rights() == 0) {
        m_refused = true;
        ShowInfo(QStringLiteral("对不起,不具有此类单据权限."));
        // The close is deferred until the current call, such as showEvent, returns. An MDI frame
        // is closed rather than left empty.
        QTimer::singleShot(0, this, [this] {
            if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
                frame->close();
            else
                close();
        });
        return false;
    }
    // Step 4.
    m_created = true;
    // The audit action follows the Audit right.
    aAutiding->setEnabled(HasRight(Permissions::Audit));
    // The parts exist before NewBill, and before formCreated is sent to them.
    BillFormParts::CreateAll(this, m_parts);
    // NumberAtSave reads this bit.
    if (NumberGeneratedAtSave(pool(), FILEINFO->BillName))
        SetObjectTag(Label13, ObjectTag(Label13) | 2);
    else
        SetObjectTag(Label13, ObjectTag(Label13) & ~2);
    NewBill();
    // The session's JEDEC decimals apply to every grid and to each currency column.
    const int decimals = ParseInteger(params().value(QStringLiteral("JEDEC")));
    for (const LineGridBinding &binding : m_grids) {
        binding.grid->Decimal = decimals;
        for (int c = 0; c < binding.grid->ColCount(); ++c)
            if (binding.grid->Columns(c).DataType() == cbCurrency)
                binding.grid->Columns(c).Decimal = decimals;
    }
    // Copy is offered only when ID3 is 0.
    aCopyFrom->setVisible(FILEINFO->ID3 == 0);
    aCopyFrom->setEnabled(FILEINFO->ID3 == 0);
    // Whether Shift is held at creation is passed on to every part.
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    for (BillFormPart *part : m_parts)
        part->formCreated(shift);
    return true;
}

void TfdCustomBaseClass::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A form is created at its first show. FormShow follows once, only after a creation that
    // succeeded, so a refused form never reaches it.
    if (!m_created && !m_refused)
        FormCreate();
    if (!m_shown && m_created) {
        m_shown = true;
        FormShow();
    }
}

void TfdCustomBaseClass::FormShow()
{
    m_isNew = true;
    // The template export is offered when the bill has a template.
    aExportToXls->setEnabled(QFile::exists(HomePath(QStringLiteral("dot/") + FILEINFO->BillName + QStringLiteral(".xlsx"))));
    const QDate today = QDate::currentDate();
    // The default search range covers the last 30 days, from 00:00 thirty days ago to 23:59:59.100
    // today.
    panelSearch->dateTo->SetDateTime(QDateTime(today, QTime(23, 59, 59, 100)));
    panelSearch->dateFrom->SetDateTime(QDateTime(today.addDays(-30), QTime(0, 0)));
    panelSearch->FillNewest();
    for (BillFormPart *part : m_parts)
        part->formShown();
    if (!m_descriptor.listsOnEveryNewBill)
        FillHeaderLists();
    AfterShow();
}

void TfdCustomBaseClass::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
    // The close frees the form (its own or its MDI window's delete-on-close): the last call the
    // concrete bill sees.
    QWidget *frame = parentWidget();
    // The form is freed when it, or the MDI window that holds it, deletes on close. FormDestroying
    // then runs here, only if the close was accepted, while the concrete bill still exists.
    const bool freed = testAttribute(Qt::WA_DeleteOnClose)
        || (frame && frame->inherits("QMdiSubWindow") && frame->testAttribute(Qt::WA_DeleteOnClose));
    if (event->isAccepted() && freed && !m_destroyingCalled) {
        m_destroyingCalled = true;
        FormDestroying();
    }
}

void TfdCustomBaseClass::FormClose()
{
    panelSearch->ClosePopup();
    if (m_created)
        for (BillFormPart *part : m_parts)
            part->formClosing();
}

bool TfdCustomBaseClass::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == Grid1) {
            // Every key press for Grid1 goes to Grid1KeyDown, and handled decides whether the grid
            // still receives it.
            bool handled = false;
            Grid1KeyDown(key, handled);
            return handled;
        }
        if (enter && watched == Date1) {
            // Enter in the date field jumps to Grid1's first cell.
            FocusFirstCell(*Grid1);
            return true;
        }
        auto *combo = qobject_cast<TCDBInplaceGridComboBox *>(watched);
        // Only direct children of topGroup move on with Enter. A combo with its drop-down open
        // keeps Enter for choosing an item.
        if (enter && watched->isWidgetType() && static_cast<QWidget *>(watched)->parentWidget() == topGroup
            && !(combo && combo->DroppedDown())) {
            // Enter moves on to the next control in tab order.
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == DanJiHao) {
        auto *focus = static_cast<QFocusEvent *>(event);
        // The exit check is deferred until the focus change finishes, and is skipped when the
        // focus left for a popup or another window.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, [this] { DanJiHaoExit(); });
    } else if (watched == topGroup) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Double-clicking the header opens the bill's properties. Right-clicking shows
            // popTopPanel, but only when it has actions.
            aAttrible->trigger();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
            && !popTopPanel->actions().isEmpty()) {
            popTopPanel->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfdCustomBaseClass::Grid1KeyDown(QKeyEvent *event, bool &handled)
{
    // F2 toggles the hint panel only when the panel has content.
    if (event->key() == Qt::Key_F2 && !palHint->children().isEmpty()) {
        palHint->setVisible(!palHint->isVisible());
        palHint->raise();
        handled = true;
    }
}

void TfdCustomBaseClass::Date1Change()
{
    if (!m_loading)
        m_modified = true;
}

// ---- default virtual operations

void TfdCustomBaseClass::FormDestroying() {}

bool TfdCustomBaseClass::AfterSave() { return true; }

bool TfdCustomBaseClass::AfterDelete() { return true; }

void TfdCustomBaseClass::WriteBillLog(const QString &type, int operation)
{
    const QString name = FILEINFO->BillName;
    const QString stored = StoredNumber();
    switch (operation) {
    case 0:
        // Operation 0 logs the current number, 1 logs the stored number, and 2 logs the stored
        // number with "->new" when renumbered, e.g. A1->A2. Any other code writes nothing.
        WriteLog(pool(), UserName(), type, QStringLiteral("录入"), QStringLiteral("录入") + name + QStringLiteral(": ") + BillNumber());
        break;
    case 1:
        WriteLog(pool(), UserName(), type, QStringLiteral("删除"), QStringLiteral("删除") + name + QStringLiteral(":") + stored);
        break;
    case 2: {
        QString text = QStringLiteral("修改") + name + QStringLiteral(":") + stored;
        if (BillNumber() != stored)
            text += QStringLiteral("->") + BillNumber();
        WriteLog(pool(), UserName(), type, QStringLiteral("修改"), text);
        break;
    }
    default:
        break;
    }
}

void TfdCustomBaseClass::BeforePrint() {}

bool TfdCustomBaseClass::GetPrintValue(const QString &name, QVariant &value)
{
    // Parts are asked in their order, and the first one that answers wins.
    for (BillFormPart *part : m_parts)
        if (part->printValue(name, value))
            return true;
    return false;
}

void TfdCustomBaseClass::CallPrintFunction(const QString &name, const QVariant &p1, const QVariant &p2,
                                           const QVariant &p3, QVariant &value)
{
    // When no part answers, value is left untouched.
    for (BillFormPart *part : m_parts)
        if (part->printFunction(name, p1, p2, p3, value))
            return;
}

void TfdCustomBaseClass::MasterDataChanged(int) {}

void TfdCustomBaseClass::CellEdited(TCDBCustomGrid *, int, const QString &, int) {}

void TfdCustomBaseClass::ClearForNew()
{
    // The bound panels and every line grid are cleared, then the creator label shows the current
    // user.
    SendToControls(m_panels, CDBDataAware::CDBClearData, nullptr, false, 1);
    SendToGrids(CDBDataAware::CDBClearData, nullptr);
    lUser->setText(UserName());
}

void TfdCustomBaseClass::AfterShow() {}

int TfdCustomBaseClass::SendToGrid(TCDBGrid *grid, int message, Recordset *record)
{
    CDBRequest request;
    request.message = CDBDataAware::Message(message);
    request.record = record;
    return SendCDBMessage(grid, request);
}

int TfdCustomBaseClass::SendToGrids(int message, Recordset *record)
{
    int reply = 0;
    // Each grid's reply is OR-ed into the result.
    for (const LineGridBinding &binding : m_grids)
        reply |= SendToGrid(binding.grid, message, record);
    return reply;
}

void TfdCustomBaseClass::CalcTotals()
{
    for (const LineGridBinding &binding : m_grids) {
        try {
            // A conversion error is reported on the grid where it occurred, and the remaining
            // grids are still totalled.
            binding.grid->CalcTotal();
        } catch (const ConversionError &e) {
            binding.grid->ReportConversionError(e);
        }
    }
}

int TfdCustomBaseClass::ValidateBill() { return 1; }

void TfdCustomBaseClass::AfterLoad(const QString &) {}

QString TfdCustomBaseClass::GenerateBillNumber()
{
    // The number is drawn for this bill's name, table and key field.
    return NewBillNumber(pool(), BillNumberTarget{FILEINFO->BillName, FILEINFO->TableName, FILEINFO->KeyFieldName});
}
