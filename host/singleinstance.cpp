#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A runtime folder counts when it is an absolute path to a folder of our own that neither the
// group nor others may write or enter (what the XDG base directory rules promise).
bool PrivateFolderOfOurs(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::getuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
#else
    return QFileInfo(path).isDir();
#endif
}

} // namespace

QString SingleInstance::LockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (PrivateFolderOfOurs(runtime))
        return QDir::cleanPath(runtime);
    return QDir::homePath();
}

SingleInstance::SingleInstance(const QString &name)
    : m_path(QDir(LockFolder()).filePath(QStringLiteral(".") + name + QStringLiteral(".lock"))), m_lock(m_path)
{
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire() { return m_lock.tryLock(0); }
