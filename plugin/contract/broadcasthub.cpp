/*
 * The hub is a function-local static, built on first use.
 */
#include "broadcasthub.h"

BroadcastHub &BroadcastHub::instance()
{
    static BroadcastHub hub;
    return hub;
}
