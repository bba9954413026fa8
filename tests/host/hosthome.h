#pragma once

#include "testdatabase.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A home folder for one test: database.ini with the given account sets, data-link files, and the
// per-user settings in a file of their own. PAXMOR_HOME points at it while the object lives.
class HostHome {
public:
    HostHome();
    ~HostHome();

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes database.ini: one section per name, each with its DATALINK value.
    void writeDatabaseIni(const QList<QPair<QString, QString>> &sections);
    // Writes an 8-bit data-link file for an SQLite database file.
    void writeSqliteLink(const QString &fileName, const QString &databaseFile);
    // Writes a data-link file that reaches a test database (on either engine).
    void writeLink(const QString &fileName, const TestDatabase &db);
    QSettings &settings() { return *m_settings; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    std::unique_ptr<QSettings> m_settings;
};

// Operators for login tests: STDLB rows with bound values.
void AddOperator(TestDatabase &db, const QString &name, const QVariant &password, const QString &group,
                 const QVariant &permissions = QVariant(), const QVariant &hidden = QVariant());
// A permission string of 600 characters of code 127 with the given functions set to no right (code 64).
QString PermissionsWithout(std::initializer_list<int> functions);
