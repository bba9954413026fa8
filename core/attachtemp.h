#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryDir;

// A private folder of the current user for the copies of attachments that are opened with the
// desktop's programs: made when first needed, with a unique name and mode 0700, in the user's
// runtime folder (XDG_RUNTIME_DIR) or else the system's temporary folder; removed with everything
// in it by remove() or when the object goes. No other user can read the copies, place a file or
// link under a name the program will write, or guess the folder.
class PrivateTempFolder {
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder &) = delete;
    PrivateTempFolder &operator=(const PrivateTempFolder &) = delete;

    // The folder, created on the first call; "" when it cannot be created.
    QString path();
    // Writes data as a new file of the folder under the safe form of name ("name (2).ext" and so
    // on when that is taken); an existing file or link is never replaced or followed. The new
    // file's path, or "" with the reason in error.
    QString writeNewFile(const QString &name, const QByteArray &data, QString *error = nullptr);
    // Removes the folder and its files; the next path() makes a new one.
    void remove();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A name that stays a single file name on every desktop: folder separators, drive colons,
// characters no file system takes and control characters become "_", names made of dots alone
// become "_", and blanks and dots at the end are dropped. Empty in, "_" out.
QString SafeFileName(const QString &name);

// Path of a file in folder under the safe form of name; never outside folder.
QString FileInFolder(const QString &folder, const QString &name);
