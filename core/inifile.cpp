/*
 * Reads an ini file into an ordered list of sections and their key/value pairs, lets callers query
 * and change them by name without regard to case, and writes the same order back. Lines before the
 * first section header are kept as the preamble. Comment lines and malformed lines inside sections
 * are dropped on load, so save does not write them again.
 */
#include "inifile.h"

#include "datalink.h"

#include <QFile>
#include <QSaveFile>

bool IniFile::load(const QString &path, QString *error)
{
    // Cleared first, so a missing file leaves an empty object and a failed open leaves nothing
    // from an earlier load.
    m_preamble.clear();
    m_sections.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("无法读取 %1: %2").arg(path, file.errorString());
        return false;
    }
    const QString text = DecodeTextFile(file.readAll());
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // trimmed() also removes the \r of CRLF line ends.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A repeated section name starts another section; find only ever returns the first of
            // them, though save writes them all.
            m_sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        if (m_sections.isEmpty()) {
            if (!line.isEmpty())
                m_preamble << line;
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without = or with an empty key are skipped; a value may contain further = signs,
        // since only the first one splits.
        if (eq <= 0)
            continue;
        m_sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    QString text;
    for (const QString &line : m_preamble)
        text += line + QLatin1Char('\n');
    for (const Section &s : m_sections) {
        // A blank line separates sections, except before the first section when there is no
        // preamble.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const auto &[key, value] : s.entries)
            text += key + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed save
    // leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("无法写入 %1: %2").arg(path, file.errorString());
        return false;
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入 %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

bool IniFile::hasSection(const QString &section) const { return find(section) != nullptr; }

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section))
        for (const auto &[k, v] : s->entries)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return v;
    return fallback;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        // New sections go to the end; the pointer is used before any further append, so it stays
        // valid.
        s = &m_sections.last();
    }
    for (auto &entry : s->entries)
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    s->entries.append({key, value});
}

IniFile::Section *IniFile::find(const QString &section)
{
    for (Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}
