#pragma once

#include <QString>

// The home folder is where login.ini, database.ini, data-link files, data/, cfg/, dot/, TEMP/
// and attachtemp/ live:
// - the folder named by the environment variable PAXMOR_HOME, when set;
// - else the program folder (the folder of the running executable), as in a build tree or a
//   copy of the program that its users may write to;
// - else, when the program folder cannot be written or belongs to an installed package (it holds
//   the file kInstalledMarker), the user's own data folder, UserDataFolder(). Several users of
//   one machine thus each keep their own account sets unless PAXMOR_HOME points them at a
//   shared folder.
QString HomeFolder();
// A path below the home folder ("" gives the home folder itself); absolute paths are kept.
QString HomePath(const QString &relative);

// The file that marks the program folder of an installed package (the install rules put it there).
inline const QString kInstalledMarker = QStringLiteral("paxmor-installed");

// The user's own data folder of the program: <XDG data home>/paxmor, ~/.local/share/paxmor by
// default. Not created here.
QString UserDataFolder();

// What the choice of the home folder depends on.
struct HomeFolderFacts {
    QString environment;                // PAXMOR_HOME, "" when unset
    QString programFolder;              // folder of the executable
    bool programFolderWritable = true;  // the user may create files there
    bool programFolderInstalled = false;  // holds kInstalledMarker
    QString userDataFolder;             // UserDataFolder()
};
QString ChooseHomeFolder(const HomeFolderFacts &facts);
// Which rule ChooseHomeFolder followed, in words for the user ("环境变量 PAXMOR_HOME", "程序目录",
// "用户的数据目录").
QString HomeFolderReason(const HomeFolderFacts &facts);
// The facts of a program folder on this machine for the current user and environment, and the
// home folder they give.
HomeFolderFacts HomeFolderFactsFor(const QString &programFolder);
QString HomeFolderFor(const QString &programFolder);
