/*
 * Creates one private temporary folder on first use and writes attachment bytes into it as new
 * files, with names made safe and numbered when they clash. writeNewFile calls path(), and both
 * rely on m_dir, which stays empty until a folder is made. remove() drops the QTemporaryDir, which
 * deletes the folder with its files, and a later path() makes a fresh one. SafeFileName replaces
 * characters that could change the folder, and FileInFolder applies it again, so a joined path
 * stays one level under the folder.
 */
#include "attachtemp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString BaseFolder()
{
    // An unset or unusable runtime variable falls back to QDir::tempPath() instead of making
    // folder creation fail.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
}

// "报价.doc", 2 → "报价 (2).doc"
QString Numbered(const QString &name, int n)
{
    if (n == 1)
        return name;
    // Only a dot after the first character splits off a suffix: "a.tar.gz" with 3 gives "a.tar
    // (3).gz", and ".env" with 2 gives ".env (2)".
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    return (dot > 0 ? name.left(dot) : name) + QStringLiteral(" (%1)").arg(n) + suffix;
}

} // namespace

PrivateTempFolder::PrivateTempFolder() = default;

PrivateTempFolder::~PrivateTempFolder() = default;

QString PrivateTempFolder::path()
{
    if (!m_dir) {
        // mkdtemp: a name nobody could choose beforehand, made with mode 0700.
        auto dir = std::make_unique<QTemporaryDir>(QDir(BaseFolder()).filePath(QStringLiteral("paxmor-attach-XXXXXX")));
        // On failure m_dir stays empty, so the next call tries again.
        if (!dir->isValid())
            return {};
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_dir = std::move(dir);
    }
    return m_dir->path();
}

QString PrivateTempFolder::writeNewFile(const QString &name, const QByteArray &data, QString *error)
{
    const QString folder = path();
    if (folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("无法建立临时目录");
        return {};
    }
    const QString safe = SafeFileName(name);
    // Tries "name", "name (2)" and so on up to "name (999)". A name is skipped only when something
    // already sits at that path; any other open failure ends the call.
    for (int n = 1; n < 1000; ++n) {
        const QString target = FileInFolder(folder, Numbered(safe, n));
        QFile file(target);
        // NewOnly is O_CREAT|O_EXCL: it neither replaces a file nor follows a link of that name.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A failed open counts as a name clash when anything is at the target, including a
            // dangling link, for which exists() is false but isSymLink() is true.
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
                continue;
            if (error)
                *error = file.errorString();
            return {};
        }
        // A short write or a failed flush deletes the partial file, so no truncated copy is left
        // for a program to open.
        if (file.write(data) != data.size() || !file.flush()) {
            if (error)
                *error = file.errorString();
            file.close();
            QFile::remove(target);
            return {};
        }
        return target;
    }
    if (error)
        *error = QStringLiteral("同名的临时文件过多: ") + safe;
    return {};
}

void PrivateTempFolder::remove() { m_dir.reset(); }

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
