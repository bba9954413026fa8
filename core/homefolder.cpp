/*
 * Picks the folder that holds the program's files. HomeFolderFactsFor gathers the environment
 * variable, whether the program folder is writable and holds the marker file, and the user data
 * folder. RuleFor turns those facts into one rule, which ChooseHomeFolder and HomeFolderReason
 * both follow, so the folder and its explanation agree. HomeFolder and HomePath gather the facts
 * afresh on every call.
 */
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

namespace {

enum class Rule { Environment, ProgramFolder, UserDataFolder };

Rule RuleFor(const HomeFolderFacts &facts)
{
    // A value made only of blanks counts as unset.
    if (!facts.environment.trimmed().isEmpty())
        return Rule::Environment;
    // A writable folder that holds the marker still falls through to the user data folder.
    if (facts.programFolderWritable && !facts.programFolderInstalled)
        return Rule::ProgramFolder;
    return Rule::UserDataFolder;
}

} // namespace

QString ChooseHomeFolder(const HomeFolderFacts &facts)
{
    switch (RuleFor(facts)) {
    case Rule::Environment:
        // A relative value is resolved against the current working directory.
        return QDir::cleanPath(QDir(facts.environment.trimmed()).absolutePath());
    case Rule::ProgramFolder:
        return facts.programFolder;
    case Rule::UserDataFolder:
        break;
    }
    return facts.userDataFolder;
}

QString HomeFolderReason(const HomeFolderFacts &facts)
{
    switch (RuleFor(facts)) {
    case Rule::Environment:
        return QStringLiteral("环境变量 PAXMOR_HOME");
    case Rule::ProgramFolder:
        return QStringLiteral("程序目录");
    case Rule::UserDataFolder:
        break;
    }
    return QStringLiteral("用户的数据目录");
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
    // Absolute paths are only cleaned; HomeFolder is not consulted.
    if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);
    return QDir::cleanPath(QDir(HomeFolder()).filePath(relative));
}
