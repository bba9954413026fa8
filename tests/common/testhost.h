#pragma once

#include <QSize>

class FormClassRegistry;
class QMdiArea;
class SessionParams;
class TVXDataSetSpool;

// The host as the program sets it up for the forms under test: the MDI area shown at size and
// made the active window, the form workspace on it, and the pool, session and form registry
// attached for the framework (any of them may be null).
void AttachTestHost(QMdiArea &area, TVXDataSetSpool *pool, SessionParams *params, FormClassRegistry *registry,
                    QSize size = QSize(1000, 700));
// Closes every open form, takes the workspace off the area and detaches the host.
void DetachTestHost(QMdiArea &area);

// The host with only a form registry attached (no MDI area, pool or session), for what a module
// registers and opens by name; detached again when the object goes.
class RegistryOnlyHost {
public:
    explicit RegistryOnlyHost(FormClassRegistry &registry);
    ~RegistryOnlyHost();
    RegistryOnlyHost(const RegistryOnlyHost &) = delete;
    RegistryOnlyHost &operator=(const RegistryOnlyHost &) = delete;
};
