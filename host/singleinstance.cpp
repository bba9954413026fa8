#include "singleinstance.h"

#include <QDir>

namespace {

// One lock per user of the machine: the temporary folder may be shared between users.
QString LockPath(const QString &name)
{
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    user.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    return QDir::temp().filePath(name + QLatin1Char('-') + user + QStringLiteral(".lock"));
}

} // namespace

SingleInstance::SingleInstance(const QString &name) : m_lock(LockPath(name))
{
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire() { return m_lock.tryLock(0); }
