#pragma once

#include <QString>

// The program's files are private to the user who runs it: the home folder and data/ are made
// 0700 and every file 0600, so that another user of the machine reads neither the books nor the
// operators' hashes. A home folder that is a group's shared folder (group-writable and setgid,
// see the README) is the exception: there folders are made 2770 and files 0660, so that every
// member of the group can write the account sets, layouts and settings the others made.

enum class HomeSharing { Private, Shared };

// Shared when the folder exists, is group-writable and has the setgid bit; else Private.
HomeSharing SharingOf(const QString &homeFolder);

// Sets the process's file-creation mask for the files of that home (077 private, 007 shared), so
// that every file and folder is created with its final mode from the start (no moment at 0644).
// Applies to everything the process creates from then on.
void UseFileModeOf(const QString &homeFolder);

// For a private home: narrows data/ to 0700, the files in it and login.ini to 0600, and, when
// includingHome, the home folder itself to 0700 (older versions left them 0755 / 0644). Files of
// other owners are left alone. Nothing is done for a shared home.
void NarrowPrivateHome(const QString &homeFolder, bool includingHome);

// While it lives, files are created for the user alone (0600) whatever the home: for files that
// hold a secret, such as a saved server password, also in a shared home.
class PrivateFileScope {
public:
    PrivateFileScope();
    ~PrivateFileScope();
    PrivateFileScope(const PrivateFileScope &) = delete;
    PrivateFileScope &operator=(const PrivateFileScope &) = delete;

private:
    unsigned m_previous = 0;
};
