/*
 * Runs the backup and restore subcommands of acctset. Each command reads its options through
 * CommandArguments, checks the required ones, and hands the work to BackupAccountSet or
 * RestoreAccountSet with a progress callback from TerminalProgress. The result is one line on
 * standard output. Messages go to standard error through Fail, with exit code 2 for wrong
 * arguments and 1 for failures of the work itself.
 */
#include "backupcommands.h"

#include "accountsetrestore.h"
#include "commandarguments.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {

// Returns the code it is given, so callers can write `return Fail(...)`. It is 1 unless the caller
// passes 2 for a usage error.
int Fail(const QString &message, int code = 1)
{
    std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(message));
    return code;
}

// Progress on the terminal only: a scheduled run writes nothing but the result.
BackupProgress TerminalProgress()
{
    // When standard error is not a terminal, an empty callback is returned.
    if (!isatty(fileno(stderr)))
        return {};
    // `last` starts at -2, so any first value differs from it, and a repeated percentage is
    // skipped. The "\r" makes each value overwrite the previous one on the same line, so 5 then 6
    // shows "  5%" replaced by "  6%". Reaching 100 ends the line, and negative values print
    // nothing.
    return [last = -2](int percent) mutable {
        if (percent == last)
            return;
        last = percent;
        if (percent >= 0)
            std::fprintf(stderr, "\r%3d%%", percent);
        if (percent == 100)
            std::fprintf(stderr, "\n");
        std::fflush(stderr);
    };
}

} // namespace

int RunBackupCommand(const QStringList &arguments)
{
    CommandArguments args;
    QString error;
    if (!args.parse(arguments, {QStringLiteral("--home"), QStringLiteral("--name"), QStringLiteral("--to"), QStringLiteral("--pg-bin")},
                    {}, &error))
        return Fail(error, 2);
    const QString home = args.value(QStringLiteral("--home"));
    const QString name = args.value(QStringLiteral("--name"));
    if (home.isEmpty() || name.isEmpty())
        return Fail(QStringLiteral("用法: acctset backup --home 目录 --name 帐套名 [--to 文件或目录] [--pg-bin 目录]"), 2);
    const auto location = LocateAccountSet(home, name, &error);
    if (!location)
        return Fail(error);
    QString target = args.value(QStringLiteral("--to"), QDir(home).filePath(QStringLiteral("backup")));
    // A file name is added when the target is an existing folder, ends with '/', or --to was not
    // given. Without --to and with home /h, the backup goes into /h/backup under the name from
    // DefaultBackupFileName. With --to out.bak naming a non-folder, out.bak is used as it is.
    if (QFileInfo(target).isDir() || target.endsWith(QLatin1Char('/')) || !args.has(QStringLiteral("--to")))
        target = QDir(target).filePath(DefaultBackupFileName(name, QDateTime::currentDateTime(), location->kind));
    if (!BackupAccountSet(*location, target, TerminalProgress(), &error, args.value(QStringLiteral("--pg-bin"))))
        return Fail(error);
    // Printing the absolute path shows where a relative --to ended up.
    std::printf("acctset: 帐套 %s 已备份到 %s\n", qUtf8Printable(name), qUtf8Printable(QFileInfo(target).absoluteFilePath()));
    return 0;
}

int RunRestoreCommand(const QStringList &arguments)
{
    CommandArguments args;
    QString error;
    if (!args.parse(arguments,
                    {QStringLiteral("--home"), QStringLiteral("--from"), QStringLiteral("--name"), QStringLiteral("--server"),
                     QStringLiteral("--port"), QStringLiteral("--database"), QStringLiteral("--user"), QStringLiteral("--pg-bin")},
                    {QStringLiteral("--save-password")}, &error))
        return Fail(error, 2);
    RestoreRequest request;
    request.home = args.value(QStringLiteral("--home"));
    request.backupFile = args.value(QStringLiteral("--from"));
    request.name = args.value(QStringLiteral("--name"));
    request.pgFolder = args.value(QStringLiteral("--pg-bin"));
    request.savePassword = args.has(QStringLiteral("--save-password"));
    if (request.home.isEmpty() || request.backupFile.isEmpty() || request.name.isEmpty())
        return Fail(QStringLiteral("用法: acctset restore --home 目录 --from 备份文件 --name 新帐套名 "
                                   "[--server 主机 --port 端口 --database 新数据库 --user 用户 [--save-password]]"),
                    2);
    // Only a PgCustom backup takes the server options, and it needs --database and --user.
    const BackupFormat format = BackupFormatOf(request.backupFile);
    if (format == BackupFormat::PgCustom) {
        request.server.kind = AccountSetLocation::PostgreSQL;
        request.server.host = args.value(QStringLiteral("--server"), QStringLiteral("localhost"));
        if (!args.port(&request.server.port, &error))
            return Fail(error, 2);
        request.server.database = args.value(QStringLiteral("--database"));
        request.server.user = args.value(QStringLiteral("--user"));
        if (request.server.database.isEmpty() || request.server.user.isEmpty())
            return Fail(QStringLiteral("PostgreSQL 的备份要恢复到服务器上的新数据库: 需要 --database 和 --user"), 2);
        // PGPASSWORD is used first. A prompt follows only with --save-password and an interactive
        // stdin; otherwise the password stays empty.
        request.server.password = qEnvironmentVariable("PGPASSWORD");
        if (request.server.password.isEmpty() && request.savePassword && isatty(fileno(stdin)))
            request.server.password = PromptPassword(
                QStringLiteral("%1 在 %2 上的密码: ").arg(request.server.user, request.server.host));
    } else if (args.has(QStringLiteral("--database")) || args.has(QStringLiteral("--server"))) {
        return Fail(QStringLiteral("SQLite 的备份恢复为本目录中的数据库文件, 不用 --server/--database"), 2);
    }
    AccountSetLocation restored;
    if (!RestoreAccountSet(request, TerminalProgress(), &error, &restored))
        return Fail(error);
    std::printf("acctset: 备份已恢复为帐套 %s: %s\n", qUtf8Printable(request.name.trimmed()), qUtf8Printable(restored.describe()));
    return 0;
}
