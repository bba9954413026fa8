// The program's warnings go to logs/paxmor.log of the home folder as well as to stderr, rotated so
// that the folder never grows without bound.
#include "warninglog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(WarningLog, WarningsOfTheProgramReachTheFileWithTimeAndKind)
{
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("logs"));
    ASSERT_TRUE(InstallWarningLog(folder));
    EXPECT_EQ(WarningLogFile(), QDir(folder).filePath(QStringLiteral("paxmor.log")));
    qWarning("读数据失败: %s", "连接已断开");
    qCritical("stray exception in a handler");
    const QString text = Read(WarningLogFile());
    EXPECT_TRUE(text.contains(QStringLiteral("[警告] 读数据失败: 连接已断开"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[严重] stray exception in a handler"))) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[警告\\]")).match(text).hasMatch());
    qInstallMessageHandler(nullptr);
}

// Past the limit the file moves to .1, the older ones up by one, and the oldest beyond the kept
// number is dropped.
TEST(WarningLog, TheFileIsRotatedAndOnlyTheKeptNumberRemains)
{
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("paxmor.log"));
    for (int i = 1; i <= 6; ++i)
        for (int line = 0; line < 3; ++line)
            AppendWarningLine(file, QStringLiteral("batch %1 line %2 .........................").arg(i).arg(line), 100, 3);
    // Three lines fill a file: each batch ends up in a file of its own, the newest the current one.
    EXPECT_EQ(Read(file).count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(Read(file).contains(QStringLiteral("batch 6 line 2"))) << Read(file).toStdString();
    EXPECT_TRUE(Read(file + QStringLiteral(".1")).contains(QStringLiteral("batch 5 line 2")));
    EXPECT_TRUE(Read(file + QStringLiteral(".3")).contains(QStringLiteral("batch 3 line 0")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".4")));
    qint64 total = 0;
    for (const QString &name : QDir(home.path()).entryList(QDir::Files))
        total += QFileInfo(home.filePath(name)).size();
    EXPECT_LT(total, 4 * 200);
}

} // namespace
