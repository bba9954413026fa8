/*
 * Connects a shown QMdiArea and the given pool, parameters and form registry to the form workspace
 * and the plugin host for a test, and undoes this afterwards. Attaching an empty HostContext is
 * how each path here detaches.
 */
#include "testhost.h"

#include "formopening.h"
#include "pluginhost.h"

#include <QApplication>
#include <QMdiArea>

void AttachTestHost(QMdiArea &area, TVXDataSetSpool *pool, SessionParams *params, FormClassRegistry *registry,
                    QSize size)
{
    area.resize(size);
    area.show();
    area.activateWindow();
    QApplication::setActiveWindow(&area);
    FormWorkspace::setMdiArea(&area);
    HostContext context;
    context.pool = pool;
    context.params = params;
    context.registry = registry;
    PluginHost::attach(context);
}

void DetachTestHost(QMdiArea &area)
{
    // Sub-windows close and their events are processed while the area is still registered with
    // FormWorkspace.
    area.closeAllSubWindows();
    QApplication::processEvents();
    FormWorkspace::setMdiArea(nullptr);
    PluginHost::attach(HostContext{});
}

RegistryOnlyHost::RegistryOnlyHost(FormClassRegistry &registry)
{
    HostContext context;
    context.registry = &registry;
    PluginHost::attach(context);
}

RegistryOnlyHost::~RegistryOnlyHost() { PluginHost::attach(HostContext{}); }
