#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSchema = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");

// The environment of a machine without a display: no X, no Wayland, no platform chosen for Qt.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PAXMOR_HOME"})
        env.remove(QString::fromLatin1(name));
    return env;
}

struct Outcome {
    int exitCode = -1;
    bool crashed = true;
    QString out, err;
};

Outcome Start(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Outcome run;
    if (!process.waitForFinished(60000))
        return run;
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Each command under the name the package installs it as (a link, as in /usr/bin), asked for its
// help and its version without a display: both are printed on standard output, exit code 0, and
// name the command as the user typed it.
TEST(CommandLine, EveryCommandAnswersHelpAndVersionUnderItsInstalledNameWithoutADisplay)
{
    struct Command {
        QString installedName;
        QString executable;
        QString buildName;
    };
    const QList<Command> commands = {
        {QStringLiteral("paxmor"), QStringLiteral(MAIN_EXE), QStringLiteral("main")},
        {QStringLiteral("paxmor-acctset"), QStringLiteral(ACCTSET_EXE), QStringLiteral("acctset")},
        {QStringLiteral("paxmor-report-designer"), QStringLiteral(DESIGNER_EXE), QStringLiteral("report-designer")},
    };
    QTemporaryDir bin;
    for (const Command &c : commands) {
        const QString link = bin.filePath(c.installedName);
        ASSERT_TRUE(QFile::link(c.executable, link));
        // The help is in the language of the user's locale: English, or Chinese for a Chinese one.
        const QList<QPair<QString, QString>> languages = {{QStringLiteral("C.UTF-8"), QStringLiteral("Usage: ")},
                                                          {QStringLiteral("zh_CN.UTF-8"), QStringLiteral("用法: ")}};
        for (const auto &[locale, usage] : languages) {
            QProcessEnvironment env = WithoutDisplay();
            env.insert(QStringLiteral("LC_ALL"), locale);
            for (const QString &help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
                const Outcome run = Start(link, {help}, env);
                ASSERT_FALSE(run.crashed) << qPrintable(c.installedName) << ' ' << qPrintable(run.err);
                EXPECT_EQ(run.exitCode, 0) << qPrintable(c.installedName) << ' ' << qPrintable(run.err);
                EXPECT_TRUE(run.out.startsWith(usage + c.installedName + QLatin1Char(' '))) << qPrintable(run.out);
                EXPECT_FALSE(run.out.contains(QStringLiteral(" ") + c.buildName + QStringLiteral(" "))) << qPrintable(run.out);
                EXPECT_TRUE(run.out.contains(QStringLiteral("--version")));
                EXPECT_EQ(run.err, QString());
            }
        }
        const Outcome version = Start(link, {QStringLiteral("--version")}, WithoutDisplay());
        ASSERT_FALSE(version.crashed) << qPrintable(c.installedName) << ' ' << qPrintable(version.err);
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out, c.installedName + QStringLiteral(" " PAXMOR_VERSION "\n"));
        EXPECT_EQ(version.err, QString());
    }
    // After a subcommand too, and the program's own arguments before it.
    const Outcome create = Start(bin.filePath(QStringLiteral("paxmor-acctset")), {QStringLiteral("create"), QStringLiteral("--help")},
                             WithoutDisplay());
    EXPECT_EQ(create.exitCode, 0);
    EXPECT_TRUE(create.out.contains(QStringLiteral("--home")));
    const Outcome open = Start(bin.filePath(QStringLiteral("paxmor")), {QStringLiteral("--open"), QStringLiteral("TfdYSPJ"),
                                                                     QStringLiteral("--version")}, WithoutDisplay());
    EXPECT_EQ(open.exitCode, 0);
    EXPECT_EQ(open.out, QStringLiteral("paxmor " PAXMOR_VERSION "\n"));
}

// "acctset create" without --home takes the home folder the program would take and says which
// and why: PAXMOR_HOME when set, else, for an installed program folder, the user's data folder.
// The installed program folder is a copy of acctset beside the package's marker file.
TEST(CommandLine, AcctsetCreateWithoutHomeFollowsTheHomeFolderRuleAndSaysWhichFolder)
{
    QTemporaryDir scratch;
    const QString installed = scratch.filePath(QStringLiteral("lib/paxmor"));
    ASSERT_TRUE(QDir().mkpath(installed));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ACCTSET_EXE), installed + QStringLiteral("/acctset")));
    {
        QFile marker(installed + QStringLiteral("/paxmor-installed"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char *what;
        QString paxmorHome;  // "" : unset
        QString expectedHome;
        QString reason;
    };
    const QString shared = scratch.filePath(QStringLiteral("shared home"));
    const QString data = scratch.filePath(QStringLiteral("data"));
    const QList<Case> cases = {
        {"PAXMOR_HOME", shared, shared, QStringLiteral("环境变量 PAXMOR_HOME")},
        {"installed, no PAXMOR_HOME", {}, data + QStringLiteral("/paxmor"), QStringLiteral("用户的数据目录")},
    };
    for (const Case &c : cases) {
        QProcessEnvironment env = WithoutDisplay();
        if (!c.paxmorHome.isEmpty())
            env.insert(QStringLiteral("PAXMOR_HOME"), c.paxmorHome);
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("PAXMOR_ADMIN_PASSWORD"), QStringLiteral("geheim 1"));
        // The copy finds the build's libraries as the installed one finds its own.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(PROGRAM_FOLDER));
        const Outcome run = Start(installed + QStringLiteral("/acctset"),
                              {QStringLiteral("create"), QStringLiteral("--name"), QStringLiteral("命令行帐套"),
                               QStringLiteral("--schema"), kSchema},
                              env);
        EXPECT_EQ(run.exitCode, 0) << c.what << ' ' << qPrintable(run.err);
        EXPECT_TRUE(run.out.contains(QStringLiteral("未给 --home, 使用主目录 %1 (%2)").arg(c.expectedHome, c.reason)))
            << c.what << ' ' << qPrintable(run.out);
        EXPECT_TRUE(QFile::exists(c.expectedHome + QStringLiteral("/data/命令行帐套.db"))) << c.what;
        EXPECT_TRUE(QFile::exists(c.expectedHome + QStringLiteral("/database.ini"))) << c.what;
    }
    EXPECT_FALSE(QFile::exists(installed + QStringLiteral("/database.ini")));
}

} // namespace
