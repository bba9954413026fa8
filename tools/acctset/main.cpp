#include "accountsetcreator.h"
#include "acctsetusage.h"
#include "commandline.h"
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

// Reads a line from the terminal without echoing it.
QString PromptPassword(const QString &prompt)
{
    std::fprintf(stderr, "%s", qUtf8Printable(prompt));
    std::fflush(stderr);
    termios old{};
    const bool terminal = tcgetattr(STDIN_FILENO, &old) == 0;
    if (terminal) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line);
}

bool AsksForPassword(const QString &error)
{
    return error.contains(QLatin1String("no password supplied")) || error.contains(QLatin1String("password authentication failed"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int code = AnswerHelpOrVersion(argc, argv, kAcctsetUsage, kAcctsetUsageChinese); code >= 0)
        return code;
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    // "acctset schema --provider sqlite|postgresql|sqlserver": the DDL of the account-set schema
    // for that kind of database, on standard output (for a database administrator, and for the
    // test server's template database).
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("schema")) {
        const QString provider = arguments.size() == 3 && arguments[1] == QLatin1String("--provider") ? arguments[2] : QString();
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
    if (options.home.trimmed().isEmpty()) {
        options.home = HomeFolder();
        std::printf("acctset: 未给 --home, 使用主目录 %s (%s)\n", qUtf8Printable(options.home),
                    qUtf8Printable(HomeFolderReason(HomeFolderFactsFor(QCoreApplication::applicationDirPath()))));
    }
    const bool interactive = isatty(STDIN_FILENO);
    if (!options.demo) {
        // The first administrator's password, like the database password: from the environment or
        // typed (twice) at the terminal, never from the command line.
        options.adminPassword = qEnvironmentVariable("PAXMOR_ADMIN_PASSWORD");
        if (options.adminPassword.isEmpty() && interactive) {
            options.adminPassword = PromptPassword(QStringLiteral("管理员 %1 的密码: ").arg(options.adminName));
            if (PromptPassword(QStringLiteral("再输入一次: ")) != options.adminPassword) {
                std::fprintf(stderr, "acctset: 两次输入的密码不一致\n");
                return 2;
            }
        }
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
        if (options.password.isEmpty() && options.savePassword && interactive)
            options.password = PromptPassword(QStringLiteral("%1 在 %2 上的密码: ").arg(options.user, options.server));
    }
    AccountSetCreator creator(options);
    bool created = creator.create(&error);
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
    if (!options.demo)
        std::printf("acctset: 管理员 %s 可以登陆了\n", qUtf8Printable(options.adminName.trimmed()));
    return 0;
}
