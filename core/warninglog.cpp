/*
 * Sends every Qt log message of the process to a rotating file and still passes it to the handler
 * installed before. InstallWarningLog stores the file path under g_mutex and chains the previous
 * handler. Handler copies that path under the lock, adds the time and kind, and hands the line to
 * AppendWarningLine, which rotates and writes under its own mutex so writes from several threads
 * run one at a time.
 */
#include "warninglog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_mutex;
QString g_file;
QtMessageHandler g_previous = nullptr;

const char *KindOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "调试";
    case QtInfoMsg:
        return "信息";
    case QtWarningMsg:
        return "警告";
    case QtCriticalMsg:
        return "严重";
    case QtFatalMsg:
        return "致命";
    }
    return "";
}

// Shifts the numbered copies up, oldest first: with keep 5, .5 is removed, .4 becomes .5 and so on
// down to .1 becoming .2, and then the live file becomes .1.
void Rotate(const QString &file, int keep)
{
    QFile::remove(file + QStringLiteral(".%1").arg(keep));
    for (int i = keep - 1; i >= 1; --i)
        QFile::rename(file + QStringLiteral(".%1").arg(i), file + QStringLiteral(".%1").arg(i + 1));
    QFile::rename(file, file + QStringLiteral(".1"));
}

void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QString file;
    {
        QMutexLocker lock(&g_mutex);
        file = g_file;
    }
    if (!file.isEmpty())
        AppendWarningLine(file, QStringLiteral("%1 [%2] %3")
                                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                         QString::fromUtf8(KindOf(type)), message));
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void AppendWarningLine(const QString &file, const QString &line, qint64 limit, int keep)
{
    static QMutex writing;
    QMutexLocker lock(&writing);
    // The size is checked before writing, so a file can end one line past limit and is rotated on
    // the next append.
    if (QFileInfo(file).size() >= limit)
        Rotate(file, keep);
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        f.write((line + QLatin1Char('\n')).toUtf8());
}

bool InstallWarningLog(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    {
        QMutexLocker lock(&g_mutex);
        g_file = QDir(folder).absoluteFilePath(QStringLiteral("paxmor.log"));
    }
    QtMessageHandler previous = qInstallMessageHandler(Handler);
    // Skipping a repeated install keeps the handler from chaining to itself and recursing on every
    // message.
    if (previous != Handler)
        g_previous = previous;
    return true;
}

QString WarningLogFile()
{
    QMutexLocker lock(&g_mutex);
    return g_file;
}
