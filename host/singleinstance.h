#pragma once

#include <QLockFile>
#include <QString>

// Refuses a second running copy: a lock file in the temporary folder held for the whole run.
class SingleInstance {
public:
    explicit SingleInstance(const QString &name = QStringLiteral("paxmor-12312456723908934"));
    // False when another running process holds the lock.
    bool acquire();

private:
    QLockFile m_lock;
};
