/*
 * Runs the copy command. It parses and checks the options, fills a CopyRequest whose target is
 * always PostgreSQL, gets the server password and hands the request to AccountSetCopier. Exit code
 * 2 means bad options, 1 a failed copy and 0 success, after which the copier's report lines and
 * the new set's name are printed.
 */
#include "copycommand.h"

#include "accountsetcopier.h"
#include "commandarguments.h"

#include <cstdio>
#include <unistd.h>

int RunCopyCommand(const QStringList &arguments)
{
    const char *usage = "用法: acctset copy --home 目录 --from 帐套名或数据连接文件 --to postgresql --server 主机 [--port 端口] "
                        "--database 数据库 --user 用户 [--name 新帐套名] [--save-password]";
    CommandArguments args;
    QString error;
    // Besides the options named in the usage text, --schema is accepted and feeds
    // request.schemaPath.
    if (!args.parse(arguments,
                    {QStringLiteral("--home"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--server"),
                     QStringLiteral("--port"), QStringLiteral("--database"), QStringLiteral("--user"), QStringLiteral("--name"),
                     QStringLiteral("--schema")},
                    {QStringLiteral("--save-password")}, &error)) {
        std::fprintf(stderr, "acctset: %s\n%s\n", qUtf8Printable(error), usage);
        return 2;
    }
    CopyRequest request;
    request.home = args.value(QStringLiteral("--home"));
    request.from = args.value(QStringLiteral("--from"));
    request.name = args.value(QStringLiteral("--name"));
    request.schemaPath = args.value(QStringLiteral("--schema"));
    request.savePassword = args.has(QStringLiteral("--save-password"));
    request.target.kind = AccountSetLocation::PostgreSQL;
    request.target.host = args.value(QStringLiteral("--server"), QStringLiteral("localhost"));
    request.target.database = args.value(QStringLiteral("--database"));
    request.target.user = args.value(QStringLiteral("--user"));
    // --to is required and must equal "postgresql" in any letter case, while a missing --server
    // has already defaulted to localhost above.
    if (request.home.isEmpty() || request.from.isEmpty() || request.target.database.isEmpty() || request.target.user.isEmpty()
        || args.value(QStringLiteral("--to")).compare(QLatin1String("postgresql"), Qt::CaseInsensitive) != 0) {
        std::fprintf(stderr, "acctset: %s\n", usage);
        return 2;
    }
    // The port is checked only after the required options are present, so a bad --port is reported
    // with its own message and no usage text.
    if (!args.port(&request.target.port, &error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 2;
    }
    // When PGPASSWORD is unset and stdin is not a terminal, the password stays empty; the prompt
    // says that an empty answer leaves the login to ~/.pgpass.
    request.target.password = qEnvironmentVariable("PGPASSWORD");
    if (request.target.password.isEmpty() && isatty(STDIN_FILENO))
        request.target.password =
            PromptPassword(QStringLiteral("%1 在 %2 上的密码 (用 ~/.pgpass 时直接回车): ").arg(request.target.user, request.target.host));
    AccountSetCopier copier(request);
    if (!copier.copy(&error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 1;
    }
    for (const QString &line : copier.report())
        std::printf("  %s\n", qUtf8Printable(line));
    std::printf("acctset: 帐套已复制到 %s:%d/%s, 行数和金额合计核对一致; 新帐套 %s 已加入 database.ini\n",
                qUtf8Printable(request.target.host), request.target.port, qUtf8Printable(request.target.database),
                qUtf8Printable(copier.newName()));
    return 0;
}
