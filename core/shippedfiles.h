#pragma once

#include <QString>
#include <QStringList>

// The files the program ships in cfg/ (the default report template) and dot/ (export templates)
// are looked up in the home folder. When the home folder is not the program folder, they are
// copied into it, and they follow upgrades of the program: the manifest kShippedManifest in the
// home folder remembers, for each copied file, the checksum of the shipped version it was copied
// from. On each start, for every shipped file:
// - missing in the home folder: copied;
// - the same as the shipped version it came from (the user never changed it), while the program
//   now ships another: replaced by the new one;
// - changed by the user (or of unknown origin: a home folder from before the manifest): kept, and
//   the new version put beside it as <name>.new-<version>.<suffix> (once per shipped version).
// A user's file that equals the shipped version counts as the shipped version from then on.
struct ShippedFilesUpdate {
    QStringList copied;    // relative paths of files new in the home folder
    QStringList replaced;  // relative paths of unchanged files replaced by the newer shipped version
    QStringList offered;   // relative paths of the new versions put beside changed files
};
ShippedFilesUpdate UpdateShippedFiles(const QString &programFolder, const QString &homeFolder, const QString &version);

// The manifest in the home folder: one line per shipped file, "<path>\t<checksum of the shipped
// version the home folder's copy came from>\t<checksum of the version last put beside it>".
inline const QString kShippedManifest = QStringLiteral("shipped-templates.txt");

// Makes the home folder (HomeFolder()) when it is missing and brings the shipped files of the
// running program's folder into it, as above. Returns false with a message when the folder cannot
// be made. Before anything is made, the process takes the file mode of that home (privatefiles.h):
// a private home and what is made in it are the user's alone, a shared group folder stays
// writable for the group; a private home left wider by an older version is narrowed.
bool PrepareHomeFolder(QString *error = nullptr);
// The same for the home folder that a program in programFolder uses.
bool PrepareHomeFolderFor(const QString &programFolder, QString *error = nullptr);
