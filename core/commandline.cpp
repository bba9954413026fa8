/*
 * Answers --help and --version from the raw argv, printing to stdout in a language chosen from the
 * locale variables.
 */
#include "commandline.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>

QString CommandName(const char *argv0)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).fileName();
    return name.isEmpty() ? QStringLiteral("paxmor") : name;
}

QString ProgramVersion() { return QStringLiteral(PAXMOR_VERSION); }

QString VersionText(const QString &command) { return command + QLatin1Char(' ') + ProgramVersion(); }

bool HelpInChinese()
{
    // The first non-empty variable decides, so LC_ALL=C with LANG=zh_CN still gives English.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value.startsWith("zh");
    }
    return false;
}

int AnswerHelpOrVersion(int argc, char **argv, const char *english, const char *chinese)
{
    const QString command = CommandName(argc > 0 ? argv[0] : nullptr);
    // Only the first recognised option is answered. "-x --version" prints the version, while "--
    // --help" prints nothing and returns -1.
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        QString text;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
            text = QString::fromUtf8(HelpInChinese() ? chinese : english).arg(command);
        else if (std::strcmp(arg, "--version") == 0)
            text = VersionText(command) + QLatin1Char('\n');
        else
            continue;
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
        return 0;
    }
    return -1;
}
