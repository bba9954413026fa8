#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A small ini file kept in file order (sections and keys as written), read as UTF-8 or GB18030
// and written as UTF-8. QSettings would reorder sections and escape Chinese section names.
class IniFile {
public:
    bool load(const QString &path, QString *error = nullptr);  // a missing file loads empty
    bool save(const QString &path, QString *error = nullptr) const;

    QStringList sections() const;
    bool hasSection(const QString &section) const;  // without regard to case
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;
    QStringList m_preamble;  // lines before the first section, kept as they were
    QList<Section> m_sections;
};
