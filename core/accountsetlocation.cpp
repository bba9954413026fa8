/*
 * Resolves where an account set's database lives into an AccountSetLocation, taken either from an
 * open Qt connection or from a home folder's database.ini, data-link file and login.ini.
 * LocateAccountSet parses a PostgreSQL data source of the form host[:port]. When the link names no
 * user, it takes the login from login.ini, and the password, if still empty, from PGPASSWORD.
 * OpenLocation hands the location to the QSQLITE or QPSQL driver under a new connection name. Only
 * SQLite and PostgreSQL are handled; any other driver or provider gives nullopt or false with a
 * message.
 */
#include "accountsetlocation.h"

#include "datalink.h"
#include "inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

QString AccountSetLocation::describe() const
{
    if (kind == SQLite)
        return QDir::toNativeSeparators(file);
    // The password is left out so the text can go into messages.
    return QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(database);
}

std::optional<AccountSetLocation> LocationOfConnection(const QSqlDatabase &db, QString *error)
{
    AccountSetLocation location;
    if (db.driverName() == QLatin1String("QSQLITE")) {
        location.kind = AccountSetLocation::SQLite;
        // Made absolute so it compares with the path LocateAccountSet builds.
        location.file = QFileInfo(db.databaseName()).absoluteFilePath();
        return location;
    }
    if (db.driverName() == QLatin1String("QPSQL")) {
        location.kind = AccountSetLocation::PostgreSQL;
        // An unset host, or a port of 0 or less (Qt reports -1 when none was set), becomes
        // localhost and 5432.
        location.host = db.hostName().isEmpty() ? QStringLiteral("localhost") : db.hostName();
        location.port = db.port() > 0 ? db.port() : 5432;
        location.database = db.databaseName();
        location.user = db.userName();
        location.password = db.password();
        return location;
    }
    if (error)
        *error = QStringLiteral("此类数据库(%1)请用数据库服务器自己的工具备份").arg(db.driverName());
    return std::nullopt;
}

std::optional<AccountSetLocation> LocateAccountSet(const QString &home, const QString &nameOrLink, QString *error)
{
    const QDir homeDir(home);
    QString linkEntry;
    // A value ending in .udl counts as a data-link path only when that file exists under home;
    // otherwise it is looked up as a section name.
    if (nameOrLink.endsWith(QLatin1String(".udl"), Qt::CaseInsensitive) && QFileInfo(homeDir.filePath(nameOrLink)).isFile()) {
        linkEntry = nameOrLink;
    } else {
        IniFile ini;
        if (!ini.load(homeDir.filePath(QStringLiteral("database.ini")), error))
            return std::nullopt;
        // Sections are compared with the trimmed name regardless of letter case; if several match,
        // the DATALINK of the last one wins.
        for (const QString &section : ini.sections())
            if (section.compare(nameOrLink.trimmed(), Qt::CaseInsensitive) == 0)
                linkEntry = ini.value(section, QStringLiteral("DATALINK"));
        // A section with an empty DATALINK is reported the same way as a missing section.
        if (linkEntry.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 中没有帐套 %2").arg(QDir::toNativeSeparators(homeDir.filePath(QStringLiteral("database.ini"))), nameOrLink);
            return std::nullopt;
        }
    }
    const auto link = DataLink::read(homeDir.filePath(linkEntry), error);
    if (!link)
        return std::nullopt;
    // An unknown provider gives no dialect and ends in the error below.
    const auto dialect = SqlDialect::forProvider(link->provider());
    AccountSetLocation location;
    if (dialect && dialect->kind() == SqlDialect::SQLite) {
        location.kind = AccountSetLocation::SQLite;
        // A relative Data Source is resolved against home; an absolute one is kept as it is.
        location.file = QFileInfo(homeDir.filePath(link->dataSource())).absoluteFilePath();
        if (!QFileInfo(location.file).isFile()) {
            if (error)
                *error = QStringLiteral("找不到数据库文件 %1").arg(QDir::toNativeSeparators(location.file));
            return std::nullopt;
        }
        return location;
    }
    if (!dialect || dialect->kind() != SqlDialect::PostgreSQL) {
        if (error)
            *error = QStringLiteral("此类数据库(%1)请用数据库服务器自己的工具备份").arg(link->provider());
        return std::nullopt;
    }
    location.kind = AccountSetLocation::PostgreSQL;
    const QString source = link->dataSource();
    const qsizetype colon = source.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    // Traced: "srv:5433" gives host "srv" and port 5433. "srv" has no colon and keeps the default
    // port 5432. "srv:x" fails toInt, so the whole string becomes the host. A leading colon (colon
    // == 0) is not taken as a port separator.
    const int port = colon > 0 ? source.mid(colon + 1).toInt(&portOk) : 0;
    location.host = portOk ? source.left(colon) : source;
    if (portOk)
        location.port = port;
    // An empty data source means the local server.
    if (location.host.isEmpty())
        location.host = QStringLiteral("localhost");
    location.database = link->initialCatalog();
    location.user = link->userId();
    location.password = link->password();
    // login.ini is consulted only when the link names no user, and its values then replace the
    // link's password too.
    if (location.user.isEmpty()) {
        IniFile login;
        if (!login.load(homeDir.filePath(QStringLiteral("login.ini")), error))
            return std::nullopt;
        // Backslashes become slashes so the section matches the "LOGIN:data/x.udl" form that
        // RegisterAccountSet writes.
        QString section = QStringLiteral("LOGIN:") + QString(linkEntry).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!login.hasSection(section))
            section = QStringLiteral("LOGIN");
        location.user = login.value(section, QStringLiteral("USER NAME"));
        location.password = login.value(section, QStringLiteral("PASSWORD"));
    }
    if (location.password.isEmpty())
        location.password = qEnvironmentVariable("PGPASSWORD");
    return location;
}

bool OpenLocation(const AccountSetLocation &location, const QString &connectionName, QString *error)
{
    const bool sqlite = location.kind == AccountSetLocation::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    // Checked before addDatabase so no connection name is registered for a driver that is not
    // there.
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        if (error)
            *error = QStringLiteral("缺少数据库驱动 %1").arg(driver);
        return false;
    }
    // The name is registered from here on even if opening fails, which is why callers remove it in
    // every case.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    if (sqlite) {
        // Checked first because opening a missing file with SQLite would create a new, empty
        // database.
        if (!QFileInfo(location.file).isFile()) {
            if (error)
                *error = QStringLiteral("找不到数据库文件 %1").arg(QDir::toNativeSeparators(location.file));
            return false;
        }
        db.setDatabaseName(location.file);
        // Waits up to 5000 ms for a lock held by another station instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setDatabaseName(location.database);
        db.setUserName(location.user);
        // An empty password is not set, so libpq may look for one elsewhere.
        if (!location.password.isEmpty())
            db.setPassword(location.password);
        // Stops an unreachable server from blocking for long: 10 seconds.
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("无法打开数据库 %1: %2").arg(location.describe(), db.lastError().text().simplified());
        return false;
    }
    return true;
}

QString QuotedPgIdentifier(const QString &name)
{
    QString n = name;
    // Embedded quotes are doubled; e.g. a"b becomes "a""b".
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}
