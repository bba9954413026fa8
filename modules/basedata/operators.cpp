/*
 * Builds the operator-management form and its two input dialogs. TfCZYBiao shows groups with their
 * operators in a tree and, beside it, permission tab pages borrowed from the loaded modules
 * through RightsPages. Each toolbar action gathers input and hands it to a fresh OperatorRules
 * built from the plugin host's pool and session. When the rules refuse, the form shows their error
 * text; on success it reloads the tree with fill and reselects a row. Choosing a row runs
 * currentChanged, which paints that row's rights onto the borrowed pages, and saving reads them
 * back with collect. The borrowed pages go back when the form closes or is destroyed.
 */
#include "operators.h"

#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "operatorrules.h"
#include "permissions.h"
#include "plugincontainer.h"
#include "pluginhost.h"
#include "sessionparams.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace basedata {

TfCZYBiao::TfCZYBiao(QWidget *parent)
    : QWidget(parent), ToolBar1(new QToolBar(this)), treUsers(new QTreeWidget(this)), palRights(new QTabWidget(this))
{
    setObjectName(QStringLiteral("fCZYBiao"));
    setWindowTitle(QStringLiteral("操作员与权限"));
    SetObjectTag(this, kFunction);
    // Each action is added to the widget as well as the toolbar. With WidgetWithChildrenShortcut,
    // its key then works while focus is anywhere inside the form.
    auto action = [this](const char *name, const char *caption, QKeySequence key, void (TfCZYBiao::*slot)()) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        ToolBar1->addAction(a);
        connect(a, &QAction::triggered, this, [this, slot] {
            // The slot runs inside a try, so a DbError thrown by any rules or query call becomes a
            // message instead of escaping the Qt signal handler.
            try {
                (this->*slot)();
            } catch (const DbError &e) {
                ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
            }
        });
        return a;
    };
    aAddGroup = action("aAddGroup", "新增组", {}, &TfCZYBiao::addGroup);
    aAddUser = action("aAddUser", "新增操作员", QKeySequence(Qt::Key_F10), &TfCZYBiao::addUser);
    aGroup = action("aGroup", "调整组", {}, &TfCZYBiao::changeGroup);
    aDelete = action("aDelete", "删除", QKeySequence(Qt::Key_Delete), &TfCZYBiao::removeCurrent);
    aPassword = action("aPassword", "设置密码", {}, &TfCZYBiao::setPassword);
    aSaveRights = action("aSaveRights", "保存权限", QKeySequence(Qt::Key_F2), &TfCZYBiao::saveRights);

    treUsers->setObjectName(QStringLiteral("treUsers"));
    treUsers->setHeaderLabels({QStringLiteral("组/操作员")});
    palRights->setObjectName(QStringLiteral("palRights"));
    auto *split = new QSplitter(this);
    split->addWidget(treUsers);
    split->addWidget(palRights);
    split->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(split, 1);

    // The permission pages of every loaded module, this one's included.
    if (PluginHost::context().params)
        if (TnavPluninContainer *container =
                PublishedPluginContainer(PluginHost::params().value(QStringLiteral("QXPanel"))))
            m_pages.borrow(container->permissionPages, palRights);
    // Every change of the current row, including the one that clear() causes inside fill, repaints
    // the rights pages.
    connect(treUsers, &QTreeWidget::currentItemChanged, this, [this] { currentChanged(); });
    // current() is still empty here, so fill's select falls back to the first top-level item.
    fill();
    resize(900, 560);
}

// After closeEvent has returned the pages, m_lent is empty and this call does nothing.
TfCZYBiao::~TfCZYBiao() { m_pages.giveBack(); }

void TfCZYBiao::closeEvent(QCloseEvent *event)
{
    // The pages go back to their modules as soon as the form closes.
    m_pages.giveBack();
    QWidget::closeEvent(event);
}

// The constructor only stores references to the host's pool and parameters, so each action builds
// its own instance.
OperatorRules TfCZYBiao::rules() const { return OperatorRules(PluginHost::pool(), PluginHost::params()); }

QString TfCZYBiao::current() const
{
    const QTreeWidgetItem *item = treUsers->currentItem();
    return item ? item->text(0) : QString();
}

void TfCZYBiao::fill()
{
    // The chosen name is kept before clear() so the same row is selected again after reloading. If
    // the name no longer exists, select picks the first row.
    const QString keep = current();
    treUsers->clear();
    OperatorRules r = rules();
    try {
        for (const QString &group : r.groups()) {
            auto *groupItem = new QTreeWidgetItem(treUsers, {group});
            for (const QString &member : r.membersOf(group))
                new QTreeWidgetItem(groupItem, {member});
        }
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
    treUsers->expandAll();
    select(keep);
}

void TfCZYBiao::select(const QString &name)
{
    // Matches exact text at any depth, so groups and operators are found alike; with duplicates
    // the first in tree order wins. On an empty tree topLevelItem(0) is null, and nothing ends up
    // selected.
    const QList<QTreeWidgetItem *> found = treUsers->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    treUsers->setCurrentItem(found.isEmpty() ? treUsers->topLevelItem(0) : found.first());
    // Called directly because setCurrentItem emits no signal when the current item does not
    // change, for example from null to null.
    currentChanged();
}

void TfCZYBiao::currentChanged()
{
    const QString name = current();
    OperatorRules r = rules();
    // A row counts as administrator when it is 管理组 itself or one of its members. An empty name
    // never counts, so with nothing selected every page is disabled.
    const bool admin = !name.isEmpty() && (name == OperatorRules::AdminGroup() || r.groupOf(name) == OperatorRules::AdminGroup());
    // Administrator rows are painted from Permissions::AdministratorString, not from their stored
    // string.
    m_pages.show(admin ? Permissions::AdministratorString() : r.rightsOf(name));
    // An administrator holds every right: nothing to tick.
    for (int i = 0; i < palRights->count(); ++i)
        palRights->widget(i)->setEnabled(!admin && !name.isEmpty());
    // Save is disabled in the same cases, and a disabled action does not fire its shortcut. This
    // form therefore never calls setRights for 管理组 or its members.
    aSaveRights->setEnabled(!admin && !name.isEmpty());
}

void TfCZYBiao::addGroup()
{
    // Group mode: only name and note, with no group box and no password.
    TfAddCZY dialog(true, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!rules().addGroup(dialog.edtName->text().trimmed(), dialog.edtNote->text().trimmed(), error)) {
        ShowInfo(error);
        return;
    }
    // fill reselects the previously chosen row, so select is called again to move to the new
    // group.
    fill();
    select(dialog.edtName->text().trimmed());
}

void TfCZYBiao::addUser()
{
    OperatorRules r = rules();
    // Operator mode with password fields. The combo lists every group, and OperatorRules decides
    // whether the chosen one is allowed.
    TfAddCZY dialog(false, r.groups(), this, true);
    const QString name = current();
    // Preselects the chosen group, or the chosen operator's group. When neither gives a name, the
    // combo keeps its first entry.
    const QString group = r.isGroup(name) ? name : r.groupOf(name);
    if (!group.isEmpty())
        dialog.cbGroup->setCurrentText(group);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The two entries are compared here because OperatorRules receives only one password. Unlike
    // name and note, the password is not trimmed.
    if (dialog.edtPassword->text() != dialog.edtConfirm->text()) {
        ShowInfo(QStringLiteral("两次输入的密码不一致"));
        return;
    }
    QString error;
    const QString added = dialog.edtName->text().trimmed();
    if (!r.addOperator(added, dialog.cbGroup->currentText(), dialog.edtNote->text().trimmed(),
                       dialog.edtPassword->text(), error)) {
        ShowInfo(error);
        return;
    }
    fill();
    select(added);
}

void TfCZYBiao::changeGroup()
{
    OperatorRules r = rules();
    const QString name = current();
    // Only operators move between groups; with a group row or no row chosen, the action silently
    // does nothing.
    if (name.isEmpty() || r.isGroup(name))
        return;
    TfAddCZY dialog(false, r.groups(), this);
    dialog.edtName->setText(name);
    // The name is shown but locked, so only the group can change.
    dialog.edtName->setEnabled(false);
    dialog.cbGroup->setCurrentText(r.groupOf(name));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!r.changeGroup(name, dialog.cbGroup->currentText(), error)) {
        ShowInfo(error);
        return;
    }
    // fill reselects the moved operator by name, now under its new group.
    fill();
}

void TfCZYBiao::removeCurrent()
{
    const QString name = current();
    // Nothing is removed without a Yes to the confirmation.
    if (name.isEmpty() || AskQuestion(QStringLiteral("真的要删除吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    QString error;
    if (!rules().remove(name, error)) {
        ShowInfo(error);
        return;
    }
    // The kept name no longer exists after a removal, so fill selects the first row.
    fill();
}

void TfCZYBiao::setPassword()
{
    OperatorRules r = rules();
    const QString name = current();
    if (name.isEmpty() || r.isGroup(name)) {
        ShowInfo(QStringLiteral("请选择一个操作员"));
        return;
    }
    // Checked before the dialog opens, so a non-administrator is told before typing anything.
    if (name != r.self() && !r.selfIsAdministrator()) {
        ShowInfo(QStringLiteral("只有管理组的成员才能设置别人的密码"));
        return;
    }
    // The current-password field appears only for one's own password. For someone else, edtOld
    // stays empty and is passed as such.
    TfSetPassword dialog(name, name == r.self(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.edtNew->text() != dialog.edtConfirm->text()) {
        ShowInfo(QStringLiteral("两次输入的新密码不一致"));
        return;
    }
    QString error;
    if (!r.setPassword(name, dialog.edtOld->text(), dialog.edtNew->text(), error)) {
        ShowInfo(error);
        return;
    }
    ShowInfo(QStringLiteral("密码已设置"));
}

void TfCZYBiao::saveRights()
{
    OperatorRules r = rules();
    const QString name = current();
    if (name.isEmpty())
        return;
    QString error;
    // collect starts from the stored string, so functions without a box on any borrowed page keep
    // their stored rights.
    if (!r.setRights(name, m_pages.collect(r.rightsOf(name)), error)) {
        ShowInfo(error);
        // On refusal the boxes are repainted from the stored rights, which drops the unsaved
        // ticks.
        currentChanged();
        return;
    }
    ShowInfo(QStringLiteral("权限已保存"));
}

// One dialog serves three uses, chosen by group and withPassword. cbGroup is always filled but
// placed in the layout only for an operator.
TfAddCZY::TfAddCZY(bool group, const QStringList &groups, QWidget *parent, bool withPassword)
    : QDialog(parent), edtName(new QLineEdit(this)), cbGroup(new QComboBox(this)), edtNote(new QLineEdit(this)),
      edtPassword(new QLineEdit(this)), edtConfirm(new QLineEdit(this))
{
    setObjectName(QStringLiteral("fAddCZY"));
    setWindowTitle(group ? QStringLiteral("新增组") : QStringLiteral("操作员"));
    edtName->setObjectName(QStringLiteral("edtName"));
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    edtNote->setObjectName(QStringLiteral("edtNote"));
    cbGroup->addItems(groups);
    auto *form = new QFormLayout(this);
    form->addRow(group ? QStringLiteral("组名") : QStringLiteral("用户名"), edtName);
    if (!group)
        form->addRow(QStringLiteral("用户组"), cbGroup);
    // Widgets left out of the layout are still children of the dialog and would appear at its
    // top-left corner, so they are hidden explicitly. The password fields and edtOld below follow
    // the same rule.
    cbGroup->setVisible(!group);
    form->addRow(QStringLiteral("备注"), edtNote);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtConfirm->setObjectName(QStringLiteral("edtConfirm"));
    for (QLineEdit *e : {edtPassword, edtConfirm}) {
        e->setEchoMode(QLineEdit::Password);
        e->setVisible(withPassword);
    }
    if (withPassword) {
        form->addRow(QStringLiteral("密码"), edtPassword);
        form->addRow(QStringLiteral("确认密码"), edtConfirm);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// own decides whether the current password is asked for.
TfSetPassword::TfSetPassword(const QString &name, bool own, QWidget *parent)
    : QDialog(parent), edtOld(new QLineEdit(this)), edtNew(new QLineEdit(this)), edtConfirm(new QLineEdit(this))
{
    setObjectName(QStringLiteral("fSetPassword"));
    setWindowTitle(QStringLiteral("设置密码 - ") + name);
    auto *form = new QFormLayout(this);
    for (QLineEdit *e : {edtOld, edtNew, edtConfirm})
        e->setEchoMode(QLineEdit::Password);
    edtOld->setObjectName(QStringLiteral("edtOld"));
    edtNew->setObjectName(QStringLiteral("edtNew"));
    edtConfirm->setObjectName(QStringLiteral("edtConfirm"));
    if (own)
        form->addRow(QStringLiteral("原密码"), edtOld);
    edtOld->setVisible(own);
    form->addRow(QStringLiteral("新密码"), edtNew);
    form->addRow(QStringLiteral("确认新密码"), edtConfirm);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

} // namespace basedata
