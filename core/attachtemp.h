#pragma once

#include <QString>

// The folder attachtemp/ of the home folder, where opened attachments and export pictures are
// written; created when missing. Empty when it cannot be created.
QString AttachTempFolder();

// A name that stays a single file name on every desktop: folder separators, drive colons,
// characters no file system takes and control characters become "_", names made of dots alone
// become "_", and blanks and dots at the end are dropped. Empty in, "_" out.
QString SafeFileName(const QString &name);

// Path of a file in folder under the safe form of name; never outside folder.
QString FileInFolder(const QString &folder, const QString &name);
