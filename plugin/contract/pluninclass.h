#pragma once

#include <QtGlobal>

class QApplication;
class QMenuBar;
class QTabWidget;
class QWidget;
class SessionParams;
class TVXDataSetSpool;
class FormClassRegistry;
class NavigationBar;
class ReportDesignerService;

// What the host hands every module: five pointers, in this order. The host keeps one instance for
// the whole run; modules copy the pointers and never free what they point to.
struct HostContext {
    QApplication *application = nullptr;
    TVXDataSetSpool *pool = nullptr;
    SessionParams *params = nullptr;
    ReportDesignerService *designer = nullptr;
    FormClassRegistry *registry = nullptr;
};

// What a module hands back: its group bar, its main-menu root (whose menus are its top-level
// items), its main panel and its permission pages. The module keeps owning them.
struct PluginSurfaces {
    NavigationBar *groupBar = nullptr;
    QMenuBar *menuRoot = nullptr;
    QWidget *mainPanel = nullptr;
    QTabWidget *permissionPages = nullptr;
};

// The interface object a module returns from GetInterface; two operations in this slot order.
class TvxPlunInterface {
public:
    virtual ~TvxPlunInterface() = default;
    virtual void GetSurfaces(PluginSurfaces *out) = 0;
    virtual void Attach(HostContext *context) = 0;
};

// The one export of a module library.
using GetInterfaceFunction = TvxPlunInterface *(*)();
inline constexpr const char *kGetInterfaceExport = "GetInterface";
