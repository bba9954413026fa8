/*
 * Guards the file an export writes. ChooseExportFile takes a name from DialogService, adds the
 * filter's first suffix (found by FilterSuffixes) when the name has none of them, and passes the
 * final name to ExportTargetRefusal. ExportTargetRefusal compares that name, resolved through
 * links, with the files of open SQLite connections and with the home folder's data/. A cancel, a
 * declined replacement and a refusal all give an empty string.
 */
#include "exporttarget.h"

#include "dialogservice.h"
#include "homefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>

namespace {

// The path as the file system resolves it (links followed); for a file that does not exist yet,
// its folder resolved and the name appended.
QString Resolved(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // A folder that does not exist has no canonical path, so the plain absolute path, with no
    // links resolved, is used instead.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

bool Inside(const QString &path, const QString &folder)
{
    // The appended slash keeps a sibling such as data2 from counting as inside data; an empty
    // folder (data/ missing, so no canonical path) contains nothing.
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QStringList FilterSuffixes(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    QStringList out;
    for (auto it = pattern.globalMatch(filter); it.hasNext();) {
        // Only "*.name" patterns of letters, digits and underscores match; a suffix that differs
        // only in case from an earlier one is dropped, and the first spelling is kept.
        const QString suffix = it.next().captured(1);
        if (!out.contains(suffix, Qt::CaseInsensitive))
            out << suffix;
    }
    return out;
}

QString ExportTargetRefusal(const QString &path)
{
    const QString target = Resolved(path);
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Looked up without opening it, so a connection that is closed is skipped rather than
        // opened.
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen() || !db.driverName().startsWith(QLatin1String("QSQLITE")))
            continue;
        const QString file = db.databaseName();
        if (file.isEmpty() || file == QLatin1String(":memory:"))
            continue;
        if (Resolved(file) == target)
            return QStringLiteral("%1 是打开的帐套数据文件,不能作为导出的文件").arg(QDir::toNativeSeparators(path));
    }
    const QString data = QFileInfo(HomePath(QStringLiteral("data"))).canonicalFilePath();
    if (Inside(target, data))
        return QStringLiteral("%1 在帐套数据目录 data 中,不能作为导出的文件").arg(QDir::toNativeSeparators(path));
    return {};
}

QString ChooseExportFile(const QString &caption, const QString &filter, const QString &dir)
{
    DialogService &dialogs = DialogService::instance();
    QString path = dialogs.saveFileName(caption, filter, dir);
    if (path.isEmpty())
        return {};
    const QStringList suffixes = FilterSuffixes(filter);
    if (!suffixes.isEmpty() && !suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive)) {
        // The dialog confirmed the name without the suffix: a file of the real name is not replaced
        // unasked.
        path += QLatin1Char('.') + suffixes.first();
        if (QFileInfo::exists(path)
            && dialogs.askQuestion(QStringLiteral("%1 已经存在,要替换它吗?").arg(QDir::toNativeSeparators(path)),
                                   QStringLiteral("提示"), 4)
                != DialogService::Yes)
            return {};
    }
    // Checked after the suffix is added, so the name that is compared is the one actually written.
    const QString refusal = ExportTargetRefusal(path);
    if (!refusal.isEmpty()) {
        dialogs.showInfo(refusal);
        return {};
    }
    return path;
}
