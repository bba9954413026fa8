#include "shippedfiles.h"

#include "homefolder.h"
#include "privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QStringList CopyShippedFiles(const QString &programFolder, const QString &homeFolder)
{
    QStringList copied;
    const QDir program(programFolder);
    const QDir home(homeFolder);
    if (program.canonicalPath() == home.canonicalPath())
        return copied;
    for (const QString &folder : {QStringLiteral("cfg"), QStringLiteral("dot")}) {
        QDirIterator it(program.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = program.relativeFilePath(source);
            const QString target = home.filePath(relative);
            if (QFileInfo::exists(target))
                continue;
            if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
                continue;
            // The copy is the operator's own from now on: the designer must be able to save it.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
            copied << relative;
        }
    }
    return copied;
}

bool PrepareHomeFolder(QString *error) { return PrepareHomeFolderFor(QCoreApplication::applicationDirPath(), error); }

bool PrepareHomeFolderFor(const QString &programFolder, QString *error)
{
    const QString home = HomeFolderFor(programFolder);
    const bool existed = QFileInfo::exists(home);
    UseFileModeOf(home);
    if (!QDir().mkpath(home)) {
        if (error)
            *error = QStringLiteral("无法建立目录 %1").arg(home);
        return false;
    }
    // The program folder of a build tree (or a copy users may write to) keeps its own mode; a home
    // of the user's own is the user's alone.
    const bool ownFolder = QDir(home).canonicalPath() != QDir(programFolder).canonicalPath();
    NarrowPrivateHome(home, ownFolder && (existed ? home == UserDataFolder() : true));
    CopyShippedFiles(programFolder, home);
    return true;
}
