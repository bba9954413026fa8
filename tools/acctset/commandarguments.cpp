/*
 * Parses the options of an acctset command and reads passwords from the environment or the
 * terminal. parse fills the value map and flag set that value, has and port read afterwards, so it
 * must run first; it stops at the first bad argument and leaves a message in error. PromptPassword
 * turns echo off only while one line is read, and NewPasswordFromTerminal uses it to ask twice.
 */
#include "commandarguments.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

bool CommandArguments::parse(const QStringList &arguments, const QStringList &valued, const QStringList &flags, QString *error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Any argument that begins with either prefix is refused, including forms such as
        // --password=x, before it is checked against flags or valued options.
        if (arg.startsWith(QLatin1String("--password")) || arg.startsWith(QLatin1String("--admin-password"))) {
            *error = QStringLiteral("密码不能写在命令行上: 请用环境变量或在提示时输入");
            return false;
        }
        if (flags.contains(arg)) {
            m_flags.insert(arg);
        } else if (valued.contains(arg)) {
            // A value that itself starts with "--" counts as missing, so "--name --home" fails
            // instead of taking --home as the name.
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
                *error = QStringLiteral("参数 %1 缺少取值").arg(arg);
                return false;
            }
            m_values.insert(arg, arguments[++i]);
        } else {
            *error = QStringLiteral("无法识别的参数: %1").arg(arg);
            return false;
        }
    }
    return true;
}

bool CommandArguments::port(int *port, QString *error) const
{
    *port = 5432;
    if (!m_values.contains(QStringLiteral("--port")))
        return true;
    bool ok = false;
    *port = value(QStringLiteral("--port")).toInt(&ok);
    if (!ok || *port < 1 || *port > 65535) {
        *error = QStringLiteral("--port 须为 1 到 65535 之间的整数: %1").arg(value(QStringLiteral("--port")));
        return false;
    }
    return true;
}

QString PromptPassword(const QString &prompt)
{
    std::fprintf(stderr, "%s", qUtf8Printable(prompt));
    std::fflush(stderr);
    termios old{};
    // tcgetattr fails when stdin is not a terminal; echo is then left untouched and the line is
    // read as typed.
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

QString NewPasswordFromTerminal(const QString &environmentVariable, const QString &prompt, QString *error)
{
    QString password = qEnvironmentVariable(qPrintable(environmentVariable));
    if (!password.isEmpty())
        return password;
    if (!isatty(STDIN_FILENO)) {
        *error = QStringLiteral("请在终端上运行以便输入密码, 或设环境变量 %1").arg(environmentVariable);
        return {};
    }
    password = PromptPassword(prompt);
    // At end of input both reads return empty strings, which match and then fail the empty check
    // below.
    if (PromptPassword(QStringLiteral("再输入一次: ")) != password) {
        *error = QStringLiteral("两次输入的密码不一致");
        return {};
    }
    if (password.isEmpty())
        *error = QStringLiteral("密码不能为空");
    return password;
}
