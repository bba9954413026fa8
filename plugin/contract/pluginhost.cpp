/*
 * Keeps one copy of the host context for the whole module. attach copies the pointers, and each
 * accessor throws std::logic_error when its pointer was never set.
 */
#include "pluginhost.h"

#include <stdexcept>

namespace {
// Held by value, so each attach replaces the previous pointers.
HostContext g_context;
}

void PluginHost::attach(const HostContext &context) { g_context = context; }

const HostContext &PluginHost::context() { return g_context; }

// Checks only pool, params and registry; application and designer may be null.
bool PluginHost::isAttached() { return g_context.pool && g_context.params && g_context.registry; }

TVXDataSetSpool &PluginHost::pool()
{
    if (!g_context.pool)
        throw std::logic_error("no host pool attached");
    return *g_context.pool;
}

SessionParams &PluginHost::params()
{
    if (!g_context.params)
        throw std::logic_error("no session parameters attached");
    return *g_context.params;
}

FormClassRegistry &PluginHost::registry()
{
    if (!g_context.registry)
        throw std::logic_error("no form registry attached");
    return *g_context.registry;
}
