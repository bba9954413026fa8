/*
 * Builds the hidden base form of a module. The constructor creates the group bar, the main panel
 * with its title label and tool grid, the permission tabs, the menu bar and the rights menus.
 * Subclasses then call the builders in order. fillGroup, addMenu and fillToolBar look up actions
 * by object name, so addActions must run before them. fillSurfaces disables the actions the
 * operator may not use and hands the widgets to the host, and every triggered action reaches
 * openForm.
 */
#include "pluninform.h"

#include "billformopening.h"
#include "dialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "pluginhost.h"
#include "functiontag.h"
#include "navigationbar.h"
#include "permissions.h"
#include "sessionparams.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The initializer list follows the header's member order: m_palMain is created before the label
// and tool bar placed on it, and m_toolBar before its grid. Reordering the members would use
// pointers that are not yet set.
TfdBasePluninForm::TfdBasePluninForm(QWidget *parent)
    : QWidget(parent), m_groupBar(new NavigationBar(this)), m_palMain(new QWidget(this)),
      m_label1(new QLabel(m_palMain)), m_toolBar(new QWidget(m_palMain)), m_toolGrid(new QGridLayout(m_toolBar)),
      m_palQX(new QTabWidget(this)), m_mainMenu(new QMenuBar(this)), m_rights(new RightsMenus(this))
{
    m_groupBar->setObjectName(QStringLiteral("GroupBar"));
    m_group1 = m_groupBar->addGroup(QString());
    m_group1->setObjectName(QStringLiteral("RzGroup1"));
    m_group1->setLinkedControl(m_palMain);

    m_palMain->setObjectName(QStringLiteral("palMain"));
    // The panel and the form itself stay hidden; only the widgets handed to the host are meant to
    // be shown.
    m_palMain->setVisible(false);
    m_palMain->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(m_palMain);
    panelLayout->setContentsMargins(8, 0, 8, 8);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFixedHeight(54);
    QFont titleFont = m_label1->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    m_label1->setFont(titleFont);
    panelLayout->addWidget(m_label1);
    auto *separator = new QFrame(m_palMain);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(separator);
    m_toolBar->setObjectName(QStringLiteral("tblBaseData"));
    m_toolGrid->setContentsMargins(0, 8, 0, 0);
    m_toolGrid->setHorizontalSpacing(10);
    m_toolGrid->setVerticalSpacing(20);
    panelLayout->addWidget(m_toolBar, 0, Qt::AlignLeft | Qt::AlignTop);

    m_palQX->setObjectName(QStringLiteral("palQX"));
    m_mainMenu->setObjectName(QStringLiteral("MainMenu"));
    setVisible(false);
}

TfdBasePluninForm::~TfdBasePluninForm() = default;

// A linear search by object name that returns the first match. An unknown name gives nullptr, and
// the builders skip it without notice.
QAction *TfdBasePluninForm::action(const QString &name) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TfdBasePluninForm::setTitle(const QString &groupCaption, const QString &panelTitle)
{
    m_group1->setCaption(groupCaption);
    m_label1->setText(panelTitle);
    m_palQX->setWindowTitle(groupCaption);
}

void TfdBasePluninForm::addActions(std::initializer_list<ModuleAction> actions)
{
    for (const ModuleAction &entry : actions) {
        auto *a = new QAction(QString::fromUtf8(entry.caption), this);
        a->setObjectName(QString::fromLatin1(entry.name));
        // This tag is the function number that ApplyPermissions and ActionAllowed check.
        SetObjectTag(a, entry.functionNumber);
        a->setVisible(entry.visible);
        // A None action is disabled and gets no handler, and fillSurfaces never enables it again.
        if (entry.kind == OpenKind::None)
            a->setEnabled(false);
        else {
            // The host finds a function by its form class through this (hidden ones included).
            if (entry.formClass)
                a->setProperty("formClass", QString::fromLatin1(entry.formClass));
            // The lambda copies the struct, but its character pointers are read only when the
            // action is triggered, so the strings they point to must stay valid until then.
            connect(a, &QAction::triggered, this, [this, entry] { openForm(entry); });
        }
        m_actions << a;
    }
}

void TfdBasePluninForm::fillGroup(const QStringList &items)
{
    for (const QString &name : items)
        if (name == QLatin1String("-"))
            m_group1->addSeparator();
        else if (QAction *a = action(name))
            m_group1->addAction(a);
}

void TfdBasePluninForm::addMenu(const QString &caption, const QStringList &items)
{
    QMenu *menu = m_mainMenu->addMenu(caption);
    for (const QString &name : items)
        if (name == QLatin1String("-"))
            menu->addSeparator();
        else if (QAction *a = action(name))
            menu->addAction(a);
}

// Grid positions come from list positions. An unknown name leaves its cell empty instead of
// shifting the row, so in {"a","x","b"} with x unknown, b still lands in column 2.
void TfdBasePluninForm::fillToolBar(const QList<QStringList> &rows)
{
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column) {
            QAction *a = action(rows[row][column]);
            if (!a)
                continue;
            auto *button = new QToolButton(m_toolBar);
            button->setDefaultAction(a);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setFixedSize(130, 65);
            m_toolGrid->addWidget(button, row, column);
        }
}

// Boxes go four per row: item index 5 lands at row 1, column 1. With six items the index ends at
// 6, so row 6/4+1 = 2 gets the stretch and the boxes stay at the top.
void TfdBasePluninForm::addPermissionPage(const QString &caption, std::initializer_list<PermissionItem> items)
{
    auto *page = new QWidget(m_palQX);
    auto *layout = new QGridLayout(page);
    int index = 0;
    for (const PermissionItem &item : items) {
        TPermissionCheckBox *box =
            m_rights->createCheckBox(item.functionNumber, QString::fromUtf8(item.caption), item.rights, page);
        layout->addWidget(box, index / 4, index % 4);
        ++index;
    }
    layout->setRowStretch(index / 4 + 1, 1);
    m_palQX->addTab(page, caption);
}

// Example: with number 100 and three top-level menus, the menus are tagged 100, 101 and 102.
// palMain and the form itself get 100.
void TfdBasePluninForm::setOrderNumber(int number)
{
    m_orderNumber = number;
    SetObjectTag(this, number);
    for (int i = 0; i < m_groupBar->count(); ++i)
        SetObjectTag(m_groupBar->group(i), i + number);
    const QList<QAction *> menus = m_mainMenu->actions();
    for (int i = 0; i < menus.size(); ++i)
        SetObjectTag(menus[i], i + number);
    for (int i = 0; i < m_palQX->count(); ++i)
        SetObjectTag(m_palQX->widget(i), i + number);
    SetObjectTag(m_palMain, number);
}

void TfdBasePluninForm::fillSurfaces(const SessionParams &params, PluginSurfaces *out)
{
    // The return value is ignored, and this only disables actions; it never enables any.
    ApplyPermissions(m_actions, params.value(QStringLiteral("quanxian")));
    out->groupBar = m_groupBar;
    out->menuRoot = m_mainMenu;
    out->mainPanel = m_palMain;
    out->permissionPages = m_palQX;
}

void TfdBasePluninForm::openForm(const ModuleAction &action)
{
    // A null or empty class name opens nothing.
    if (!action.formClass || !*action.formClass)
        return;
    const QString className = QString::fromLatin1(action.formClass);
    switch (action.kind) {
    case OpenKind::Bill:
        OpenBillFormByName(className, QString());
        return;
    case OpenKind::ByName:
        OpenFormByName(className, QString(), false);
        return;
    case OpenKind::Form:
    case OpenKind::Condition: {
        // The context is checked first because registry() throws when no registry is attached.
        const FormClass *formClass =
            PluginHost::context().registry ? PluginHost::registry().FindFormClass(className) : nullptr;
        if (!formClass) {
            ShowInfo(QStringLiteral("系统没找到对应的功能模块."));
            return;
        }
        if (action.kind == OpenKind::Form)
            OpenForm(*formClass);
        else
            OpenFormWithCondition(*formClass, QString(), false);
        return;
    }
    case OpenKind::None:
        return;
    }
}
