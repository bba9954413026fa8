#pragma once

#include <QString>
#include <QStringList>

// The files the program ships in cfg/ (the default report template) and dot/ (export templates)
// are looked up in the home folder. When the home folder is not the program folder, the shipped
// files it lacks are copied into it, so that printing and exporting work there too; a file the
// home folder already has is never replaced (operators edit their templates). Returns the copied
// paths relative to the folders.
QStringList CopyShippedFiles(const QString &programFolder, const QString &homeFolder);

// Makes the home folder (HomeFolder()) when it is missing and copies the shipped files of the
// running program's folder into it, as above. Returns false with a message when the folder cannot
// be made. Before anything is made, the process takes the file mode of that home (privatefiles.h):
// a private home and what is made in it are the user's alone, a shared group folder stays
// writable for the group; a private home left wider by an older version is narrowed.
bool PrepareHomeFolder(QString *error = nullptr);
// The same for the home folder that a program in programFolder uses.
bool PrepareHomeFolderFor(const QString &programFolder, QString *error = nullptr);
