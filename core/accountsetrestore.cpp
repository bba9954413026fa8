/*
 * Restores a backup as a new account set. The backup's first bytes decide between copying a SQLite
 * file into the home folder's data directory and creating a new PostgreSQL database filled by
 * pg_restore. The result is opened and checked by CheckAccountSetDatabase and only then registered
 * through RegisterAccountSet. If the check or the registration fails, the new file or database is
 * removed again. Every database access uses its own uniquely named connection, which is closed and
 * removed before the function returns.
 */
#include "accountsetrestore.h"

#include "accountsetfiles.h"
#include "datalink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

QString ConnectionName(const QString &purpose)
{
    // A fresh UUID makes each name unique, so no connection already registered under Qt's
    // connection names is reused or replaced.
    return QStringLiteral("restore-") + purpose + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
}

// Runs one statement on the server's maintenance database.
bool RunOnServer(const AccountSetLocation &server, const QString &sql, QString *error)
{
    AccountSetLocation admin = server;
    // CREATE and DROP DATABASE run from postgres, since the target may not exist yet and cannot be
    // dropped while connected to it.
    admin.database = QStringLiteral("postgres");
    const QString name = ConnectionName(QStringLiteral("admin"));
    bool ok = false;
    {
        if (OpenLocation(admin, name, error)) {
            QSqlQuery q(QSqlDatabase::database(name, false));
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().databaseText().simplified();
        }
        // Closed even when opening failed, because OpenLocation may have registered the name
        // already.
        QSqlDatabase::database(name, false).close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool RestoreServerDatabase(const RestoreRequest &request, const BackupProgress &progress, QString *error)
{
    const QString pgRestore = PostgreSqlTool(QStringLiteral("pg_restore"), request.pgFolder);
    if (pgRestore.isEmpty()) {
        *error = QStringLiteral("找不到 pg_restore: 请安装 PostgreSQL 客户端 (Debian: postgresql-client), 或在设置中指定它所在的目录");
        return false;
    }
    const AccountSetLocation &server = request.server;
    // Checked before CREATE DATABASE, which would otherwise get an empty quoted name.
    if (server.database.trimmed().isEmpty()) {
        *error = QStringLiteral("请指定新数据库的名称");
        return false;
    }
    QString why;
    // template0 gives an empty database that may take UTF8 whatever the server's default template
    // uses, as pg_restore needs.
    if (!RunOnServer(server,
                     QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(QuotedPgIdentifier(server.database)),
                     &why)) {
        *error = QStringLiteral("无法建立数据库 %1: %2").arg(server.describe(), why);
        return false;
    }
    if (progress)
        progress(-1);
    QProcess restore;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!server.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), server.password);
    restore.setProcessEnvironment(env);
    // --no-owner and --no-privileges make the restoring user own everything. --single-transaction
    // with --exit-on-error means a failing restore commits nothing.
    restore.start(pgRestore, {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                              QStringLiteral("--single-transaction"), QStringLiteral("--no-password"),
                              QStringLiteral("--host=") + server.host, QStringLiteral("--port=") + QString::number(server.port),
                              QStringLiteral("--username=") + server.user, QStringLiteral("--dbname=") + server.database,
                              request.backupFile});
    // Waits without a time limit, so the calling thread blocks until pg_restore ends.
    const bool finished = restore.waitForStarted() && restore.waitForFinished(-1);
    if (!finished || restore.exitStatus() != QProcess::NormalExit || restore.exitCode() != 0) {
        *error = QStringLiteral("pg_restore 恢复失败: %1")
                     .arg(QString::fromLocal8Bit(restore.readAllStandardError()).simplified().right(400));
        // Drops the database created above; the result of the drop is ignored and the restore
        // error is kept.
        RunOnServer(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QuotedPgIdentifier(server.database)), &why);
        return false;
    }
    return true;
}

} // namespace

bool CheckAccountSetDatabase(const AccountSetLocation &location, QString *error)
{
    const QString name = ConnectionName(QStringLiteral("check"));
    bool ok = false;
    {
        if (OpenLocation(location, name, error)) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            QSqlQuery q(db);
            // integrity_check returns a single row "ok" for a sound file; anything else counts as
            // damage.
            if (location.kind == AccountSetLocation::SQLite
                && (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))) {
                *error = QStringLiteral("数据库文件已损坏: %1").arg(location.describe());
            } else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM STDLB WHERE 用户组<>''")) || !q.next()) {
                *error = QStringLiteral("%1 不是帐套: %2").arg(location.describe(), q.lastError().text().simplified());
            } else if (q.value(0).toInt() == 0) {
                *error = QStringLiteral("%1 中没有操作员, 无法登录").arg(location.describe());
            } else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM CONFIG")) || !q.next()) {
                *error = QStringLiteral("%1 不是帐套: %2").arg(location.describe(), q.lastError().text().simplified());
            } else {
                ok = true;
            }
        }
        QSqlDatabase::database(name, false).close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool RestoreAccountSet(const RestoreRequest &request, const BackupProgress &progress, QString *error,
                       AccountSetLocation *location)
{
    // The format of the backup, not the request, decides the kind of the new set.
    const BackupFormat format = BackupFormatOf(request.backupFile);
    if (format == BackupFormat::Unknown) {
        *error = QStringLiteral("%1 不是本程序的备份文件").arg(QDir::toNativeSeparators(request.backupFile));
        return false;
    }
    const bool sqlite = format == BackupFormat::SQLiteFile;
    // Made absolute so the checks and the registration below all use the same paths.
    const QString home = QDir(request.home).absolutePath();
    const QString name = request.name.trimmed();
    // Runs before anything is written, so a clash of name or file leaves nothing to undo.
    if (!CheckNewAccountSet(home, name, sqlite, error))
        return false;

    AccountSetLocation restored;
    DataLink link;
    if (sqlite) {
        restored.kind = AccountSetLocation::SQLite;
        restored.file = AccountSetDatabaseFile(home, name);
        if (!QDir().mkpath(QFileInfo(restored.file).absolutePath())) {
            *error = QStringLiteral("无法建立目录 %1").arg(QFileInfo(restored.file).absolutePath());
            return false;
        }
        if (!CopySqliteDatabase(request.backupFile, restored.file, progress, error)) {
            // Removes a partly copied file so the name stays free.
            QFile::remove(restored.file);
            return false;
        }
        link.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        // Relative to home, as LocateAccountSet resolves it, so the set moves with its home
        // folder.
        link.setValue(QStringLiteral("Data Source"), QStringLiteral("data/") + QFileInfo(restored.file).fileName());
    } else {
        // request.server supplies the login and the name of the database to create.
        restored = request.server;
        restored.kind = AccountSetLocation::PostgreSQL;
        if (!RestoreServerDatabase(request, progress, error))
            return false;
        link.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        // Written as host:port, the form LocateAccountSet parses back.
        link.setValue(QStringLiteral("Data Source"), QStringLiteral("%1:%2").arg(restored.host).arg(restored.port));
        link.setValue(QStringLiteral("Initial Catalog"), restored.database);
    }
    // Captures by reference and is only called after the new file or database exists.
    const auto undo = [&] {
        if (sqlite) {
            QFile::remove(restored.file);
        } else {
            QString ignored;
            RunOnServer(restored, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QuotedPgIdentifier(restored.database)),
                        &ignored);
        }
    };
    if (!CheckAccountSetDatabase(restored, error)) {
        undo();
        return false;
    }
    // The server user is passed only for a PostgreSQL set; for SQLite the empty user means no
    // login section is written.
    if (!RegisterAccountSet(home, name, link, error, sqlite ? QString() : restored.user, restored.password,
                            request.savePassword)) {
        undo();
        return false;
    }
    if (location)
        *location = restored;
    // Reports completion only after the set is checked and listed.
    if (progress)
        progress(100);
    return true;
}
