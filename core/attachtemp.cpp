#include "attachtemp.h"

#include "homefolder.h"

#include <QDir>

QString AttachTempFolder()
{
    const QString folder = HomePath(QStringLiteral("attachtemp"));
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

QString SafeFileName(const QString &name)
{
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString safe;
    safe.reserve(name.size());
    for (const QChar ch : name)
        safe += (ch.unicode() < 32 || ch == QChar(0x7f) || kRefused.contains(ch)) ? QChar(u'_') : ch;
    while (!safe.isEmpty() && (safe.endsWith(u' ') || safe.endsWith(u'.')))
        safe.chop(1);
    if (safe.isEmpty() || safe.count(u'.') == safe.size())
        return QStringLiteral("_");
    return safe;
}

QString FileInFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(SafeFileName(name));
}
