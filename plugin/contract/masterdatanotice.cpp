/*
 * Both calls go through the process-wide BroadcastHub.
 */
#include "masterdatanotice.h"

#include "broadcasthub.h"

void PostMasterDataChanged(int kind)
{
    emit BroadcastHub::instance().masterDataChanged(kind);
}

QMetaObject::Connection OnMasterDataChanged(QObject *receiver, std::function<void(int)> handler)
{
    // With receiver as the context, the connection ends when receiver is destroyed, and the
    // handler runs in receiver's thread.
    return QObject::connect(&BroadcastHub::instance(), &BroadcastHub::masterDataChanged, receiver,
                            [handler = std::move(handler)](int kind) { handler(kind); });
}
