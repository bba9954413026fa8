/*
 * Entry point of acctset. After help and version handling, it hands backup, restore, copy and
 * passwd to their own handlers, and prints the schema DDL for the schema command. Any other
 * arguments are parsed as create options and an account set is built. For create, it fills in the
 * default home folder and gathers the first administrator's password for non-demo sets, plus the
 * database password for PostgreSQL. It then runs AccountSetCreator, retrying once with a typed
 * password when the server asks for one. Usage and input errors exit with 2 and failures with 1.
 */
#include "accountsetcreator.h"
#include "acctsetusage.h"
#include "commandline.h"
#include "backupcommands.h"
#include "commandarguments.h"
#include "copycommand.h"
#include "passwordcommand.h"
#include "dberror.h"
#include "homefolder.h"
#include "schemascript.h"
#include "sqldialect.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

const char kUsage[] =
    "用法:\n"
    "  acctset create --home 目录 --name 帐套名 [--admin 管理员 | --demo [--scale N]]\n"
    "                 [--provider postgresql --server 主机 --port 端口 --database 数据库 --user 用户 [--save-password]]\n"
    "  acctset schema --provider sqlite|postgresql|sqlserver\n"
    "  acctset backup --home 目录 --name 帐套名 [--to 文件或目录] [--pg-bin 目录]\n"
    "  acctset restore --home 目录 --from 备份文件 --name 新帐套名\n"
    "                 [--server 主机 --port 端口 --database 新数据库 --user 用户 [--save-password]] [--pg-bin 目录]\n"
    "  acctset copy --home 目录 --from 帐套名或数据连接文件 --to postgresql --server 主机 [--port 端口]\n"
    "                 --database 数据库 --user 用户 [--name 新帐套名] [--save-password]\n"
    "  acctset passwd --home 目录 --name 帐套名 --user 操作员   (新密码在终端输入两次, 或取自 PAXMOR_NEW_PASSWORD)\n"
    "密码从不写在命令行上: 管理员密码取自 PAXMOR_ADMIN_PASSWORD 或在终端输入, 数据库密码取自 PGPASSWORD、\n"
    "PostgreSQL 的密码文件或在终端输入.\n";

// Matches the libpq error texts for a missing or rejected password. Only these errors lead to the
// retry prompt after a failed create.
bool AsksForPassword(const QString &error)
{
    return error.contains(QLatin1String("no password supplied")) || error.contains(QLatin1String("password authentication failed"));
}

} // namespace

int main(int argc, char *argv[])
{
    // A non-negative code means the help or version request has been answered, and the program
    // exits with it before any QCoreApplication exists.
    if (const int code = AnswerHelpOrVersion(argc, argv, kAcctsetUsage, kAcctsetUsageChinese); code >= 0)
        return code;
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program name, so the first element is the subcommand.
    arguments.removeFirst();

    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")
        || arguments.first() == QLatin1String("help")) {
        // No arguments at all is a usage error: the text goes to stderr with exit code 2. An
        // explicit help request prints to stdout and exits with 0.
        std::fputs(kUsage, arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString command = arguments.first();
    if (command == QLatin1String("backup"))
        return RunBackupCommand(arguments.mid(1));
    if (command == QLatin1String("restore"))
        return RunRestoreCommand(arguments.mid(1));
    if (command == QLatin1String("copy"))
        return RunCopyCommand(arguments.mid(1));
    if (command == QLatin1String("passwd"))
        return RunPasswordCommand(arguments.mid(1));

    // "acctset schema --provider sqlite|postgresql|sqlserver": the DDL of the account-set schema
    // for that kind of database, on standard output (for a database administrator, and for the
    // test server's template database).
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("schema")) {
        // Only the exact form "schema --provider X" yields a provider. Any other shape leaves it
        // empty before it reaches forProvider.
        const QString provider = arguments.size() == 3 && arguments[1] == QLatin1String("--provider") ? arguments[2] : QString();
        // SQL Server is chosen here directly and case-insensitively. Other names go through
        // forProvider, and a null dialect is reported as a usage error.
        const auto dialect = provider.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0
                                 ? SqlDialect::create(SqlDialect::SqlServer)
                                 : SqlDialect::forProvider(provider);
        if (!dialect) {
            std::fprintf(stderr, "acctset: 用法: acctset schema --provider sqlite|postgresql|sqlserver\n");
            return 2;
        }
        try {
            std::fputs(SchemaScriptFromFile(DefaultSchemaPath(), *dialect).toUtf8().constData(), stdout);
        } catch (const DbError &e) {
            std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(e.message()));
            return 1;
        }
        return 0;
    }

    AccountSetOptions options;
    QString error;
    if (!ParseAccountSetArguments(arguments, &options, &error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 2;
    }
    // A blank or whitespace-only --home falls back to HomeFolder, and the chosen folder is printed
    // together with the reason for it.
    if (options.home.trimmed().isEmpty()) {
        options.home = HomeFolder();
        std::printf("acctset: 未给 --home, 使用主目录 %s (%s)\n", qUtf8Printable(options.home),
                    qUtf8Printable(HomeFolderReason(HomeFolderFactsFor(QCoreApplication::applicationDirPath()))));
    }
    // Prompts are only offered when standard input is a terminal. Without one, passwords can come
    // only from the environment.
    const bool interactive = isatty(STDIN_FILENO);
    if (!options.demo) {
        // The first administrator's password, like the database password: from the environment or
        // typed (twice) at the terminal, never from the command line.
        options.adminPassword = qEnvironmentVariable("PAXMOR_ADMIN_PASSWORD");
        if (options.adminPassword.isEmpty() && interactive) {
            options.adminPassword = PromptPassword(QStringLiteral("管理员 %1 的密码: ").arg(options.adminName));
            // A mismatch between the two entries exits with 2 before anything is created.
            if (PromptPassword(QStringLiteral("再输入一次: ")) != options.adminPassword) {
                std::fprintf(stderr, "acctset: 两次输入的密码不一致\n");
                return 2;
            }
        }
        // This is reached both when there is no terminal and no environment value, and when an
        // empty password was typed.
        if (options.adminPassword.isEmpty()) {
            std::fprintf(stderr, "acctset: 第一个管理员 %s 须有密码: 请在终端上运行以便输入, 或设环境变量 "
                                 "PAXMOR_ADMIN_PASSWORD\n",
                         qUtf8Printable(options.adminName));
            return 2;
        }
    }
    if (options.provider == AccountSetOptions::PostgreSQL) {
        // The password comes from the environment or a prompt, never from the command line;
        // without either libpq looks into the password file (~/.pgpass, PGPASSFILE).
        options.password = qEnvironmentVariable("PGPASSWORD");
        // The password is asked for up front only with --save-password. Otherwise it stays empty
        // so libpq can consult its password file, and a prompt follows only if the server asks.
        if (options.password.isEmpty() && options.savePassword && interactive)
            options.password = PromptPassword(QStringLiteral("%1 在 %2 上的密码: ").arg(options.user, options.server));
    }
    AccountSetCreator creator(options);
    bool created = creator.create(&error);
    // A single retry, limited to PostgreSQL with no password yet, a terminal, and an error asking
    // for a password. The creator is rebuilt because the options it holds have changed.
    if (!created && options.provider == AccountSetOptions::PostgreSQL && options.password.isEmpty() && interactive
        && AsksForPassword(error)) {
        options.password = PromptPassword(QStringLiteral("%1 在 %2 上的密码: ").arg(options.user, options.server));
        creator = AccountSetCreator(options);
        created = creator.create(&error);
    }
    if (!created) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 1;
    }
    std::printf("acctset: 帐套 %s 已建立: %s\n", qUtf8Printable(options.name), qUtf8Printable(creator.databasePath()));
    // Demo account sets have no first administrator, so nothing is said about logging in.
    if (!options.demo)
        std::printf("acctset: 管理员 %s 可以登陆了\n", qUtf8Printable(options.adminName.trimmed()));
    return 0;
}
