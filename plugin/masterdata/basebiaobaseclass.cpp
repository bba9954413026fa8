#include "basebiaobaseclass.h"

#include "basedatabaseclass.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "reportgridfill.h"
#include "importbasedata.h"
#include "permissions.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "sessionparams.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

TbasebiaoForm::TbasebiaoForm(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    setObjectName(QStringLiteral("basebiaoForm"));
    auto action = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    aAdd = action(QStringLiteral("aAdd"), QStringLiteral("增加"), QKeySequence(Qt::Key_F10));
    aEdit = action(QStringLiteral("aEdit"), QStringLiteral("修改"), QKeySequence(Qt::Key_F11));
    aDelete = action(QStringLiteral("aDelete"), QStringLiteral("删除"), QKeySequence(Qt::Key_Delete));
    aImport = action(QStringLiteral("aImport"), QStringLiteral("导入资料"), {});
    connect(aAdd, &QAction::triggered, this, [this] { AddRecord(); });
    connect(aEdit, &QAction::triggered, this, [this] { ModifyRecord(); });
    connect(aDelete, &QAction::triggered, this, [this] { DeleteRecord(); });
    connect(aImport, &QAction::triggered, this, [this] { ImportData(); });
    for (QAction *a : {aAdd, aEdit, aDelete, aImport})
        ToolBar1->addAction(a);
    PopupMenu1->addSeparator();
    for (QAction *a : {aAdd, aEdit, aDelete, aImport})
        PopupMenu1->addAction(a);

    Grid1->SetRowSelect(true);
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        if (row >= 1 && !Grid1->IsTotalRow(row) && aEdit->isEnabled())
            ModifyRecord();
    });
}

TbasebiaoForm::~TbasebiaoForm() = default;

void TbasebiaoForm::setTitle(const QString &title)
{
    Title->setText(title);
    setWindowTitle(m_caption.isEmpty() ? title : m_caption);
}

void TbasebiaoForm::setCaption(const QString &caption)
{
    m_caption = caption;
    setWindowTitle(caption.isEmpty() ? Title->text() : caption);
}

void TbasebiaoForm::FormCreated()
{
    TfbiaoBaseClass2::FormCreated();
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
}

void TbasebiaoForm::setFunctionNumber(int number)
{
    m_functionNumber = number;
    SetObjectTag(this, number);
    if (number <= 0 || !PluginHost::context().params)
        return;
    const QString permissions = PluginHost::params().value(QStringLiteral("quanxian"));
    aAdd->setEnabled(Permissions::HasRight(permissions, number, Permissions::Enter));
    aEdit->setEnabled(Permissions::HasRight(permissions, number, Permissions::Modify));
    aDelete->setEnabled(Permissions::HasRight(permissions, number, Permissions::Delete));
}

void TbasebiaoForm::RefreshData() { RefreshFromTable(); }

bool TbasebiaoForm::CurrentKey(QString &key) const
{
    const int column = ColumnIndexByCaption(*Grid1, FILEINFO->KeyFieldName);
    if (column < 0)
        return false;
    const int row = Grid1->Row();
    key = row >= 1 && !Grid1->IsTotalRow(row) ? Grid1->Cells(column, row) : QString();
    return true;
}

void TbasebiaoForm::AddRecord()
{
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
    if (AskQuestion(QStringLiteral("真的要删除吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    DeleteRows(pool(), FILEINFO->TableName, FILEINFO->KeyFieldName, key);
    Refresh();
}

void TbasebiaoForm::ImportData()
{
    TfrmImportData dialog(FILEINFO->TableName, FILEINFO->KeyFieldName, this);
    dialog.exec();
    Refresh();
}
