#pragma once

#include "permissioncheckbox.h"
#include "pluninclass.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QTabWidget;
class NavigationBar;
class NavigationGroup;
class SessionParams;

// How an action of a module opens its form.
enum class OpenKind {
    None,       // no handler: the action stays disabled
    Bill,       // a bill form, new bill
    Form,       // a report or list form
    Condition,  // a form opened with an empty condition, never closed
    ByName,     // a form of another module, by class name
};

// One action of a module's function table.
struct ModuleAction {
    const char *name;
    int functionNumber;
    const char *caption;
    bool visible;
    OpenKind kind;
    const char *formClass;
};

// One check box of a permission page.
struct PermissionItem {
    int functionNumber;
    const char *caption;
    RightsMenus::Kind rights;
};

// The base of every module main form. It is never shown: it holds what the module hands to the host
// (group bar, main menu, main panel, permission pages) and the module's actions, and builds them
// from the module's function table.
class TfdBasePluninForm : public QWidget {
    Q_OBJECT
public:
    explicit TfdBasePluninForm(QWidget *parent = nullptr);
    ~TfdBasePluninForm() override;

    NavigationBar *groupBar() const { return m_groupBar; }
    NavigationGroup *rzGroup1() const { return m_group1; }
    QWidget *palMain() const { return m_palMain; }
    QLabel *label1() const { return m_label1; }
    QWidget *tblBaseData() const { return m_toolBar; }
    QTabWidget *palQX() const { return m_palQX; }
    QMenuBar *mainMenu() const { return m_mainMenu; }
    RightsMenus *rightsMenus() const { return m_rights; }
    QList<QAction *> actionList() const { return m_actions; }
    QAction *action(const QString &name) const;
    int orderNumber() const { return m_orderNumber; }

    // Disables the actions the operator's permission string (`quanxian`) denies, then hands over
    // the four surfaces.
    void fillSurfaces(const SessionParams &params, PluginSurfaces *out);

protected:
    // Builders used by the concrete main forms, in this order.
    void setTitle(const QString &groupCaption, const QString &panelTitle);
    void addActions(std::initializer_list<ModuleAction> actions);
    // Item lists name actions; "-" is a separator.
    void fillGroup(const QStringList &items);
    void addMenu(const QString &caption, const QStringList &items);
    void fillToolBar(const QList<QStringList> &rows);
    void addPermissionPage(const QString &caption, std::initializer_list<PermissionItem> items);
    // Gives groups, top-level menus and pages their order tags (index + number), palMain the number.
    void setOrderNumber(int number);

    // Runs an action's open call by its kind: a bill through OpenBillFormByName with no number, a
    // form through OpenForm, a condition form through OpenFormWithCondition with an empty condition
    // and no closing, a form of another module through OpenFormByName.
    virtual void openForm(const ModuleAction &action);

private:
    NavigationBar *m_groupBar;
    NavigationGroup *m_group1;
    QWidget *m_palMain;
    QLabel *m_label1;
    QWidget *m_toolBar;
    QGridLayout *m_toolGrid;
    QTabWidget *m_palQX;
    QMenuBar *m_mainMenu;
    RightsMenus *m_rights;
    QList<QAction *> m_actions;
    int m_orderNumber = 0;
};
