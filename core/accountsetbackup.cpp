/*
 * Backs up an account set to a single file. A SQLite set is copied page by page with SQLite's
 * online backup API and then checked; a PostgreSQL set is dumped by pg_dump in custom format.
 * BackupAccountSet validates the target and writes into a hidden temporary file beside it through
 * PendingFile. It renames that file into place only after the copy succeeds, so a failed run
 * leaves the target as it was. Progress goes to an optional callback as percentages.
 */
#include "accountsetbackup.h"

#include "attachtemp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVersionNumber>
#include <sqlite3.h>

namespace {

// A file beside the target that becomes the target when the copy is complete.
class PendingFile {
public:
    // Example: a target /backups/set.db is written first as /backups/.set.db.<8 hex digits>.part,
    // in the same folder as the target.
    explicit PendingFile(const QString &target)
        : m_target(QFileInfo(target).absoluteFilePath()),
          m_temporary(QFileInfo(m_target).absolutePath() + QStringLiteral("/.") + QFileInfo(m_target).fileName()
                      + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part"))
    {
    }
    // Without a successful commit the partial file is deleted, on every early return as well.
    ~PendingFile()
    {
        if (!m_kept)
            QFile::remove(m_temporary);
    }
    const QString &path() const { return m_temporary; }
    bool commit(QString *error)
    {
        // QFile::rename refuses to overwrite, so an existing target is removed first.
        if (QFileInfo::exists(m_target) && !QFile::remove(m_target)) {
            *error = QStringLiteral("无法替换文件 %1").arg(QDir::toNativeSeparators(m_target));
            return false;
        }
        if (!QFile::rename(m_temporary, m_target)) {
            *error = QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(m_target));
            return false;
        }
        m_kept = true;
        return true;
    }

private:
    QString m_target;
    QString m_temporary;
    bool m_kept = false;
};

void Report(const BackupProgress &progress, int percent)
{
    if (progress)
        progress(percent);
}

// sqlite3_open_v2 leaves the handle null only when it could not allocate one, hence the
// out-of-memory text.
QString SqliteMessage(sqlite3 *db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("内存不足"); }

} // namespace

BackupFormat BackupFormatOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return BackupFormat::Unknown;
    // Both formats begin with a fixed magic string; an unreadable or shorter file is Unknown.
    const QByteArray head = f.read(16);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3")))
        return BackupFormat::SQLiteFile;
    if (head.startsWith(QByteArrayLiteral("PGDMP")))
        return BackupFormat::PgCustom;
    return BackupFormat::Unknown;
}

QString DefaultBackupFileName(const QString &accountSet, const QDateTime &when, AccountSetLocation::Kind kind)
{
    // The time format has no colons, and the whole name then passes through SafeFileName. The
    // suffix is .db for SQLite and .backup for a dump.
    const QString name = accountSet.trimmed() + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HHmmss"))
                         + (kind == AccountSetLocation::SQLite ? QStringLiteral(".db") : QStringLiteral(".backup"));
    return SafeFileName(name);
}

QString PostgreSqlTool(const QString &tool, const QString &folder)
{
    // The search order is the given folder, then PATH, then the newest install under
    // /usr/lib/postgresql.
    if (!folder.isEmpty()) {
        const QString beside = QDir(folder).filePath(tool);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    const QString onPath = QStandardPaths::findExecutable(tool);
    if (!onPath.isEmpty())
        return onPath;
    QVersionNumber newest;
    QString found;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = versions.filePath(version + QStringLiteral("/bin/") + tool);
        // QVersionNumber compares numerically, so 16 beats 9.6 even though "9.6" sorts after "16"
        // as text.
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFileInfo(candidate).isExecutable() && (found.isEmpty() || number > newest)) {
            newest = number;
            found = candidate;
        }
    }
    return found;
}

bool CopySqliteDatabase(const QString &source, const QString &target, const BackupProgress &progress, QString *error)
{
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("无法打开数据库 %1: %2").arg(QDir::toNativeSeparators(source), SqliteMessage(from));
    } else if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr)
               != SQLITE_OK) {
        *error = QStringLiteral("无法建立文件 %1: %2").arg(QDir::toNativeSeparators(target), SqliteMessage(to));
    } else {
        // Waits up to 5 s for locks held by other connections before a step reports busy.
        sqlite3_busy_timeout(from, 5000);
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup) {
            *error = QStringLiteral("备份失败: %1").arg(SqliteMessage(to));
        } else {
            // Small steps show the progress and let writers in between; a write by another station
            // starts the copy over, so after a few such restarts the rest is copied in one step
            // (writers then wait for it, as for any long reader).
            int restarts = 0;
            int busy = 0;
            int lastRemaining = -1;
            int rc = SQLITE_OK;
            Report(progress, 0);
            for (;;) {
                // Copies 256 pages per step until three restarts; after that, -1 copies all
                // remaining pages in one step.
                rc = sqlite3_backup_step(backup, restarts >= 3 ? -1 : 256);
                const int remaining = sqlite3_backup_remaining(backup);
                const int total = sqlite3_backup_pagecount(backup);
                // The remaining count only grows when the backup restarted because the source
                // changed.
                if (lastRemaining >= 0 && remaining > lastRemaining)
                    ++restarts;
                lastRemaining = remaining;
                // Example: 1000 pages with 750 left reports 25. The 64-bit product keeps large
                // page counts from overflowing.
                if (total > 0)
                    Report(progress, int(100LL * (total - remaining) / total));
                if (rc == SQLITE_DONE)
                    break;
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    // 600 waits of 50 ms allow about 30 s of busy or locked steps before giving
                    // up.
                    if (++busy > 600)
                        break;
                    sqlite3_sleep(50);
                    continue;
                }
                if (rc != SQLITE_OK)
                    break;
            }
            // finish is always called to release the backup object, and its result counts toward
            // success.
            const int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE && finish == SQLITE_OK) {
                ok = true;
            } else {
                *error = QStringLiteral("备份失败: %1").arg(rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                                                               ? QStringLiteral("数据库一直被占用")
                                                               : QString::fromUtf8(sqlite3_errstr(rc)));
            }
        }
        if (ok) {
            // The copy must read back whole.
            sqlite3_stmt *check = nullptr;
            // quick_check returns the single row "ok" when the copied file is sound.
            ok = sqlite3_prepare_v2(to, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK
                 && sqlite3_step(check) == SQLITE_ROW
                 && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok") == 0;
            sqlite3_finalize(check);
            if (!ok)
                *error = QStringLiteral("备份文件检查未通过: %1").arg(QDir::toNativeSeparators(target));
        }
    }
    // Both handles are closed on every path; sqlite3_close accepts null.
    sqlite3_close(to);
    sqlite3_close(from);
    if (ok)
        Report(progress, 100);
    return ok;
}

namespace {

QProcessEnvironment PgEnvironment(const AccountSetLocation &location)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password is passed through the environment, not on the command line.
    if (!location.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), location.password);
    // Gives up connecting after 10 s instead of waiting on an unreachable server.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    return env;
}

int TableCount(const AccountSetLocation &location)
{
    // A unique connection name keeps this probe apart from any connection already open.
    const QString name = QStringLiteral("backup-count-") + QUuid::createUuid().toString(QUuid::Id128);
    int count = 0;
    {
        QString ignored;
        // Any failure leaves the count at 0, and the caller then reports -1 instead of
        // percentages.
        if (OpenLocation(location, name, &ignored)) {
            QSqlQuery q(QSqlDatabase::database(name, false));
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='public' "
                                      "AND table_type='BASE TABLE'"))
                && q.next())
                count = q.value(0).toInt();
        }
        // The inner block ends the query and database handles before removeDatabase, which expects
        // them gone.
        QSqlDatabase::database(name, false).close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

bool DumpServerDatabase(const AccountSetLocation &location, const QString &target, const BackupProgress &progress,
                        QString *error, const QString &pgFolder)
{
    const QString pgDump = PostgreSqlTool(QStringLiteral("pg_dump"), pgFolder);
    if (pgDump.isEmpty()) {
        *error = QStringLiteral("找不到 pg_dump: 请安装 PostgreSQL 客户端 (Debian: postgresql-client), 或在设置中指定它所在的目录");
        return false;
    }
    const int tables = TableCount(location);
    Report(progress, tables > 0 ? 0 : -1);
    QProcess dump;
    dump.setProcessEnvironment(PgEnvironment(location));
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    // --no-password makes pg_dump fail rather than wait at a password prompt that no one can
    // answer.
    dump.start(pgDump, {QStringLiteral("--format=custom"), QStringLiteral("--verbose"), QStringLiteral("--no-password"),
                        QStringLiteral("--host=") + location.host, QStringLiteral("--port=") + QString::number(location.port),
                        QStringLiteral("--username=") + location.user, QStringLiteral("--file=") + target,
                        QStringLiteral("--dbname=") + location.database});
    if (!dump.waitForStarted()) {
        *error = QStringLiteral("无法启动 %1").arg(pgDump);
        return false;
    }
    int dumped = 0;
    QByteArray messages;
    while (dump.state() != QProcess::NotRunning) {
        // Polls every 200 ms, draining stderr as it goes, so the verbose output cannot fill the
        // pipe.
        dump.waitForReadyRead(200);
        const QByteArray chunk = dump.readAllStandardError();
        messages += chunk;
        // --verbose prints one "dumping contents of table" line per table, counted against the
        // total; 3 of 12 tables reports 25.
        dumped += int(chunk.count("dumping contents of table"));
        if (tables > 0)
            Report(progress, qMin(99, 100 * dumped / tables));
    }
    // Collects whatever arrived between the last poll and the exit.
    messages += dump.readAllStandardError();
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        // The last lines say why; pg_dump never prints the password.
        QStringList lines = QString::fromLocal8Bit(messages).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList errors;
        for (const QString &line : lines)
            if (line.contains(QLatin1String("error"), Qt::CaseInsensitive) || line.contains(QLatin1String("错误")))
                errors << line.trimmed();
        *error = QStringLiteral("pg_dump 备份失败: %1").arg(errors.isEmpty() ? lines.mid(lines.size() - 2).join(QLatin1Char(' '))
                                                                            : errors.join(QLatin1Char(' ')));
        return false;
    }
    return true;
}

} // namespace

bool BackupAccountSet(const AccountSetLocation &location, const QString &target, const BackupProgress &progress,
                      QString *error, const QString &pgFolder)
{
    if (target.trimmed().isEmpty()) {
        *error = QStringLiteral("请指定备份文件");
        return false;
    }
    const QFileInfo targetInfo(target);
    // Refuses a target that is the live database file itself.
    if (location.kind == AccountSetLocation::SQLite
        && targetInfo.absoluteFilePath() == QFileInfo(location.file).absoluteFilePath()) {
        *error = QStringLiteral("备份文件不能是帐套本身的数据库文件");
        return false;
    }
    // Creates any missing folders in the target's path.
    if (!QFileInfo(targetInfo.absolutePath()).isDir() && !QDir().mkpath(targetInfo.absolutePath())) {
        *error = QStringLiteral("无法建立目录 %1").arg(QDir::toNativeSeparators(targetInfo.absolutePath()));
        return false;
    }
    PendingFile pending(target);
    const bool copied = location.kind == AccountSetLocation::SQLite
                            ? CopySqliteDatabase(location.file, pending.path(), progress, error)
                            : DumpServerDatabase(location, pending.path(), progress, error, pgFolder);
    // On a failed copy or commit, the PendingFile destructor removes the partial file, and error
    // already holds the reason.
    if (!copied || !pending.commit(error))
        return false;
    // The SQLite path has already reported 100; a dump stops at 99 until this point.
    Report(progress, 100);
    return true;
}
