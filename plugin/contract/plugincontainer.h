#pragma once

#include <QList>
#include <QString>

class QLibrary;
class QMenuBar;
class QTabWidget;
class QWidget;
class NavigationBar;
class SessionParams;

// What the loaded modules handed over: entry i of every list belongs to the i-th module that
// loaded without error. Libraries stay loaded for the whole run. The host publishes its address
// as decimal text under "QXPanel" in the session, so that an operator-management function reaches
// the permission pages of every module.
struct TnavPluninContainer {
    QList<QLibrary *> libraries;
    QList<NavigationBar *> groupBars;
    QList<QMenuBar *> menuRoots;
    QList<QWidget *> mainPanels;
    QList<QTabWidget *> permissionPages;

    int count() const { return int(libraries.size()); }
};

// The container the session's "QXPanel" names, or nullptr before the modules are loaded.
inline TnavPluninContainer *PublishedPluginContainer(const QString &qxPanel)
{
    bool ok = false;
    const quintptr address = qxPanel.toULongLong(&ok);
    return ok && address ? reinterpret_cast<TnavPluninContainer *>(address) : nullptr;
}
