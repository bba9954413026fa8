/*
 * Reads the home folder's ini files with a small line parser and answers account-set and login
 * questions from them. ReadIni turns a file into ordered sections, IniValue looks a key up in the
 * first section of a name, and the public functions combine the two with their defaults. Nothing
 * is cached, so each call reads its file again.
 */
#include "accountsets.h"

#include "datalink.h"
#include "homefolder.h"

#include <QDir>
#include <QFile>

namespace {

// One ini file as ordered sections of ordered key=value lines; keys compare without case.
struct IniSection {
    QString name;
    QList<QPair<QString, QString>> entries;
};

// Lines are trimmed, so CRLF files read like LF ones. Comment lines start with ';' or '#'. Key
// lines before any section, or with nothing before '=', are dropped.
bool ReadIni(const QString &path, QList<IniSection> &sections, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("文件不存在: ") + path;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("无法读取文件 ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QString text = DecodeTextFile(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !sections.isEmpty())
            sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return true;
}

// Only the first section with a matching name is searched: a later section of the same name is
// never consulted, and def comes back when the key is missing from the first one.
QString IniValue(const QList<IniSection> &sections, const QString &section, const QString &key, const QString &def)
{
    for (const IniSection &s : sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &entry : s.entries)
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return entry.second;
        return def;
    }
    return def;
}

} // namespace

namespace AccountSets {

QStringList Names(const QString &iniPath, QString *error)
{
    QList<IniSection> sections;
    QStringList names;
    if (!ReadIni(iniPath, sections, error))
        return names;
    // Names that differ only in case count once, and the first spelling is kept.
    for (const IniSection &s : sections)
        if (!s.name.isEmpty() && !names.contains(s.name, Qt::CaseInsensitive))
            names << s.name;
    // error is set for an empty list even though the file was read, so callers can show why there
    // is nothing to choose.
    if (names.isEmpty() && error)
        *error = QStringLiteral("帐套列表为空: ") + iniPath;
    return names;
}

QString DataLinkOf(const QString &iniPath, const QString &section)
{
    const QString fallback = QStringLiteral("connect.udl");
    QList<IniSection> sections;
    if (!ReadIni(iniPath, sections, nullptr))
        return fallback;
    const QString value = IniValue(sections, section, QStringLiteral("DATALINK"), fallback);
    // A DATALINK key that is present but empty also falls back to connect.udl.
    return value.isEmpty() ? fallback : value;
}

} // namespace AccountSets

QString ReadCatalog(const QString &path)
{
    if (path.isEmpty())
        return {};
    return DataLinkCatalog(HomePath(path));
}

QString LoginSectionOf(const QString &dataLink)
{
    // Trimming and turning the slashes makes " data\huadong.udl " give "LOGIN:data/huadong.udl".
    QString link = dataLink.trimmed();
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));  // as a Windows database.ini may write it
    return QStringLiteral("LOGIN:") + link;
}

bool LoginIni::read(const QString &path, QString *error, const QString &dataLink)
{
    QList<IniSection> sections;
    QString why;
    if (!ReadIni(path, sections, &why)) {
        // A missing login.ini is not an error: userName and password keep their values (SA and
        // empty on a fresh object).
        if (!QFile::exists(path))
            return true;
        if (error)
            *error = why;
        return false;
    }
    QString section = QStringLiteral("LOGIN");
    // The account set's own section is used only when the file has it. If that section lacks USER
    // NAME, SA is returned rather than the value from LOGIN.
    if (!dataLink.trimmed().isEmpty()) {
        const QString own = LoginSectionOf(dataLink);
        for (const IniSection &s : sections)
            if (s.name.compare(own, Qt::CaseInsensitive) == 0)
                section = own;
    }
    userName = IniValue(sections, section, QStringLiteral("USER NAME"), QStringLiteral("SA"));
    password = IniValue(sections, section, QStringLiteral("PASSWORD"), QString());
    return true;
}
