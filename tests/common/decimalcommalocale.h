#pragma once

#include <QByteArray>
#include <QString>

// Puts a locale whose decimal point is "," in force for LC_NUMERIC for the lifetime of the object
// (as Qt does at start on a German machine), and restores the previous one afterwards. de_DE.UTF-8
// is preferred; any installed decimal-comma locale will do; when the machine has none, de_DE.UTF-8
// is compiled with localedef into a folder below the temp folder (no root needed) and found
// through LOCPATH.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale &) = delete;
    DecimalCommaLocale &operator=(const DecimalCommaLocale &) = delete;

    bool active() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; }  // the locale in force, empty when none could be had

private:
    QByteArray m_previous;
    QByteArray m_previousLocPath;
    bool m_hadLocPath = false;
    QString m_name;
};
