#include "homefolder.h"

#include <QCoreApplication>
#include <QDir>

QString HomeFolder()
{
    const QString env = qEnvironmentVariable("PAXMOR_HOME").trimmed();
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    return QCoreApplication::applicationDirPath();
}

QString HomePath(const QString &relative)
{
    if (relative.isEmpty())
        return HomeFolder();
    if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);
    return QDir::cleanPath(QDir(HomeFolder()).filePath(relative));
}
