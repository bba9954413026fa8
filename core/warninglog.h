#pragma once

#include <QString>

// The program's warnings log: every qDebug/qInfo/qWarning/qCritical/qFatal message of the process
// is appended, with the time and the kind, to <folder>/paxmor.log (besides going to stderr as
// before). The file is rotated at kWarningLogLimit bytes: paxmor.log becomes paxmor.log.1, the
// older ones move up to paxmor.log.<kWarningLogFiles>, and the oldest is dropped.
inline constexpr qint64 kWarningLogLimit = 1024 * 1024;
inline constexpr int kWarningLogFiles = 5;

// Installs the handler writing into folder (made when missing). False when the folder cannot be
// made; the messages then go to stderr only.
bool InstallWarningLog(const QString &folder);
// The file the handler writes; "" before InstallWarningLog.
QString WarningLogFile();
// Appends one line as the handler does (rotation included); for the handler and its tests.
void AppendWarningLine(const QString &file, const QString &line, qint64 limit = kWarningLogLimit,
                       int keep = kWarningLogFiles);
