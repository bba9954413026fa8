/*
 * Creates a new account set in a home folder: either a SQLite file under data/ or the tables of an
 * empty PostgreSQL database, filled with demo data or a standard setup, followed by a .udl data
 * link, login.ini and an entry in database.ini. ParseAccountSetArguments turns a "create" command
 * line into AccountSetOptions, and AccountSetCreator::create checks everything it can before
 * writing and then writes in a fixed order. Each step that writes a file, folder or server
 * database is recorded with a Rollback first, whose destructor removes or restores them unless
 * done() was reached. database.ini is written last, so a set is listed only when everything it
 * names exists.
 */
#include "accountsetcreator.h"

#include "accountsetfiles.h"

#include "datalink.h"
#include "dberror.h"
#include "demodata.h"
#include "demowriter.h"
#include "inifile.h"
#include "privatefiles.h"
#include "schemascript.h"
#include "sqldialect.h"
#include "standardsetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <optional>

namespace {

const QString kDatabaseIni = QStringLiteral("database.ini");
const QString kLoginIni = QStringLiteral("login.ini");

// Removes what a failed creation has made so far, in reverse order.
class Rollback {
public:
    // Undoes in reverse of recording: restored file contents first, then the server undo, then
    // created files, then folders, innermost first. rmdir removes only empty folders, so a folder
    // that gained other files stays.
    ~Rollback()
    {
        if (m_done)
            return;
        for (auto it = m_restores.crbegin(); it != m_restores.crend(); ++it) {
            QFile f(it->first);
            // Writes back the bytes read when addRestore was called, truncating whatever the
            // failed step wrote over them.
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(it->second);
        }
        if (m_undo)
            m_undo();
        for (auto it = m_files.crbegin(); it != m_files.crend(); ++it)
            QFile::remove(*it);
        for (auto it = m_dirs.crbegin(); it != m_dirs.crend(); ++it)
            QDir().rmdir(*it);
    }
    void addFile(const QString &path) { m_files << path; }
    void addDir(const QString &path) { m_dirs << path; }
    // Puts an existing file's present contents back.
    void addRestore(const QString &path)
    {
        // A file that cannot be read is not recorded, so it is not restored either.
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_restores.append({path, f.readAll()});
    }
    // Only one undo is held; a second call replaces the first.
    void setUndo(std::function<void()> undo) { m_undo = std::move(undo); }
    void done() { m_done = true; }

private:
    QList<QPair<QString, QByteArray>> m_restores;
    std::function<void()> m_undo;
    QStringList m_files;
    QStringList m_dirs;
    bool m_done = false;
};

// Creates a folder and its missing parents, remembering the ones it made.
bool MakePath(const QString &path, Rollback &rollback)
{
    // Walks up from the absolute path collecting missing folders, then creates them outermost
    // first. With /h existing, /h/a/data gives /h/a then /h/a/data, both recorded so Rollback
    // removes data before a. The walk stops at the root, where a path is its own parent.
    QStringList missing;
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(p)) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).absolutePath();
        if (parent == p)
            break;
        p = parent;
    }
    for (const QString &p : missing) {
        // Folders made before a failed mkdir are already recorded, so Rollback removes them.
        if (!QDir().mkdir(p))
            return false;
        rollback.addDir(p);
    }
    return true;
}

} // namespace

// The first argument must be "create"; flags may then come in any order, and options not given
// keep the values options already held. Rules that relate flags to each other are checked after
// the loop.
bool ParseAccountSetArguments(const QStringList &arguments, AccountSetOptions *options, QString *error)
{
    if (arguments.isEmpty() || arguments.first() != QLatin1String("create")) {
        *error = QStringLiteral("用法: acctset create [--home 目录] --name 帐套名 [--admin 管理员 | --demo [--scale N]] "
                                "[--provider postgresql --server 主机 --port 端口 --database 数据库 --user 用户 "
                                "[--save-password]]");
        return false;
    }
    bool scaleGiven = false;
    bool adminGiven = false;
    bool serverGiven = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Takes the next argument as the value and advances i past it; a missing value or one
        // beginning with "--" is an error, so "--name --demo" fails on --name.
        auto takeValue = [&](QString *target) {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
                *error = QStringLiteral("参数 %1 缺少取值").arg(arg);
                return false;
            }
            *target = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--home")) {
            if (!takeValue(&options->home))
                return false;
            // A blank home is refused here; a blank name is caught after the loop.
            if (options->home.trimmed().isEmpty()) {
                *error = QStringLiteral("--home 目录不能为空");
                return false;
            }
        } else if (arg == QLatin1String("--name")) {
            if (!takeValue(&options->name))
                return false;
        } else if (arg == QLatin1String("--admin")) {
            if (!takeValue(&options->adminName))
                return false;
            adminGiven = true;
        } else if (arg == QLatin1String("--schema")) {
            if (!takeValue(&options->schemaPath))
                return false;
        } else if (arg == QLatin1String("--provider")) {
            QString text;
            if (!takeValue(&text))
                return false;
            if (text.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
                options->provider = AccountSetOptions::SQLite;
            } else if (text.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0) {
                options->provider = AccountSetOptions::PostgreSQL;
            } else {
                *error = QStringLiteral("--provider 只能是 sqlite 或 postgresql: %1").arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--server")) {
            if (!takeValue(&options->server))
                return false;
            serverGiven = true;
        } else if (arg == QLatin1String("--port")) {
            QString text;
            if (!takeValue(&text))
                return false;
            bool ok = false;
            // toInt fails on text that is not a number; "0" or "70000" parse but are outside the
            // range.
            options->port = text.toInt(&ok);
            if (!ok || options->port < 1 || options->port > 65535) {
                *error = QStringLiteral("--port 须为 1 到 65535 之间的整数: %1").arg(text);
                return false;
            }
            // Every server flag sets serverGiven, checked after the loop, so "--port 5432
            // --provider sqlite" is refused whatever the order.
            serverGiven = true;
        } else if (arg == QLatin1String("--database")) {
            if (!takeValue(&options->database))
                return false;
            serverGiven = true;
        } else if (arg == QLatin1String("--user")) {
            if (!takeValue(&options->user))
                return false;
            serverGiven = true;
        } else if (arg == QLatin1String("--save-password")) {
            options->savePassword = true;
            serverGiven = true;
        } else if (arg == QLatin1String("--password") || arg.startsWith(QLatin1String("--password="))) {
            *error = QStringLiteral("密码不能写在命令行上: 请用环境变量 PGPASSWORD、PostgreSQL 的密码文件, 或在提示时输入");
            return false;
        } else if (arg == QLatin1String("--admin-password") || arg.startsWith(QLatin1String("--admin-password="))) {
            *error = QStringLiteral("密码不能写在命令行上: 请用环境变量 PAXMOR_ADMIN_PASSWORD, 或在提示时输入");
            return false;
        } else if (arg == QLatin1String("--demo")) {
            options->demo = true;
        } else if (arg == QLatin1String("--scale")) {
            QString text;
            if (!takeValue(&text))
                return false;
            bool ok = false;
            options->scale = text.toInt(&ok);
            // A scale outside 1..kMaxDemoScale, or text that is not a number, is refused.
            if (!ok || options->scale < 1 || options->scale > kMaxDemoScale) {
                *error = QStringLiteral("--scale 须为 1 到 %1 之间的整数: %2").arg(kMaxDemoScale).arg(text);
                return false;
            }
            scaleGiven = true;
        } else {
            *error = QStringLiteral("无法识别的参数: %1").arg(arg);
            return false;
        }
    }
    // The name is checked after the loop so that it may come anywhere on the line.
    if (options->name.trimmed().isEmpty()) {
        *error = QStringLiteral("缺少 --name 帐套名");
        return false;
    }
    if (adminGiven && options->demo) {
        *error = QStringLiteral("--admin 只用于空帐套: 演示帐套带有自己的操作员");
        return false;
    }
    if (scaleGiven && !options->demo) {
        *error = QStringLiteral("--scale 只能与 --demo 一起使用");
        return false;
    }
    // --port is not among the flags PostgreSQL requires, so the port keeps whatever value options
    // held when it is not given.
    if (options->provider == AccountSetOptions::SQLite && serverGiven) {
        *error = QStringLiteral("--server/--port/--database/--user/--save-password 只能与 --provider postgresql 一起使用");
        return false;
    }
    if (options->provider == AccountSetOptions::PostgreSQL) {
        if (options->database.trimmed().isEmpty() || options->user.trimmed().isEmpty()
            || options->server.trimmed().isEmpty()) {
            *error = QStringLiteral("--provider postgresql 需要 --server、--database 和 --user");
            return false;
        }
    }
    return true;
}

// Prefers db/schema.sql beside the executable; otherwise returns the path in the source tree given
// by PAXMOR_SOURCE_DIR, even when it does not exist, and create checks readability later.
QString DefaultSchemaPath()
{
    const QString relative = QStringLiteral("/db/schema.sql");
    const QString beside = QCoreApplication::applicationDirPath() + relative;
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(PAXMOR_SOURCE_DIR) + relative;
}

// The name is trimmed once here; the home becomes an absolute, cleaned path; the file name from
// AccountSetFileName serves both the .db and the .udl.
AccountSetCreator::AccountSetCreator(AccountSetOptions options) : m_options(std::move(options))
{
    m_options.name = m_options.name.trimmed();
    m_home = QDir::cleanPath(QDir(m_options.home).absolutePath());
    m_safeName = AccountSetFileName(m_options.name);
}

QString AccountSetCreator::databasePath() const
{
    if (m_options.provider == AccountSetOptions::PostgreSQL)
        return serverDescription();
    return m_home + QStringLiteral("/data/") + m_safeName + QStringLiteral(".db");
}

// Server "db1", port 5432 and database "acct" give "db1:5432/acct".
QString AccountSetCreator::serverDescription() const
{
    return QStringLiteral("%1:%2/%3").arg(m_options.server).arg(m_options.port).arg(m_options.database);
}

QString AccountSetCreator::dataLinkPath() const { return m_home + QLatin1Char('/') + dataLinkEntry(); }

// The relative entry is what database.ini stores and what the login section is named after.
QString AccountSetCreator::dataLinkEntry() const { return QStringLiteral("data/") + m_safeName + QStringLiteral(".udl"); }

// Runs before anything is written. Brackets and line breaks are refused because the name becomes
// an ini section. The name must not already be a section of database.ini, and the data link and,
// for SQLite, the database file must not exist yet; an existing server database is examined later,
// by buildServerDatabase.
bool AccountSetCreator::checkTargets(QString *error) const
{
    if (m_options.name.contains(QLatin1Char('[')) || m_options.name.contains(QLatin1Char(']'))
        || m_options.name.contains(QLatin1Char('\n')) || m_options.name.contains(QLatin1Char('\r'))) {
        *error = QStringLiteral("帐套名不能含有方括号或换行: %1").arg(m_options.name);
        return false;
    }
    if (QFileInfo(m_home).exists() && !QFileInfo(m_home).isDir()) {
        *error = QStringLiteral("%1 不是目录").arg(m_home);
        return false;
    }
    IniFile ini;
    if (!ini.load(m_home + QLatin1Char('/') + kDatabaseIni, error))
        return false;
    if (ini.hasSection(m_options.name)) {
        *error = QStringLiteral("帐套 %1 已经存在于 %2").arg(m_options.name, kDatabaseIni);
        return false;
    }
    QStringList paths{dataLinkPath()};
    if (m_options.provider == AccountSetOptions::SQLite)
        paths.prepend(databasePath());
    for (const QString &path : paths)
        if (QFileInfo::exists(path)) {
            *error = QStringLiteral("文件已经存在: %1").arg(path);
            return false;
        }
    return true;
}

bool AccountSetCreator::buildDatabase(const QString &schemaPath, QString *error) const
{
    // The QSqlDatabase handle lives only inside the following block, so no handle to the
    // connection remains when removeDatabase runs after it.
    const QString connection = QStringLiteral("acctset-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // SQLite makes a new file 0644 less the umask, never writable for the group: the file is
        // made empty first, with the mode of the home (0600, or 0660 in a shared home), and SQLite
        // takes an empty file as a new database (its journal files follow the database's mode).
        if (!QFileInfo::exists(databasePath())) {
            QFile empty(databasePath());
            if (!empty.open(QIODevice::WriteOnly)) {
                *error = QStringLiteral("无法创建数据库 %1: %2").arg(databasePath(), empty.errorString());
                return false;
            }
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath());
        if (!db.open()) {
            *error = QStringLiteral("无法创建数据库 %1: %2").arg(databasePath(), db.lastError().text());
        } else {
            // A fill that fails leaves the file behind; create recorded it with the Rollback,
            // which removes it.
            ok = fillDatabase(db, schemaPath, error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Schema and contents go in one transaction in the dialect of the provider. Any DbError rolls it
// back and becomes a single message. today is taken from the options when valid, otherwise from
// the current date.
bool AccountSetCreator::fillDatabase(QSqlDatabase &db, const QString &schemaPath, QString *error) const
{
    try {
        if (!db.transaction())
            throw DbError(db.lastError().text());
        const auto dialect = SqlDialect::create(m_options.provider == AccountSetOptions::PostgreSQL ? SqlDialect::PostgreSQL
                                                                                                    : SqlDialect::SQLite);
        CreateSchema(db, *dialect, schemaPath);
        const QDate today = m_options.today.isValid() ? m_options.today : QDate::currentDate();
        if (m_options.demo) {
            FillDemoData(db, m_options.scale, today);
        } else {
            DemoWriter writer(db);
            // Without --demo, the standard setup is written with the first administrator from the
            // options.
            WriteStandardSetup(writer, m_options.name, {m_options.adminName, m_options.adminPassword}, today);
        }
        if (!db.commit())
            throw DbError(db.lastError().text());
        return true;
    } catch (const DbError &e) {
        db.rollback();
        *error = QStringLiteral("建立帐套数据失败: %1").arg(e.message());
        return false;
    }
}

namespace {

// A connection to one database of the server; the caller removes the name.
QSqlDatabase ServerConnection(const AccountSetOptions &o, const QString &database, const QString &name)
{
    // The password is only set when non-empty, so an empty one leaves libpq to use PGPASSWORD or
    // the password file; connect_timeout gives up after 10 seconds.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(o.server);
    db.setPort(o.port);
    db.setDatabaseName(database);
    db.setUserName(o.user);
    if (!o.password.isEmpty())
        db.setPassword(o.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    return db;
}

QString QuotedIdentifier(const QString &name)
{
    // Embedded quotes are doubled: my"db becomes "my""db".
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The server's own words on why a connection failed, on one line.
QString ServerMessage(const QSqlDatabase &db)
{
    // Prefers the server's own text and falls back to the driver's general text; simplified folds
    // line breaks and runs of spaces into single spaces.
    QString text = db.lastError().databaseText().trimmed();
    if (text.isEmpty())
        text = db.lastError().text().trimmed();
    return text.simplified();
}

} // namespace

// Sets *createdDatabase as soon as a database is made, even when a later step fails, so create can
// drop it. The database must then hold no table in any non-system schema before it is filled; on
// every failure ok stays false and *error holds the reason.
bool AccountSetCreator::buildServerDatabase(const QString &schemaPath, bool *createdDatabase, QString *error) const
{
    *createdDatabase = false;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *error = QStringLiteral("缺少 PostgreSQL 数据库驱动 QPSQL (Debian: libqt6sql6-psql)");
        return false;
    }
    const QString name = QStringLiteral("acctset-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = ServerConnection(m_options, m_options.database, name);
        if (!db.open()) {
            const QString why = ServerMessage(db);
            // A database that is not there yet is made, when the user may create databases.
            if (db.lastError().nativeErrorCode() == QLatin1String("3D000") || why.contains(QLatin1String("does not exist"))) {
                const QString adminName = name + QStringLiteral("-admin");
                {
                    QSqlDatabase admin = ServerConnection(m_options, QStringLiteral("postgres"), adminName);
                    if (!admin.open()) {
                        *error = QStringLiteral("无法连接数据库服务器 %1 (用户 %2): %3")
                                     .arg(serverDescription(), m_options.user, ServerMessage(admin));
                    } else {
                        QSqlQuery create(admin);
                        if (create.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                                            .arg(QuotedIdentifier(m_options.database))))
                            *createdDatabase = true;
                        else
                            *error = QStringLiteral("无法建立数据库 %1: %2")
                                         .arg(serverDescription(), create.lastError().databaseText().simplified());
                        admin.close();
                    }
                }
                QSqlDatabase::removeDatabase(adminName);
                // The same handle is reopened once the database exists; if that fails, db stays
                // closed and the block below is skipped.
                if (*createdDatabase && !db.open())
                    *error = QStringLiteral("无法连接数据库 %1: %2").arg(serverDescription(), ServerMessage(db));
            } else {
                *error = QStringLiteral("无法连接数据库服务器 %1 (用户 %2): %3").arg(serverDescription(), m_options.user, why);
            }
        }
        // Reached with an open connection only when the first open or the reopen after creation
        // succeeded.
        if (db.isOpen()) {
            QSqlQuery tables(db);
            if (!tables.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                            "WHERE table_schema NOT IN ('pg_catalog','information_schema')"))
                || !tables.next()) {
                *error = QStringLiteral("无法读取数据库 %1: %2").arg(serverDescription(), tables.lastError().databaseText());
            } else if (tables.value(0).toInt() > 0) {
                *error = QStringLiteral("数据库 %1 中已有数据表, 帐套只能建立在新的或空的数据库中").arg(serverDescription());
            } else {
                ok = fillDatabase(db, schemaPath, error);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Every error is ignored; DROP ... WITH (FORCE) also ends other sessions still connected to the
// database.
void AccountSetCreator::dropServerDatabase() const
{
    const QString name = QStringLiteral("acctset-drop-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase admin = ServerConnection(m_options, QStringLiteral("postgres"), name);
        if (admin.open())
            QSqlQuery(admin).exec(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QuotedIdentifier(m_options.database)));
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Used when a database that already existed was filled. Every table and view is gathered first,
// then all drops run in one transaction, rolled back when any one of them fails.
void AccountSetCreator::emptyServerDatabase() const
{
    const QString name = QStringLiteral("acctset-empty-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = ServerConnection(m_options, m_options.database, name);
        if (db.open()) {
            // The database held no table before: every table and view in it is the account set's.
            QStringList drops;
            QSqlQuery objects(db);
            // Views are listed before tables so they are dropped first.
            if (objects.exec(QStringLiteral("SELECT table_schema, table_name, table_type FROM information_schema.tables "
                                            "WHERE table_schema NOT IN ('pg_catalog','information_schema') "
                                            "ORDER BY CASE WHEN table_type='VIEW' THEN 0 ELSE 1 END")))
                while (objects.next())
                    drops << QStringLiteral("DROP %1 IF EXISTS %2.%3 CASCADE")
                                 .arg(objects.value(2).toString() == QLatin1String("VIEW") ? QStringLiteral("VIEW")
                                                                                             : QStringLiteral("TABLE"),
                                      QuotedIdentifier(objects.value(0).toString()),
                                      QuotedIdentifier(objects.value(1).toString()));
            if (db.transaction()) {
                bool ok = true;
                for (const QString &drop : drops)
                    ok = ok && QSqlQuery(db).exec(drop);
                if (ok)
                    db.commit();
                else
                    db.rollback();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Files that already exist are opened ReadWrite | Append, which checks that they can be written
// without truncating them; a path that exists but is not a file fails. A probe file is then made
// and removed in the home and in data/, which MakePath has already created by the time create
// calls this.
bool AccountSetCreator::checkHomeWritable(QString *error) const
{
    // The files the creation writes must be files that can be written, and the folder must take
    // new ones: a probe file is made and removed again.
    const QStringList files{m_home + QLatin1Char('/') + kLoginIni, m_home + QLatin1Char('/') + kDatabaseIni,
                            dataLinkPath()};
    for (const QString &path : files) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        QFile f(path);
        if (!info.isFile() || !f.open(QIODevice::ReadWrite | QIODevice::Append)) {
            *error = QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    for (const QString &folder : {m_home, m_home + QStringLiteral("/data")}) {
        QFile probe(folder + QStringLiteral("/.acctset-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!probe.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("无法写入目录 %1").arg(QDir::toNativeSeparators(folder));
            return false;
        }
        probe.close();
        probe.remove();
    }
    return true;
}

bool AccountSetCreator::create(QString *error)
{
    // The raw home is checked because the constructor made m_home absolute, and an empty home
    // would have become the current directory.
    if (m_options.name.isEmpty() || m_options.home.trimmed().isEmpty()) {
        *error = QStringLiteral("缺少 --home 目录或 --name 帐套名");
        return false;
    }
    // Only an empty set needs a first administrator; the demo data carries its own operators.
    if (!m_options.demo && !CheckFirstAdministrator({m_options.adminName, m_options.adminPassword}, error))
        return false;
    if (!checkTargets(error))
        return false;
    const QString schemaPath = m_options.schemaPath.isEmpty() ? DefaultSchemaPath() : m_options.schemaPath;
    if (!QFileInfo(schemaPath).isReadable()) {
        *error = QStringLiteral("找不到数据库结构文件 %1").arg(schemaPath);
        return false;
    }

    // The home folder, data/, the database and the ini files are made with their final mode: the
    // user's alone, or the group's in a shared home folder.
    UseFileModeOf(m_home);
    // Every return from here on runs the Rollback destructor, which undoes what was recorded.
    Rollback rollback;
    // The folders created are recorded, so a later failure removes them again.
    if (!MakePath(m_home + QStringLiteral("/data"), rollback)) {
        *error = QStringLiteral("无法建立目录 %1/data").arg(m_home);
        return false;
    }
    const bool onServer = m_options.provider == AccountSetOptions::PostgreSQL;
    // Whatever is written to the home folder later must be writable now, before anything goes
    // to the server.
    if (!checkHomeWritable(error))
        return false;
    DataLink link;
    if (onServer) {
        bool createdDatabase = false;
        // The undo is chosen before built is tested: a database made here is dropped even when
        // filling it failed, an existing one that was filled is emptied, and with neither nothing
        // is undone on the server.
        const bool built = buildServerDatabase(schemaPath, &createdDatabase, error);
        if (createdDatabase)
            rollback.setUndo([this] { dropServerDatabase(); });
        else if (built)
            rollback.setUndo([this] { emptyServerDatabase(); });  // it was empty: it is again
        if (!built)
            return false;
        link.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        link.setValue(QStringLiteral("Data Source"), QStringLiteral("%1:%2").arg(m_options.server).arg(m_options.port));
        link.setValue(QStringLiteral("Initial Catalog"), m_options.database);
    } else {
        // Recorded before building, so a partial file is removed; checkTargets made sure no such
        // file existed before.
        rollback.addFile(databasePath());
        if (!buildDatabase(schemaPath, error))
            return false;
        link.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        // The Data Source is relative to the home folder.
        link.setValue(QStringLiteral("Data Source"), QStringLiteral("data/") + m_safeName + QStringLiteral(".db"));
    }
    // Recorded before the write, so a partly written link is removed as well.
    rollback.addFile(dataLinkPath());
    if (!link.write(dataLinkPath(), error))
        return false;

    const QString loginPath = m_home + QLatin1Char('/') + kLoginIni;
    if (onServer) {
        // The server login of this account set in its own section, so that account sets on other
        // servers or under other users keep theirs; the password only when asked for. The shared
        // section LOGIN is written only when the file has none yet, and otherwise left as it is.
        IniFile login;
        if (!login.load(loginPath, error))
            return false;
        // The section is "LOGIN:" followed by the data link entry, with any backslash in it
        // written as '/'.
        QStringList sections{QStringLiteral("LOGIN:") + QString(dataLinkEntry()).replace(QLatin1Char('\\'), QLatin1Char('/'))};
        if (!login.hasSection(QStringLiteral("LOGIN")))
            sections << QStringLiteral("LOGIN");
        // Both sections get the user and a password, which stays empty unless --save-password was
        // given.
        for (const QString &section : sections) {
            login.setValue(section, QStringLiteral("USER NAME"), m_options.user);
            login.setValue(section, QStringLiteral("PASSWORD"), m_options.savePassword ? m_options.password : QString());
        }
        // The restore records the file as it was before this creation's save; a file that did not
        // exist is removed instead.
        if (QFileInfo::exists(loginPath))
            rollback.addRestore(loginPath);
        else
            rollback.addFile(loginPath);
        // A saved password is the user's alone from the first byte written, also in a shared
        // home: the file is narrowed before the new text goes in (the save keeps its mode).
        if (m_options.savePassword && QFileInfo::exists(loginPath))
            QFile::setPermissions(loginPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The PrivateFileScope is held only while a password is being saved and lasts through the
        // save.
        std::optional<PrivateFileScope> secret;
        if (m_options.savePassword)
            secret.emplace();
        if (!login.save(loginPath, error))
            return false;
    } else if (!QFileInfo::exists(loginPath)) {
        // For SQLite an existing login.ini is left untouched; only a missing one is written, with
        // user "sa" and an empty password.
        IniFile login;
        login.setValue(QStringLiteral("LOGIN"), QStringLiteral("USER NAME"), QStringLiteral("sa"));
        login.setValue(QStringLiteral("LOGIN"), QStringLiteral("PASSWORD"), QString());
        rollback.addFile(loginPath);
        if (!login.save(loginPath, error))
            return false;
    }

    IniFile databases;
    const QString iniPath = m_home + QLatin1Char('/') + kDatabaseIni;
    if (!databases.load(iniPath, error))
        return false;
    databases.setValue(m_options.name, QStringLiteral("DATALINK"), dataLinkEntry());
    // Recorded before the save, so a failed save restores or removes the file.
    if (QFileInfo::exists(iniPath))
        rollback.addRestore(iniPath);
    else
        rollback.addFile(iniPath);
    if (!databases.save(iniPath, error))
        return false;
    // After done() the destructor undoes nothing: every file, folder and server database stays.
    rollback.done();
    return true;
}
