#pragma once

#include "pluninclass.h"

// What a module keeps from Attach: the host's pool, session parameters and form registry, for all
// of the module's code. The host sets the same context for its own code.
class PluginHost {
public:
    static void attach(const HostContext &context);
    static const HostContext &context();
    static bool isAttached();
    static TVXDataSetSpool &pool();
    static SessionParams &params();
    static FormClassRegistry &registry();
};
