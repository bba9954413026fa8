/*
 * Stores a function number and its rights bits in one tag per check box, and lets three shared
 * right-click menus edit those bits. createCheckBox wires a box's right-click to prepareFor, which
 * makes that box current, copies its bits into the menu's visible items, and then pops the menu
 * up. Triggering an item calls toggleRight, which updates the current box's bit and sets the box
 * to checked, unchecked or partly checked from the visible items. A plain click instead runs
 * applyState, which grants or clears all rights at once. toggleRight only works after prepareFor
 * has set the current box.
 */
#include "permissioncheckbox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// Keeps only the low 16 bits of the number, so 70000 (0x11170) is stored as 0x1170, which is 4464.
// The rights bits start cleared.
TPermissionCheckBox::TPermissionCheckBox(int functionNumber, const QString &caption, QMenu *rightsMenu,
                                         QWidget *parent)
    : QCheckBox(caption, parent), m_tag(quint32(functionNumber) & 0xFFFF), m_rightsMenu(rightsMenu)
{
    // clicked comes only from a user click, after nextCheckState. setCheckState does not emit it,
    // which is why toggleRight calls applyState itself.
    connect(this, &QCheckBox::clicked, this, [this] { applyState(); });
}

void TPermissionCheckBox::applyState()
{
    switch (checkState()) {
    case Qt::Checked:
        // Sets bits 16 to 23, so a tag of 0x0005 becomes 0x00FF0005. This includes bits that have
        // no visible menu item.
        m_tag |= 0xFFu << 16;
        break;
    case Qt::Unchecked:
        // Clears bits 16 to 31 and keeps only the function number.
        m_tag &= 0xFFFFu;
        break;
    case Qt::PartiallyChecked:
        break;
    }
}

void TPermissionCheckBox::nextCheckState()
{
    // A click only moves between checked and unchecked, and a partly checked box goes to checked.
    // The partly checked state is set only by toggleRight.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

RightsMenus::RightsMenus(QWidget *owner) : QObject(owner)
{
    const QString enter = QStringLiteral("录入"), modify = QStringLiteral("修改"), remove = QStringLiteral("删除");
    m_bill = buildMenu(owner, {enter, modify, remove, QStringLiteral("浏览"), QStringLiteral("审核"),
                               QStringLiteral("反审核")}, 0);
    m_bill->setObjectName(QStringLiteral("popmenuBillDan"));
    const QStringList listRights{QStringLiteral("打印"), QStringLiteral("打印格式"), QStringLiteral("栏目设置")};
    m_baseData = buildMenu(owner, QStringList{enter, modify, remove} + listRights, 0);
    m_baseData->setObjectName(QStringLiteral("popupBaseData"));
    // For the report menu the first three items are hidden, so its visible items start at bits 19
    // to 21.
    m_report = buildMenu(owner, QStringList{enter, modify, remove} + listRights, 3);
    m_report->setObjectName(QStringLiteral("popmenuBillBiao"));
}

// Item i stands for tag bit 16 + i, and the lambda captures both menu and i. Hidden leading items
// stay checked, and prepareFor and toggleRight skip them.
QMenu *RightsMenus::buildMenu(QWidget *owner, const QStringList &captions, int hiddenLeading)
{
    auto *menu = new QMenu(owner);
    for (int i = 0; i < captions.size(); ++i) {
        QAction *item = menu->addAction(captions[i]);
        item->setCheckable(true);
        if (i < hiddenLeading) {
            item->setChecked(true);
            item->setVisible(false);
        }
        connect(item, &QAction::triggered, this, [this, menu, i] { toggleRight(menu, i); });
    }
    return menu;
}

// For None the box gets no menu, so right-clicking it shows nothing.
QMenu *RightsMenus::menu(Kind kind) const
{
    switch (kind) {
    case Bill: return m_bill;
    case BaseData: return m_baseData;
    case Report: return m_report;
    case None: break;
    }
    return nullptr;
}

// Example: a tag of 0x000A0000 has bits 17 and 19 set, so items 1 and 3 are checked and the other
// visible items are unchecked.
void RightsMenus::prepareFor(TPermissionCheckBox *box)
{
    m_current = box;
    QMenu *menu = box->rightsMenu();
    if (!menu)
        return;
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isVisible())
            items[i]->setChecked((box->tag() >> (16 + i)) & 1);
}

void RightsMenus::toggleRight(QMenu *menu, int index)
{
    const QList<QAction *> items = menu->actions();
    // m_current is a QPointer, so once the box is deleted it reads as null and the toggle is
    // ignored.
    if (!m_current || index < 0 || index >= items.size())
        return;
    // A triggered checkable item has already flipped its mark; the tag bit follows the mark.
    const quint32 bit = 1u << (16 + index);
    m_current->setTag(items[index]->isChecked() ? m_current->tag() | bit : m_current->tag() & ~bit);

    int visible = 0, checked = 0;
    for (QAction *item : items)
        if (item->isVisible()) {
            ++visible;
            checked += item->isChecked() ? 1 : 0;
        }
    // Example: with six visible items of which two are checked, the box becomes partly checked.
    const Qt::CheckState state =
        checked == visible ? Qt::Checked : (checked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    // A change to checked sets all eight bits and a change to unchecked clears them. Partly
    // checked keeps the bits the menu set.
    if (state != m_current->checkState()) {
        m_current->setCheckState(state);
        m_current->applyState();
    }
}

TPermissionCheckBox *RightsMenus::createCheckBox(int functionNumber, const QString &caption, Kind kind,
                                                 QWidget *parent)
{
    auto *box = new TPermissionCheckBox(functionNumber, caption, menu(kind), parent);
    // With a custom policy, right-clicking emits customContextMenuRequested rather than calling
    // contextMenuEvent.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &pos) {
        prepareFor(box);
        if (box->rightsMenu())
            box->rightsMenu()->popup(box->mapToGlobal(pos));
    });
    return box;
}
