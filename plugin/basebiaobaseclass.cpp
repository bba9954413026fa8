/*
 * Implements the master-data list form. The constructor builds the toolbar, grid, hidden condition
 * box and title, and wires five actions to the operator methods. Refresh builds the SELECT from
 * the grid's column list, the table in FILEINFO and the optional condition, then fills the grid.
 * Add, modify, delete and import reload the list through Refresh; add and modify do so only when
 * EditMasterRecord returns true, and delete only after the operator answers Yes. The first show
 * triggers the first refresh unless one ran already, and setFunctionNumber turns the operator's
 * rights into enabled actions.
 */
#include "basebiaobaseclass.h"

#include "basedatabaseclass.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "importbasedata.h"
#include "permissions.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "reportgridfill.h"
#include "sessionparams.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TbasebiaoForm::TbasebiaoForm(QWidget *parent)
    : QWidget(parent), FILEINFO(new TCDBInfo(this)), Grid1(new TCDGrid(this)), meoLogic(new QPlainTextEdit(this)),
      ToolBar1(new QToolBar(this)), lblTitle(new QLabel(this)), GridMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("basebiaoForm"));
    FILEINFO->setObjectName(QStringLiteral("FILEINFO"));
    Grid1->setObjectName(QStringLiteral("Grid1"));
    meoLogic->setObjectName(QStringLiteral("meoLogic"));
    // The condition box stays hidden; openers set it through applyCondition.
    meoLogic->setVisible(false);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setVisible(false);

    auto action = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        // Shortcuts such as Delete fire only while the focus is inside this form, so several open
        // lists do not compete for them.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    aRefresh = action(QStringLiteral("aRefresh"), QStringLiteral("刷新"), QKeySequence(Qt::Key_F5));
    aAdd = action(QStringLiteral("aAdd"), QStringLiteral("增加"), QKeySequence(Qt::Key_F10));
    aEdit = action(QStringLiteral("aEdit"), QStringLiteral("修改"), QKeySequence(Qt::Key_F11));
    aDelete = action(QStringLiteral("aDelete"), QStringLiteral("删除"), QKeySequence(Qt::Key_Delete));
    aImport = action(QStringLiteral("aImport"), QStringLiteral("导入资料"), {});
    connect(aRefresh, &QAction::triggered, this, [this] { Refresh(); });
    connect(aAdd, &QAction::triggered, this, [this] { AddRecord(); });
    connect(aEdit, &QAction::triggered, this, [this] { ModifyRecord(); });
    connect(aDelete, &QAction::triggered, this, [this] { DeleteRecord(); });
    connect(aImport, &QAction::triggered, this, [this] { ImportData(); });
    for (QAction *a : {aRefresh, aAdd, aEdit, aDelete, aImport})
        ToolBar1->addAction(a);
    // Refresh is left out of the context menu, which holds only the record actions.
    for (QAction *a : {aAdd, aEdit, aDelete, aImport})
        GridMenu->addAction(a);

    Grid1->SetRowSelect(true);
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GridMenu->popup(Grid1->viewport()->mapToGlobal(at)); });
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        // Row 0 is the header; a double click acts as modify only while the modify action is
        // enabled.
        if (row >= 1 && aEdit->isEnabled())
            ModifyRecord();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(lblTitle);
    layout->addWidget(meoLogic);
    // The grid takes all the space that the toolbar, title and condition box leave.
    layout->addWidget(Grid1, 1);
}

TbasebiaoForm::~TbasebiaoForm() = default;

TVXDataSetSpool &TbasebiaoForm::pool() const { return PluginHost::pool(); }

void TbasebiaoForm::setTitle(const QString &title)
{
    lblTitle->setText(title);
    lblTitle->setVisible(!title.isEmpty());
}

void TbasebiaoForm::setFunctionNumber(int number)
{
    m_functionNumber = number;
    SetObjectTag(this, number);
    // With no function number or no session parameters, the actions keep their current enabled
    // state.
    if (number <= 0 || !PluginHost::context().params)
        return;
    const QString permissions = PluginHost::params().value(QStringLiteral("quanxian"));
    aAdd->setEnabled(Permissions::HasRight(permissions, number, Permissions::Enter));
    aEdit->setEnabled(Permissions::HasRight(permissions, number, Permissions::Modify));
    aDelete->setEnabled(Permissions::HasRight(permissions, number, Permissions::Delete));
}

void TbasebiaoForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Refresh sets the flag, so only the first show queries, and none at all if an opener
    // refreshed before.
    if (!m_refreshed)
        Refresh();
}

void TbasebiaoForm::applyCondition(const QString &condition) { meoLogic->setPlainText(condition); }

int TbasebiaoForm::reportGridRowCount() const { return Grid1->RowCount(); }

void TbasebiaoForm::Refresh()
{
    m_refreshed = true;
    // E.g. a column list "A,B", table T and condition "B>1" give "SELECT A,B FROM T WHERE B>1".
    QString sql = QStringLiteral("SELECT ") + Grid1->GetSQLDATA() + QStringLiteral(" FROM ") + FILEINFO->TableName;
    const QString condition = meoLogic->toPlainText().trimmed();
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    const SessionParams *params = PluginHost::context().params;
    // Column totals are computed only when the query opened.
    if (OpenIntoReportGrid(pool(), sql, {}, *Grid1, true, params))
        Grid1->TotalCol();
}

bool TbasebiaoForm::CurrentKey(QString &key) const
{
    const int column = ColumnIndexByCaption(*Grid1, FILEINFO->KeyFieldName);
    if (column < 0)
        return false;
    const int row = Grid1->Row();
    // On the header row or the totals row the key is empty, yet the result stays true.
    key = row >= 1 && !Grid1->IsTotalRow(row) ? Grid1->Cells(column, row) : QString();
    return true;
}

void TbasebiaoForm::AddRecord()
{
    // The editor opens with an empty key; the list reloads only when EditMasterRecord returns
    // true.
    if (EditMasterRecord(m_editorClass, QString(), QString()))
        Refresh();
}

void TbasebiaoForm::ModifyRecord()
{
    QString key;
    if (!CurrentKey(key))
        return;
    if (EditMasterRecord(m_editorClass, key, QString()))
        Refresh();
}

void TbasebiaoForm::DeleteRecord()
{
    QString key;
    if (!CurrentKey(key))
        return;
    // Any answer but Yes cancels before any row is touched.
    if (AskQuestion(QStringLiteral("真的要删除吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    DeleteRows(pool(), FILEINFO->TableName, FILEINFO->KeyFieldName, key);
    Refresh();
}

void TbasebiaoForm::ImportData()
{
    TfrmImportData dialog(FILEINFO->TableName, FILEINFO->KeyFieldName, this);
    dialog.exec();
    // The list reloads whatever the import dialog returned.
    Refresh();
}
