/*
 * Cuts signal connections from each descendant of an object to that object.
 */
#include "teardown.h"

#include <QObject>

void DisconnectChildrenFrom(QObject *receiver)
{
    const QList<QObject *> children = receiver->findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, receiver, nullptr);
}
