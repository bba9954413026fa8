/*
 * Keeps name=value pairs in insertion order in a list searched linearly without regard to case.
 * Because setValue deletes on empty text, every stored value is non-empty and lines() never yields
 * a bare "name=".
 */
#include "sessionparams.h"

#include <QStringList>

int SessionParams::indexOf(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString SessionParams::value(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : m_items[i].second;
}

void SessionParams::setValue(const QString &name, const QString &value)
{
    const int i = indexOf(name);
    if (value.isEmpty()) {
        if (i >= 0)
            m_items.removeAt(i);
        return;
    }
    // A replaced value keeps the name's first spelling and its place in the list. Only a name that
    // was removed and then set again moves to the end.
    if (i >= 0)
        m_items[i].second = value;
    else
        m_items.append({name, value});
}

bool SessionParams::contains(const QString &name) const { return indexOf(name) >= 0; }

QStringList SessionParams::lines() const
{
    QStringList out;
    for (const auto &[name, value] : m_items)
        out << name + QLatin1Char('=') + value;
    return out;
}
