/*
 * Sets Unix file permissions for the program's home folder. A folder that is group-writable and
 * setgid counts as shared; the process umask then leaves group access open, and otherwise removes
 * it. For a private home, NarrowPrivateHome tightens the home folder, the data folder and its
 * files, and login.ini. PrivateFileScope swaps in a 077 umask for its lifetime. On other systems
 * every call does nothing, and a home folder is always Private.
 */
#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Sets the mode of a path of our own; another owner's path is not touched.
void NarrowTo(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat rather than stat, so a symbolic link is skipped instead of having its target changed.
    // Paths owned by another user are left alone as well.
    if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode) || st.st_uid != ::geteuid())
        return;
    if ((st.st_mode & 07777) != mode)
        ::chmod(native.constData(), mode);
}
#endif

} // namespace

HomeSharing SharingOf(const QString &homeFolder)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    // Both bits are needed: a group-writable folder without setgid, or the reverse, stays Private.
    if (::stat(QFile::encodeName(homeFolder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && (st.st_mode & S_IWGRP) && (st.st_mode & S_ISGID))
        return HomeSharing::Shared;
#else
    Q_UNUSED(homeFolder);
#endif
    return HomeSharing::Private;
}

void UseFileModeOf(const QString &homeFolder)
{
#ifdef Q_OS_UNIX
    ::umask(SharingOf(homeFolder) == HomeSharing::Shared ? 007 : 077);
#else
    Q_UNUSED(homeFolder);
#endif
}

void NarrowPrivateHome(const QString &homeFolder, bool includingHome)
{
#ifdef Q_OS_UNIX
    if (SharingOf(homeFolder) == HomeSharing::Shared)
        return;
    const QDir home(homeFolder);
    if (includingHome)
        NarrowTo(home.absolutePath(), 0700);
    const QString data = home.filePath(QStringLiteral("data"));
    if (QFileInfo(data).isDir()) {
        NarrowTo(data, 0700);
        for (const QString &file : QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System))
            NarrowTo(QDir(data).filePath(file), 0600);
    }
    if (QFileInfo(home.filePath(QStringLiteral("login.ini"))).isFile())
        NarrowTo(home.filePath(QStringLiteral("login.ini")), 0600);
#else
    Q_UNUSED(homeFolder);
    Q_UNUSED(includingHome);
#endif
}

PrivateFileScope::PrivateFileScope()
{
#ifdef Q_OS_UNIX
    // The old mask is kept so the destructor can restore it when the scope ends.
    m_previous = ::umask(077);
#endif
}

PrivateFileScope::~PrivateFileScope()
{
#ifdef Q_OS_UNIX
    ::umask(static_cast<mode_t>(m_previous));
#endif
}
