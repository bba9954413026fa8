#include "singleinstance.h"

#include <QDir>

SingleInstance::SingleInstance(const QString &name) : m_lock(QDir::temp().filePath(name + QStringLiteral(".lock")))
{
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire() { return m_lock.tryLock(0); }
