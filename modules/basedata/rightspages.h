#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QTabWidget;
class QWidget;
class TPermissionCheckBox;

namespace basedata {

// The permission pages of every loaded module, lent to one tab widget while an operator's rights
// are edited and handed back to their modules afterwards (in their places, with their captions).
// The check boxes show a permission string and give it back: the character of a function holds
// its rights bits (code 64 + bits, so that no character is zero).
class RightsPages {
public:
    RightsPages() = default;
    ~RightsPages() { giveBack(); }
    RightsPages(const RightsPages &) = delete;
    RightsPages &operator=(const RightsPages &) = delete;

    // Moves every page of the sources into target, in source order.
    void borrow(const QList<QTabWidget *> &sources, QTabWidget *target);
    void giveBack();

    QList<TPermissionCheckBox *> boxes() const;
    // Shows the rights of a permission string on the boxes.
    void show(const QString &permissions);
    // The permission string of the boxes over base (positions without a box keep their rights).
    QString collect(const QString &base) const;

private:
    struct Lent {
        QPointer<QTabWidget> owner;
        QPointer<QWidget> page;
        QString caption;
        int index;
    };
    QList<Lent> m_lent;
    QPointer<QTabWidget> m_target;
};

} // namespace basedata
