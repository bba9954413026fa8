#include "shippedfiles.h"

#include "commandline.h"
#include "homefolder.h"
#include "privatefiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace {

struct ManifestEntry {
    QByteArray base;     // checksum of the shipped version the home folder's copy came from; empty: unknown
    QByteArray offered;  // checksum of the shipped version last put beside a changed copy
    bool operator==(const ManifestEntry &) const = default;
};
using Manifest = QMap<QString, ManifestEntry>;

QByteArray ReadFile(const QString &path, bool *ok = nullptr)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

QByteArray Checksum(const QByteArray &data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex(); }

Manifest ReadManifest(const QString &path)
{
    Manifest manifest;
    for (const QByteArray &line : ReadFile(path).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 2)
            manifest.insert(QString::fromUtf8(fields[0]), {fields[1], fields.value(2)});
    }
    return manifest;
}

bool WriteManifest(const QString &path, const Manifest &manifest)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("# The shipped templates copied into this folder: path, checksum (SHA-256) of the shipped version\n"
            "# the copy came from, checksum of the newer version last put beside a changed copy.\n");
    for (auto it = manifest.cbegin(); it != manifest.cend(); ++it)
        f.write(it.key().toUtf8() + '\t' + it->base + '\t' + it->offered + '\n');
    return f.commit();
}

// Writes a whole file at once (a crash never leaves half a template) that the user may change.
bool WriteFile(const QString &path, const QByteArray &data)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        return false;
    // The copy is the operator's own from now on: the designer must be able to save it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// <folder>/<name>.new-<version>.<suffix>: beside the user's file, and still opened by the
// application of its kind.
QString OfferedPath(const QString &relative, const QString &version)
{
    const QFileInfo info(relative);
    const QString folder = info.path() == QLatin1String(".") ? QString() : info.path() + QLatin1Char('/');
    const QString suffix = info.suffix();
    const QString tag = QStringLiteral(".new-") + version;
    if (suffix.isEmpty())
        return folder + info.fileName() + tag;
    return folder + info.fileName().chopped(suffix.size() + 1) + tag + QLatin1Char('.') + suffix;
}

} // namespace

ShippedFilesUpdate UpdateShippedFiles(const QString &programFolder, const QString &homeFolder, const QString &version)
{
    ShippedFilesUpdate update;
    const QDir program(programFolder);
    const QDir home(homeFolder);
    if (program.canonicalPath() == home.canonicalPath())
        return update;
    const QString manifestPath = home.filePath(kShippedManifest);
    const Manifest before = ReadManifest(manifestPath);
    Manifest after;
    for (const QString &folder : {QStringLiteral("cfg"), QStringLiteral("dot")}) {
        QDirIterator it(program.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = program.relativeFilePath(source);
            const QString target = home.filePath(relative);
            bool readable = false;
            const QByteArray shipped = ReadFile(source, &readable);
            if (!readable)
                continue;
            const QByteArray shippedSum = Checksum(shipped);
            const bool known = before.contains(relative);
            ManifestEntry entry = before.value(relative);
            if (!QFileInfo::exists(target)) {
                if (!WriteFile(target, shipped)) {
                    if (known)
                        after.insert(relative, entry);
                    continue;
                }
                entry = {shippedSum, {}};
                update.copied << relative;
            } else {
                bool ownReadable = false;
                const QByteArray ownSum = Checksum(ReadFile(target, &ownReadable));
                if (!ownReadable) {
                    // Cannot be compared: left alone, and what is known about it is kept.
                    if (known)
                        after.insert(relative, entry);
                    continue;
                }
                if (ownSum == shippedSum) {
                    entry = {shippedSum, {}};
                } else if (known && !entry.base.isEmpty() && ownSum == entry.base) {
                    if (WriteFile(target, shipped)) {
                        entry = {shippedSum, {}};
                        update.replaced << relative;
                    }
                } else if (entry.offered != shippedSum) {
                    const QString offered = OfferedPath(relative, version);
                    if (WriteFile(home.filePath(offered), shipped)) {
                        entry.offered = shippedSum;
                        update.offered << offered;
                    }
                }
            }
            after.insert(relative, entry);
        }
    }
    // Files the program no longer ships drop out of the manifest; the home folder's copies stay.
    if (after != before)
        WriteManifest(manifestPath, after);
    return update;
}

bool PrepareHomeFolder(QString *error) { return PrepareHomeFolderFor(QCoreApplication::applicationDirPath(), error); }

bool PrepareHomeFolderFor(const QString &programFolder, QString *error)
{
    const QString home = HomeFolderFor(programFolder);
    const bool existed = QFileInfo::exists(home);
    UseFileModeOf(home);
    if (!QDir().mkpath(home)) {
        if (error)
            *error = QStringLiteral("无法建立目录 %1").arg(home);
        return false;
    }
    // The program folder of a build tree (or a copy users may write to) keeps its own mode; a home
    // of the user's own is the user's alone.
    const bool ownFolder = QDir(home).canonicalPath() != QDir(programFolder).canonicalPath();
    NarrowPrivateHome(home, ownFolder && (existed ? home == UserDataFolder() : true));
    UpdateShippedFiles(programFolder, home, ProgramVersion());
    return true;
}
