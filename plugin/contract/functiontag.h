#pragma once

#include <QObject>
#include <QVariant>

// The function number of an action or a form (0 = not subject to rights), and the order tag of a
// navigation group, menu or permission page. Both travel as the "tag" property of the object.
inline int ObjectTag(const QObject *object)
{
    return object ? object->property("tag").toInt() : 0;
}

inline void SetObjectTag(QObject *object, int tag)
{
    object->setProperty("tag", tag);
}
