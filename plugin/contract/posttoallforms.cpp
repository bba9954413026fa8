/*
 * Turns two message numbers into BroadcastHub signals. They are queued, so they are emitted from
 * the event loop after the caller returns; lParam is not used.
 */
#include "posttoallforms.h"

#include "broadcasthub.h"

#include <QMetaObject>
#include <QString>

bool PostToAllForms(int message, qintptr wParam, qintptr lParam)
{
    BroadcastHub *hub = &BroadcastHub::instance();
    switch (message) {
    case 1924:
        // wParam is narrowed to int and captured by value.
        QMetaObject::invokeMethod(
            hub, [hub, kind = int(wParam)] { emit hub->masterDataChanged(kind); }, Qt::QueuedConnection);
        return true;
    case 2047:
        QMetaObject::invokeMethod(hub, [hub] { emit hub->chatMessageArrived(); }, Qt::QueuedConnection);
        return true;
    default:
        return false;
    }
}
