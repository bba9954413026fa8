#pragma once

#include <QLockFile>
#include <QString>

// Refuses a second running copy for the same user: a lock file in the user's own runtime folder,
// held for the whole run (a lock left by a process that no longer runs does not count). The folder
// is private to the user, so that no other user of the machine can create the lock first and keep
// the program from starting.
class SingleInstance {
public:
    explicit SingleInstance(const QString &name = QStringLiteral("paxmor-12312456723908934"));
    // False when another running process holds the lock.
    bool acquire();
    QString lockPath() const { return m_path; }

    // Where the lock lives: XDG_RUNTIME_DIR when it is set to a folder of this user that nobody
    // else may enter, else the user's home folder.
    static QString LockFolder();

private:
    QString m_path;
    QLockFile m_lock;
};
