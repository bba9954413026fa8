/*
 * Maps an account-set name to the files a home folder keeps for it, and adds a new set to those
 * files. The name is first turned into a file name, and the data-link entry and the SQLite
 * database path are both built from it. CheckNewAccountSet is meant to run before
 * RegisterAccountSet. That function loads login.ini and database.ini first, then writes the
 * data-link file, then saves the two ini files, and removes the data-link file again if either
 * save fails.
 */
#include "accountsetfiles.h"

#include "datalink.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString AccountSetFileName(const QString &name)
{
    // Each character is kept or replaced one for one, so the result is as long as the trimmed
    // name; e.g. "A/B 1" gives "A_B_1".
    QString out;
    for (const QChar c : name.trimmed())
        out += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    // A name that trims to nothing yields "account", so the paths built from it never begin with a
    // bare extension.
    return out.isEmpty() ? QStringLiteral("account") : out;
}

QString AccountSetDataLinkEntry(const QString &name)
{
    return QStringLiteral("data/") + AccountSetFileName(name) + QStringLiteral(".udl");
}

QString AccountSetDatabaseFile(const QString &home, const QString &name)
{
    return QDir(home).absoluteFilePath(QStringLiteral("data/") + AccountSetFileName(name) + QStringLiteral(".db"));
}

bool CheckNewAccountSet(const QString &home, const QString &name, bool sqlite, QString *error)
{
    const QString trimmed = name.trimmed();
    // Brackets and line breaks are refused because the trimmed name becomes a section header in
    // database.ini.
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('[')) || trimmed.contains(QLatin1Char(']'))
        || trimmed.contains(QLatin1Char('\n')) || trimmed.contains(QLatin1Char('\r'))) {
        *error = QStringLiteral("帐套名不能为空,也不能含有方括号或换行: %1").arg(name);
        return false;
    }
    IniFile ini;
    if (!ini.load(QDir(home).filePath(QStringLiteral("database.ini")), error))
        return false;
    if (ini.hasSection(trimmed)) {
        *error = QStringLiteral("帐套 %1 已经存在于 database.ini").arg(trimmed);
        return false;
    }
    // Names that differ only in replaced characters share one file name; e.g. "a b" and "a/b" both
    // give data/a_b.udl. This file check catches that clash, which the section check above does
    // not.
    QStringList paths{QDir(home).absoluteFilePath(AccountSetDataLinkEntry(trimmed))};
    if (sqlite)
        paths << AccountSetDatabaseFile(home, trimmed);
    for (const QString &path : paths)
        if (QFileInfo::exists(path)) {
            *error = QStringLiteral("文件已经存在: %1").arg(QDir::toNativeSeparators(path));
            return false;
        }
    return true;
}

bool RegisterAccountSet(const QString &home, const QString &name, const DataLink &link, QString *error,
                        const QString &loginUser, const QString &loginPassword, bool savePassword)
{
    const QDir homeDir(home);
    // Trimmed as in CheckNewAccountSet, so the entry written here is the one that was checked.
    const QString entry = AccountSetDataLinkEntry(name.trimmed());
    const QString linkPath = homeDir.absoluteFilePath(entry);
    if (!QDir().mkpath(QFileInfo(linkPath).absolutePath())) {
        *error = QStringLiteral("无法建立目录 %1").arg(QFileInfo(linkPath).absolutePath());
        return false;
    }
    const QString loginPath = homeDir.filePath(QStringLiteral("login.ini"));
    IniFile login;
    const bool withLogin = !loginUser.isEmpty();
    // Only a non-empty user adds a login section; a SQLite restore passes none.
    if (withLogin) {
        if (!login.load(loginPath, error))
            return false;
        const QString section = QStringLiteral("LOGIN:") + entry;
        login.setValue(section, QStringLiteral("USER NAME"), loginUser);
        // Without savePassword the PASSWORD key is still written, but empty.
        login.setValue(section, QStringLiteral("PASSWORD"), savePassword ? loginPassword : QString());
    }
    IniFile databases;
    const QString iniPath = homeDir.filePath(QStringLiteral("database.ini"));
    // Both ini files are loaded before anything is written, so a failed load leaves the home
    // folder as it was.
    if (!databases.load(iniPath, error))
        return false;
    databases.setValue(name.trimmed(), QStringLiteral("DATALINK"), entry);

    // The data link is written before either ini file is saved, so a section is never saved that
    // names a link file that was never written.
    if (!link.write(linkPath, error))
        return false;
    if (withLogin) {
        if (!login.save(loginPath, error)) {
            // The data-link file is the only thing written so far, so removing it undoes this
            // step.
            QFile::remove(linkPath);
            return false;
        }
        if (savePassword)
            QFile::setPermissions(loginPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!databases.save(iniPath, error)) {
        // Removing the unlisted data-link file keeps it from blocking a later CheckNewAccountSet
        // of the same name.
        QFile::remove(linkPath);
        return false;
    }
    return true;
}
