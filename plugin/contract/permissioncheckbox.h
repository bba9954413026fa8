#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPointer>

class QMenu;

// A check box of a permission page. Its tag holds the function number in bits 0 to 15 and the
// granted rights in bits 16 to 23 (bit 16 + i is right i). Checked = all rights, unchecked = none,
// partly checked = some. Its context menu is one of the rights menus, or none.
class TPermissionCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TPermissionCheckBox(int functionNumber, const QString &caption, QMenu *rightsMenu, QWidget *parent = nullptr);

    quint32 tag() const { return m_tag; }
    void setTag(quint32 tag) { m_tag = tag; }
    int functionNumber() const { return int(m_tag & 0xFFFF); }
    quint32 rights() const { return (m_tag >> 16) & 0xFF; }
    QMenu *rightsMenu() const { return m_rightsMenu; }

    // The click step: checked sets all eight rights bits, unchecked clears bits 16 to 31,
    // partly checked changes nothing.
    void applyState();

protected:
    void nextCheckState() override;

private:
    quint32 m_tag;
    QMenu *m_rightsMenu;
};

// The three rights menus shared by the check boxes of a module's permission pages: bills
// ("录入" … "反审核"), master data ("录入" … "栏目设置") and reports (three hidden, checked items,
// then "打印", "打印格式", "栏目设置"). The item index is the rights bit.
class RightsMenus : public QObject {
    Q_OBJECT
public:
    enum Kind { None, Bill, BaseData, Report };

    explicit RightsMenus(QWidget *owner);

    QMenu *menu(Kind kind) const;
    QMenu *popmenuBillDan() const { return m_bill; }
    QMenu *popupBaseData() const { return m_baseData; }
    QMenu *popmenuBillBiao() const { return m_report; }

    // Right click on a box: it becomes the current box and its menu shows its rights bits.
    void prepareFor(TPermissionCheckBox *box);
    TPermissionCheckBox *currentBox() const { return m_current; }
    // Toggles right `index` of the current box through its menu item, then sets the box's state
    // from the menu's visible items (all, none or some) and runs its click step on a change.
    void toggleRight(QMenu *menu, int index);

    TPermissionCheckBox *createCheckBox(int functionNumber, const QString &caption, Kind kind, QWidget *parent);

private:
    QMenu *buildMenu(QWidget *owner, const QStringList &captions, int hiddenLeading);

    QMenu *m_bill;
    QMenu *m_baseData;
    QMenu *m_report;
    QPointer<TPermissionCheckBox> m_current;
};
