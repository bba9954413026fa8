#pragma once

#include "attachtemp.h"
#include "billformpart.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;

// Files attached to a stored bill, kept in BILL_ATTACH_B (bill name, stored number, file name,
// source folder, bytes). The list listAttach in the form's bottomAttach panel shows one item per
// file with the desktop's icon of its type; the panel is shown while the bill has attachments.
// Add (aAddAttach, the list's 增加 item, Insert), delete (删除, Delete), open (double-click: the
// bytes are written as a new file into a private folder of the operator, PrivateTempFolder, and
// opened with the desktop's program; the folder goes when the bill form closes), save as (另存,
// Ctrl+S) and rename (editing an item's caption). Adding, deleting and renaming change the bill:
// they need the bill's modify right and are refused on an audited bill.
class BillAttachPart : public BillFormPart {
    Q_OBJECT
public:
    explicit BillAttachPart(TfdCustomBaseClass *form);
    ~BillAttachPart() override;

    void billCleared() override;
    void billLoaded(const QString &number) override;
    // A stored bill saved under another number keeps its attachments.
    void billSaved(const QString &number) override;
    void formClosing() override;

    QListWidget *listAttach() const { return m_list; }
    QMenu *popupMenu() const { return m_popup; }
    QAction *addItem() const { return m_addAction; }
    QAction *deleteItem() const { return m_deleteAction; }
    QAction *saveAsItem() const { return m_saveAsAction; }
    // Names of the listed attachments, in list order.
    QStringList Names() const;
    // The private folder of the opened copies ("" while none was opened).
    QString OpenedCopiesFolder() const { return m_openedFolder; }

    void AddAttachment();
    void DeleteSelected();
    void OpenSelected();
    void SaveSelectedAs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadList();
    QListWidgetItem *AddListItem(const QString &name);
    void ItemRenamed(QListWidgetItem *item);
    void ShowPanelWhenFilled();
    // The bill is gone: its attachments go too, so that a later bill given the same number
    // does not show them.
    void BillDeleted(const QString &number);
    // The stored bytes of an attachment; false (message shown) when they cannot be read.
    bool ReadData(const QString &name, QByteArray &data);
    bool WriteFile(const QString &path, const QByteArray &data);
    QVariantList Key(const QString &name) const;
    // Whether the operator may change the bill's attachments (message shown when not): the
    // modify right, and the bill not audited (as loaded, nor as stored meanwhile).
    bool MayChange();
    void StopWatching();

    QLabel *m_caption;
    QListWidget *m_list;
    QMenu *m_popup;
    QAction *m_addAction;
    QAction *m_deleteAction;
    QAction *m_saveAsAction;
    bool m_filling = false;
    PrivateTempFolder m_opened;
    QString m_openedFolder;
    // The form's title label, watched for double-clicks until the form is torn down.
    QPointer<QObject> m_title;
};
