/*
 * Sends master-data change notices through the BroadcastHub signal as text and turns the text back
 * into the int kind for each handler; with receiver as the context, the connection ends when the
 * receiver is destroyed.
 */
#include "masterdatanotice.h"

#include "broadcasthub.h"

#include <QString>

void PostMasterDataChanged(int kind)
{
    emit BroadcastHub::instance().masterDataChanged(QString::number(kind));
}

QMetaObject::Connection OnMasterDataChanged(QObject *receiver, std::function<void(int)> handler)
{
    return QObject::connect(&BroadcastHub::instance(), &BroadcastHub::masterDataChanged, receiver,
                            [handler = std::move(handler)](const QString &kind) { handler(kind.toInt()); });
}
