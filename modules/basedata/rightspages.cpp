/*
 * Moves the permission tab pages of other modules into one tab widget and back again. It also maps
 * a permission string onto the TPermissionCheckBox widgets found on those pages. Each lent page is
 * recorded in m_lent with its owner and caption. Its QPointer fields let a page or owner destroyed
 * in the meantime be skipped. show writes each box's rights into its tag and check state, and
 * collect reads the boxes back into a full permission string.
 */
#include "rightspages.h"

#include "operatorrules.h"
#include "permissioncheckbox.h"
#include "permissions.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace basedata {

namespace {

// The rights bits a box's menu lets an operator set one by one (all six without a menu).
quint32 VisibleBits(const TPermissionCheckBox *box)
{
    // Menu action i stands for bit i, and only the first six actions count. A hidden action means
    // that bit is not offered on this box.
    QMenu *menu = box->rightsMenu();
    if (!menu)
        return Permissions::kRightsMask;
    quint32 bits = 0;
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size() && i < 6; ++i)
        if (items[i]->isVisible())
            bits |= 1u << i;
    return bits;
}

} // namespace

void RightsPages::borrow(const QList<QTabWidget *> &sources, QTabWidget *target)
{
    // A second borrow first returns the pages of the first one, so no page is lent twice.
    giveBack();
    m_target = target;
    for (QTabWidget *source : sources) {
        if (!source)
            continue;
        // Always taking tab 0 until the source is empty keeps the pages in source order. The
        // caption is read before removeTab.
        while (source->count() > 0) {
            QWidget *page = source->widget(0);
            m_lent << Lent{source, page, source->tabText(0), int(m_lent.size())};
            source->removeTab(0);
            target->addTab(page, m_lent.last().caption);
        }
    }
}

void RightsPages::giveBack()
{
    for (const Lent &lent : m_lent) {
        if (!lent.page)
            continue;
        if (m_target) {
            const int at = m_target->indexOf(lent.page);
            if (at >= 0)
                m_target->removeTab(at);
        }
        // Pages go back in the order they were lent and addTab appends, so each owner gets its
        // pages back in their original order. A page whose owner was destroyed is only removed
        // from the target.
        if (lent.owner)
            lent.owner->addTab(lent.page, lent.caption);
    }
    m_lent.clear();
}

QList<TPermissionCheckBox *> RightsPages::boxes() const
{
    QList<TPermissionCheckBox *> out;
    for (const Lent &lent : m_lent)
        if (lent.page)
            out << lent.page->findChildren<TPermissionCheckBox *>();
    return out;
}

void RightsPages::show(const QString &permissions)
{
    for (TPermissionCheckBox *box : boxes()) {
        const quint32 rights = quint32(Permissions::RightsOf(permissions, box->functionNumber())) & Permissions::kRightsMask;
        const quint32 visible = VisibleBits(box);
        // The low 16 bits hold the function number and the rights sit above them. For example,
        // function 12 with rights 5 gives 12 | 5<<16 = 327692.
        box->setTag(quint32(box->functionNumber()) | (rights << 16));
        // Only offered bits decide the state. With offered bits 3, rights 1 is partly checked,
        // rights 3 is checked and rights 4 is unchecked.
        Qt::CheckState state = Qt::PartiallyChecked;
        if ((rights & visible) == visible)
            state = Qt::Checked;
        else if ((rights & visible) == 0)
            state = Qt::Unchecked;
        box->setCheckState(state);
    }
}

QString RightsPages::collect(const QString &base) const
{
    QString out = OperatorRules::Normalised(base);
    for (const TPermissionCheckBox *box : boxes()) {
        const int n = box->functionNumber();
        // Numbers outside 1..kFunctionLimit-1 have no position and are skipped. Function n sits at
        // index n-1, so function 12 with rights 5 becomes character code 69 at index 11.
        if (n >= 1 && n < Permissions::kFunctionLimit)
            out[n - 1] = QChar(64 | int(box->rights() & Permissions::kRightsMask));
    }
    return out;
}

} // namespace basedata
