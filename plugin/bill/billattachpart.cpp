// Attachments of a stored bill: the list in the form's bottomAttach panel and the rows of
// BILL_ATTACH_B behind it.
#include "billattachpart.h"

#include "attachtemp.h"
#include "custombaseclass.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "filetypeicon.h"
#include "permissions.h"
#include "queryhelpers.h"
#include "cdbcheckbox.h"
#include "cdbinfo.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSaveFile>

namespace {

// The key of one attachment row: bill name, stored number, file name. Key() builds its values in
// this order, and ItemRenamed puts the new name in front of them for the SET.
const QString kWhereAttachment = QStringLiteral("BILLNAME=? AND BILLNO=? AND ATTACHNAME=?");
// Each item keeps its stored name here, apart from its text, so an edited caption can be compared
// with the name in the table and put back to it.
constexpr int kNameRole = Qt::UserRole;

void ShowMessage(const QString &text) { DialogService::instance().showMessage(text); }

// Only Ctrl alone with S counts: the keypad flag is masked off, so Shift+Ctrl+S or Alt+Ctrl+S is
// not taken as save-as.
bool IsSaveAsKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_S && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

// Builds the attachment strip inside bottomAttach (a vertical caption, then a wrapping
// left-to-right list) and wires the menu, list signals and form signals to the part's handlers.
BillAttachPart::BillAttachPart(TfdCustomBaseClass *form) : BillFormPart(form)
{
    auto *layout = new QHBoxLayout(form->bottomAttach);
    layout->setContentsMargins(6, 2, 6, 2);
    m_caption = new QLabel(QStringLiteral("附\n档"), form->bottomAttach);
    layout->addWidget(m_caption);
    m_list = new QListWidget(form->bottomAttach);
    m_list->setObjectName(QStringLiteral("listAttach"));
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 or a click on an already selected item starts editing its caption; the edit comes back
    // through itemChanged and becomes a rename.
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_list->setFixedHeight(64);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list's own keys (Insert, Delete, Ctrl+S) are handled in eventFilter; the shortcuts set
    // on the menu actions below only label the menu items.
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);

    m_popup = new QMenu(m_list);
    m_addAction = m_popup->addAction(QStringLiteral("增加"));
    m_addAction->setShortcut(QKeySequence(Qt::Key_Insert));
    m_deleteAction = m_popup->addAction(QStringLiteral("删除"));
    m_deleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    m_saveAsAction = m_popup->addAction(QStringLiteral("另存"));
    m_saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_addAction, &QAction::triggered, this, [this] { AddAttachment(); });
    connect(m_deleteAction, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(m_saveAsAction, &QAction::triggered, this, [this] { SaveSelectedAs(); });
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
    // itemChanged also fires when this code itself fills or corrects items. m_filling marks those
    // moments, so only an operator's edit reaches ItemRenamed.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling)
            ItemRenamed(item);
    });
    connect(form->aAddAttach, &QAction::triggered, this, [this] { AddAttachment(); });
    // m_title is a QPointer, so if the label is deleted first, StopWatching and eventFilter see
    // null instead of a dangling pointer.
    m_title = form->Label13;
    form->Label13->installEventFilter(this);
    connect(form, &TfdCustomBaseClass::billDeleted, this, [this](const QString &number) { BillDeleted(number); });
}

BillAttachPart::~BillAttachPart() { StopWatching(); }

// Removes both event filters and drops every connection from the list to this part, so no event or
// itemChanged reaches a part that is being destroyed.
void BillAttachPart::StopWatching()
{
    // The form deletes its parts before its own widgets go: nothing of a form being torn down
    // reaches this part any more.
    if (m_title)
        m_title->removeEventFilter(this);
    m_title = nullptr;
    m_list->removeEventFilter(this);
    m_list->disconnect(this);
}

void BillAttachPart::formClosing()
{
    // The copies opened from this bill form go with it.
    m_opened.remove();
    m_openedFolder.clear();
}

void BillAttachPart::billCleared()
{
    // Guarded like every other change the code makes to the list, so nothing it emits meanwhile is
    // taken for a rename.
    m_filling = true;
    m_list->clear();
    m_filling = false;
}

// The number argument is not used: LoadList takes the stored number from the form.
void BillAttachPart::billLoaded(const QString &) { LoadList(); }

// Rows are keyed by the stored number, so a renumbered bill moves its rows. Example: stored
// "A001", saved as "A002": every row with BILLNO A001 gets A002. A new bill has no stored number
// and no rows yet, so nothing is run.
void BillAttachPart::billSaved(const QString &number)
{
    // The form has not reloaded yet: the stored number is still the one the bill had.
    const QString old = form()->StoredNumber();
    if (!old.isEmpty() && old != number)
        form()->pool().ExecuteStatement(QStringLiteral("UPDATE BILL_ATTACH_B SET BILLNO=? WHERE BILLNAME=? AND BILLNO=?"),
                                        {number, form()->BillName(), old});
}

void BillAttachPart::BillDeleted(const QString &number)
{
    // A bill without a stored number has no rows to delete.
    if (!number.isEmpty())
        form()->pool().ExecuteStatement(QStringLiteral("DELETE FROM BILL_ATTACH_B WHERE BILLNAME=? AND BILLNO=?"),
                                        {form()->BillName(), number});
}

// Reads the stored names from kNameRole, not the captions, so an edit in progress does not show up
// here.
QStringList BillAttachPart::Names() const
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        names << m_list->item(i)->data(kNameRole).toString();
    return names;
}

QVariantList BillAttachPart::Key(const QString &name) const
{
    // Uses the stored number, not the number box, so attachments always belong to the bill as
    // saved.
    return {form()->BillName(), form()->StoredNumber(), name};
}

// The checks run in order. The modify right comes first, then the audited flag as loaded. Unless
// the bill is already audited or not yet stored, the header row is read again. A missing row or a
// missing 审核 column counts as not audited, while a read error refuses the change.
bool BillAttachPart::MayChange()
{
    if (!form()->HasRight(Permissions::Modify)) {
        ShowInfo(QStringLiteral("不具有修改权限"));
        return false;
    }
    bool audited = form()->IsAudited();
    if (!audited && !form()->StoredNumber().isEmpty()) {
        // Another station may have audited the bill since it was loaded.
        try {
            PooledQuery q(form()->pool(),
                          QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(form()->FILEINFO->TableName, form()->FILEINFO->KeyFieldName),
                          {form()->StoredNumber()});
            audited = !q->eof() && q->hasField(QStringLiteral("审核")) && TCDBCheckBox::IsCheckedText(q->text(QStringLiteral("审核")));
        } catch (const DbError &e) {
            ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
            return false;
        }
    }
    if (audited) {
        ShowInfo(QStringLiteral("此单已审核了,不能修改!"));
        return false;
    }
    return true;
}

void BillAttachPart::LoadList()
{
    // Clearing first means a bill without a stored number ends with an empty list and a hidden
    // panel.
    billCleared();
    const QString number = form()->StoredNumber();
    if (!number.isEmpty()) {
        try {
            PooledQuery q(form()->pool(),
                          QStringLiteral("SELECT ATTACHNAME FROM BILL_ATTACH_B WHERE BILLNAME=? AND BILLNO=? ORDER BY ATTACHNAME"),
                          {form()->BillName(), number});
            // Items come in ATTACHNAME order. If a read fails partway, the items already added
            // stay and the panel follows their count.
            for (q->first(); !q->eof(); q->next())
                AddListItem(q->text(0));
        } catch (const DbError &e) {
            ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        }
    }
    ShowPanelWhenFilled();
}

// The icon is chosen from the name's file type; the editable flag is what lets the caption be
// renamed.
QListWidgetItem *BillAttachPart::AddListItem(const QString &name)
{
    m_filling = true;
    auto *item = new QListWidgetItem(FileTypeIcon(name), name, m_list);
    item->setData(kNameRole, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_filling = false;
    return item;
}

// The panel is hidden whenever the list is empty.
void BillAttachPart::ShowPanelWhenFilled() { form()->bottomAttach->setVisible(m_list->count() > 0); }

void BillAttachPart::AddAttachment()
{
    // Unsaved changes are refused before anything else, then a bill with no stored number, then
    // missing rights. This matters because the row is keyed by the stored number.
    if (form()->IsModified()) {
        ShowMessage(QStringLiteral("请先单据数据保存"));
        return;
    }
    if (form()->StoredNumber().isEmpty()) {
        ShowMessage(QStringLiteral("新增状态,请将单据保存后,再附加文档"));
        return;
    }
    if (!MayChange())
        return;
    // An empty path means the dialog was cancelled.
    const QString path = DialogService::instance().openFileName(
        form()->aAddAttach->toolTip(),
        QStringLiteral("all file (*.*);;word file (*.doc);;excel file (*.xls);;jpeg file (*.jpg)"));
    if (path.isEmpty())
        return;
    // Only the file name becomes ATTACHNAME; the folder goes to PATH. Two files with the same name
    // from different folders therefore meet the "update?" question.
    const QFileInfo info(path);
    const QString name = info.fileName();
    TVXDataSetSpool &pool = form()->pool();
    // Any answer other than Yes keeps the stored bytes unchanged.
    if (RecordExists(pool, QStringLiteral("SELECT ATTACHNAME FROM BILL_ATTACH_B WHERE ") + kWhereAttachment, Key(name))
        && AskQuestion(QStringLiteral("已经存在此附加文档,更新吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + file.errorString());
        return;
    }
    // The whole file is read into memory before the row is opened.
    const QByteArray data = file.readAll();
    try {
        PooledQuery q(pool);
        // The same steps serve a new name and an existing one: the row is opened by its key, every
        // column is set, and the row is posted. For an existing name, the bytes and PATH are
        // overwritten.
        q->openTable(QStringLiteral("BILL_ATTACH_B"), kWhereAttachment, Key(name));
        q->edit();
        q->setValue(QStringLiteral("BILLNAME"), form()->BillName());
        q->setValue(QStringLiteral("ATTACHNAME"), name);
        q->setValue(QStringLiteral("PATH"), info.absolutePath());
        q->setValue(QStringLiteral("BILLNO"), form()->StoredNumber());
        q->setValue(QStringLiteral("DATA"), data);
        q->post();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + e.message());
        return;
    }
    // Updating an existing name keeps its single item, so a new item is added only for a new name.
    if (!Names().contains(name))
        AddListItem(name);
    ShowPanelWhenFilled();
}

void BillAttachPart::DeleteSelected()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // The empty selection is reported before rights are checked, and a single confirmation covers
    // all selected items.
    if (selected.isEmpty()) {
        ShowMessage(QStringLiteral("没有选取附加文档"));
        return;
    }
    if (!MayChange())
        return;
    if (AskQuestion(QStringLiteral("确认删除附加文档吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    // Each row is deleted by its stored name; deleting the item also takes it out of the list.
    for (QListWidgetItem *item : selected) {
        // An item whose row could not be deleted stays: the attachment is still stored.
        if (form()->pool().ExecuteStatement(QStringLiteral("DELETE FROM BILL_ATTACH_B WHERE ") + kWhereAttachment,
                                            Key(item->data(kNameRole).toString())))
            delete item;
    }
    ShowPanelWhenFilled();
}

bool BillAttachPart::ReadData(const QString &name, QByteArray &data)
{
    try {
        // A key with no row is reported with the attachment's name, just as a read error is.
        PooledQuery q(form()->pool(), QStringLiteral("SELECT DATA FROM BILL_ATTACH_B WHERE ") + kWhereAttachment, Key(name));
        if (q->eof()) {
            ShowInfo(QStringLiteral("读数据失败,提示:") + name + QStringLiteral(" 不存在"));
            return false;
        }
        data = q->value(QStringLiteral("DATA")).toByteArray();
        return true;
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        return false;
    }
}

bool BillAttachPart::WriteFile(const QString &path, const QByteArray &data)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // or a failed commit therefore leaves any existing file untouched.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    ShowInfo(QStringLiteral("保存文件失败:") + path + QStringLiteral(" ") + file.errorString());
    return false;
}

void BillAttachPart::OpenSelected()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Every selected item is handled on its own. A read or write failure shows its message and
    // moves on to the next item.
    for (QListWidgetItem *item : selected) {
        const QString name = item->data(kNameRole).toString();
        QByteArray data;
        if (!ReadData(name, data))
            continue;
        // The stored name may hold anything: the copy is a new plain file of the private folder.
        QString error;
        const QString path = m_opened.writeNewFile(name, data, &error);
        if (path.isEmpty()) {
            ShowInfo(QStringLiteral("保存文件失败:") + name + QStringLiteral(" ") + error);
            continue;
        }
        // Recorded once a copy exists, so OpenedCopiesFolder stays "" until something has been
        // opened.
        m_openedFolder = m_opened.path();
        DialogService::instance().openWithDesktop(path);
    }
}

void BillAttachPart::SaveSelectedAs()
{
    // Only one attachment is saved: the current item if it is selected, otherwise the first
    // selected one. With nothing selected, nothing happens.
    QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!item)
        return;
    const QString folder = DialogService::instance().folderName(QStringLiteral("选取存文档存放路径"));
    if (folder.isEmpty())
        return;
    const QString name = item->data(kNameRole).toString();
    QByteArray data;
    if (ReadData(name, data))
        WriteFile(FileInFolder(folder, name), data);
}

// Example: renaming "a.doc" to "b.doc" while "b.doc" exists shows the message and sets the text
// back to "a.doc". A blank or spaces-only name runs no query and silently goes back too.
void BillAttachPart::ItemRenamed(QListWidgetItem *item)
{
    const QString old = item->data(kNameRole).toString();
    const QString renamed = item->text();
    if (renamed == old)
        return;
    bool done = false;
    if (!MayChange()) {
        // The revert runs under m_filling, so putting the old text back is not taken as a second
        // rename.
        m_filling = true;
        item->setText(old);
        m_filling = false;
        return;
    }
    // A name another attachment of the bill already has is refused here, with a message that
    // says so, rather than by the database's key.
    const bool taken = !renamed.trimmed().isEmpty()
                       && RecordExists(form()->pool(), QStringLiteral("SELECT 1 FROM BILL_ATTACH_B WHERE ") + kWhereAttachment,
                                       {form()->BillName(), form()->StoredNumber(), renamed});
    if (taken)
        ShowInfo(QStringLiteral("本单据已有名为“%1”的附件,请换一个名称").arg(renamed));
    if (!renamed.trimmed().isEmpty() && !taken)
        done = form()->pool().ExecuteStatement(
            QStringLiteral("UPDATE BILL_ATTACH_B SET ATTACHNAME=? WHERE ") + kWhereAttachment,
            {renamed, form()->BillName(), form()->StoredNumber(), old});
    // setData and setIcon both emit itemChanged, so they run under m_filling as well.
    m_filling = true;
    if (done) {
        item->setData(kNameRole, renamed);
        item->setIcon(FileTypeIcon(renamed));
    } else {
        // An empty name, or one the database refused (another attachment has it): back to the old.
        item->setText(old);
    }
    m_filling = false;
}

bool BillAttachPart::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the title label toggles the panel, even while the list is empty.
    if (m_title && watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        form()->bottomAttach->setVisible(!form()->bottomAttach->isVisible());
        return true;
    }
    if (watched == m_list) {
        // Accepting the ShortcutOverride stops the form's Ctrl+S shortcut from firing. The
        // KeyPress that follows then reaches the check below.
        if (event->type() == QEvent::ShortcutOverride && IsSaveAsKey(static_cast<QKeyEvent *>(event))) {
            // Ctrl+S in the list saves the attachment, not the bill.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Insert and Delete count only without modifiers; the keypad flag is ignored, so the
            // numpad keys work too.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && key->key() == Qt::Key_Insert) {
                AddAttachment();
                return true;
            }
            if (plain && key->key() == Qt::Key_Delete) {
                DeleteSelected();
                return true;
            }
            if (IsSaveAsKey(key)) {
                SaveSelectedAs();
                return true;
            }
        }
    }
    // All other events go to the base filter.
    return BillFormPart::eventFilter(watched, event);
}

// Created with order 20, before the attribute part (40) and the export part (50).
static const bool kRegistered = BillFormParts::Register(20, [](TfdCustomBaseClass *f) { return new BillAttachPart(f); });
