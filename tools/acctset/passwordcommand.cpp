/*
 * Handles "acctset passwd". It requires --home, --name and --user, locates the account set, and
 * takes the new password from PAXMOR_NEW_PASSWORD or the terminal. The reset goes through
 * ResetOperatorPassword, tagged with the system user. Missing arguments or an empty password exit
 * with 2, a failed lookup or reset with 1.
 */
#include "passwordcommand.h"

#include "commandarguments.h"
#include "passwordreset.h"

#include <cstdio>

int RunPasswordCommand(const QStringList &arguments)
{
    CommandArguments args;
    QString error;
    if (!args.parse(arguments, {QStringLiteral("--home"), QStringLiteral("--name"), QStringLiteral("--user")}, {}, &error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 2;
    }
    const QString home = args.value(QStringLiteral("--home"));
    const QString name = args.value(QStringLiteral("--name"));
    const QString user = args.value(QStringLiteral("--user"));
    if (home.isEmpty() || name.isEmpty() || user.isEmpty()) {
        std::fprintf(stderr, "acctset: 用法: acctset passwd --home 目录 --name 帐套名 --user 操作员\n");
        return 2;
    }
    const auto location = LocateAccountSet(home, name, &error);
    if (!location) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 1;
    }
    const QString password =
        NewPasswordFromTerminal(QStringLiteral("PAXMOR_NEW_PASSWORD"), QStringLiteral("操作员 %1 的新密码: ").arg(user), &error);
    if (password.isEmpty()) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 2;
    }
    // USER is tried first, then LOGNAME, then "?", so the log entry always names someone.
    const QString systemUser = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("?")));
    if (!ResetOperatorPassword(*location, user, password, QStringLiteral("acctset(%1)").arg(systemUser), &error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 1;
    }
    std::printf("acctset: 操作员 %s 的密码已重设, 已记入操作日志\n", qUtf8Printable(user));
    return 0;
}
