#include "homefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString UserDataFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/paxmor"));
}

QString ChooseHomeFolder(const HomeFolderFacts &facts)
{
    const QString env = facts.environment.trimmed();
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    if (facts.programFolderWritable && !facts.programFolderInstalled)
        return facts.programFolder;
    return facts.userDataFolder;
}

HomeFolderFacts HomeFolderFactsFor(const QString &programFolder)
{
    HomeFolderFacts facts;
    facts.environment = qEnvironmentVariable("PAXMOR_HOME");
    facts.programFolder = programFolder;
    facts.programFolderWritable = QFileInfo(programFolder).isWritable();
    facts.programFolderInstalled = QFileInfo::exists(QDir(programFolder).filePath(kInstalledMarker));
    facts.userDataFolder = UserDataFolder();
    return facts;
}

QString HomeFolderFor(const QString &programFolder) { return ChooseHomeFolder(HomeFolderFactsFor(programFolder)); }

QString HomeFolder() { return HomeFolderFor(QCoreApplication::applicationDirPath()); }

QString HomePath(const QString &relative)
{
    if (relative.isEmpty())
        return HomeFolder();
    if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);
    return QDir::cleanPath(QDir(HomeFolder()).filePath(relative));
}
