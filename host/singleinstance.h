#pragma once

#include <QLockFile>
#include <QString>

// Refuses a second running copy for the same user: a lock file in the temporary folder, held for
// the whole run (a lock left by a process that no longer runs does not count).
class SingleInstance {
public:
    explicit SingleInstance(const QString &name = QStringLiteral("paxmor-12312456723908934"));
    // False when another running process holds the lock.
    bool acquire();

private:
    QLockFile m_lock;
};
