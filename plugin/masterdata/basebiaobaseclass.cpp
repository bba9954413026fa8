/*
 * Builds a master-data list form on TfbiaoBaseClass2 with add, edit, delete and import actions on
 * its tool bar and popup menu. Their enabled state follows the operator's rights once
 * setFunctionNumber runs. Add and edit go through EditMasterRecord with m_editorClass and the key
 * read from the grid's key column, named by FILEINFO->KeyFieldName. Delete and import check
 * keyReferences before data changes go through, and each of them ends by refreshing the list.
 */
#include "basebiaobaseclass.h"

#include "basedatabaseclass.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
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
    // WidgetWithChildrenShortcut limits each shortcut to focus inside this form, so several open
    // forms with the same keys do not collide.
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
    // An empty key sequence leaves the import action without a shortcut.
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
    // Row 0 is the title row. Total rows and a disabled edit action also make a double-click do
    // nothing.
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        if (row >= 1 && !Grid1->IsTotalRow(row) && aEdit->isEnabled())
            ModifyRecord();
    });
}

TbasebiaoForm::~TbasebiaoForm() = default;

void TbasebiaoForm::setTitle(const QString &title)
{
    Title->setText(title);
    // A non-empty caption wins over the title for the window title. With an empty caption the
    // window title follows the title text.
    setWindowTitle(m_caption.isEmpty() ? title : m_caption);
}

void TbasebiaoForm::setCaption(const QString &caption)
{
    m_caption = caption;
    setWindowTitle(caption.isEmpty() ? Title->text() : caption);
}

void TbasebiaoForm::FormCreated()
{
    // Re-applies a non-empty caption after the base step, so the caption stays the window title.
    TfbiaoBaseClass2::FormCreated();
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
}

void TbasebiaoForm::setFunctionNumber(int number)
{
    m_functionNumber = number;
    SetObjectTag(this, number);
    // For number 0 or below, or with no session parameters, the actions keep their current enabled
    // state.
    if (number <= 0 || !PluginHost::context().params)
        return;
    const QString permissions = PluginHost::params().value(QStringLiteral("quanxian"));
    aAdd->setEnabled(Permissions::HasRight(permissions, number, Permissions::Enter));
    aEdit->setEnabled(Permissions::HasRight(permissions, number, Permissions::Modify));
    aDelete->setEnabled(Permissions::HasRight(permissions, number, Permissions::Delete));
    // An import adds rows, may overwrite and may clear the table: it needs the right to add.
    aImport->setEnabled(Permissions::HasRight(permissions, number, Permissions::Enter));
}

void TbasebiaoForm::RefreshData() { RefreshFromTable(); }

// Returns false only when the key column is missing. On the title row or a total row it returns
// true with an empty key, so ModifyRecord then opens the editor with an empty key.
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
    // The check and the delete in one transaction, so that what is checked is what goes; the
    // list is read again whatever the outcome.
    try {
        // commit is reached only when DeleteAllowed passes, no reference is found, and DeleteRows
        // returns true.
        Transaction transaction(pool());
        bool allowed = DeleteAllowed(key);
        if (allowed && !keyReferences.isEmpty()) {
            // whereUsed lists the places that still use the key; a non-empty list blocks the
            // delete and shows those places joined into one message.
            const QStringList places = keyReferences.whereUsed(pool(), FILEINFO->KeyFieldName, key);
            if (!places.isEmpty()) {
                ShowInfo(FILEINFO->KeyFieldName + QLatin1Char(' ') + key + QStringLiteral(" 已在")
                         + places.join(QStringLiteral("、")) + QStringLiteral("中使用,不能删除!"));
                allowed = false;
            }
        }
        if (allowed && DeleteRows(pool(), FILEINFO->TableName, FILEINFO->KeyFieldName, key))
            transaction.commit();
    } catch (const DbError &e) {
        // A DbError ends the attempt without a commit and shows its message; the Refresh below
        // still runs.
        ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
    }
    Refresh();
}

// Runs as the import dialog's beforeCommit hook. If a referenced key no longer exists after the
// import, it fills the error text and returns false.
bool TbasebiaoForm::ImportAcceptable(QStringList &, QString &error)
{
    if (keyReferences.isEmpty())
        return true;
    const QString dangling = keyReferences.firstDangling(pool());
    if (dangling.isEmpty())
        return true;
    error = QStringLiteral("导入后 ") + dangling + QStringLiteral(" 在") + windowTitle()
            + QStringLiteral("中已不存在,导入被拒绝,数据没有改变");
    return false;
}

void TbasebiaoForm::ImportData()
{
    TfrmImportData dialog(FILEINFO->TableName, FILEINFO->KeyFieldName, this);
    // The dialog gets the delete and edit enabled states, so the import allows clearing and
    // overwriting only when those rights are present.
    dialog.setRights(aDelete->isEnabled(), aEdit->isEnabled());
    // The dialog is modal and lives on this stack frame, so this form outlives the hook that
    // captures it.
    dialog.beforeCommit = [this](QStringList &messages, QString &error) { return ImportAcceptable(messages, error); };
    dialog.exec();
    Refresh();
}
