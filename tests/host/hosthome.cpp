/*
 * Sets up a home folder for one test and writes its files. The constructor points PAXMOR_HOME at a
 * fresh temporary directory and opens the per-user settings there; the destructor restores the
 * earlier value. The write helpers put CRLF-ended INI text, UTF-8 encoded, into files of that
 * folder. The free functions add operator rows and build permission strings for the login tests.
 */
#include "hosthome.h"

#include <QFile>

HostHome::HostHome() : m_previousHome(qgetenv("PAXMOR_HOME"))
{
    qputenv("PAXMOR_HOME", m_dir.path().toUtf8());
    m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("user-settings.ini")), QSettings::IniFormat);
}

HostHome::~HostHome()
{
    // An empty earlier value counts as unset, so a PAXMOR_HOME that was set to an empty string
    // comes back unset.
    if (m_previousHome.isEmpty())
        qunsetenv("PAXMOR_HOME");
    else
        qputenv("PAXMOR_HOME", m_previousHome);
}

void HostHome::writeDatabaseIni(const QList<QPair<QString, QString>> &sections)
{
    QFile file(path(QStringLiteral("database.ini")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const auto &[name, link] : sections)
        file.write(QStringLiteral("[%1]\r\nDATALINK=%2\r\n").arg(name, link).toUtf8());
}

void HostHome::writeSqliteLink(const QString &fileName, const QString &databaseFile)
{
    QFile file(path(fileName));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QStringLiteral("[oledb]\r\nProvider=SQLite;Data Source=%1\r\n").arg(databaseFile).toUtf8());
}

void HostHome::writeLink(const QString &fileName, const TestDatabase &db)
{
    db.dataLink().write(path(fileName));
}

void AddOperator(TestDatabase &db, const QString &name, const QVariant &password, const QString &group,
                 const QVariant &permissions, const QVariant &hidden)
{
    db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组, 权限, 属性) VALUES (?, ?, ?, ?, ?)"),
            {name, password, group, permissions, hidden});
}

QString PermissionsWithout(std::initializer_list<int> functions)
{
    QString s(600, QChar(127));
    // No right: bits 0 to 5 clear. Code 64 rather than 0, since PostgreSQL text holds no NUL.
    for (int f : functions)
        s[f - 1] = QChar(64);
    return s;
}
