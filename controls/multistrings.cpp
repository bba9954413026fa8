/*
 * Holds the lists of a TMultiStrings in one vector. Each call with an index outside the vector
 * does nothing. RowCount takes the longest list, because equal lengths are not enforced here.
 */
#include "multistrings.h"

#include <algorithm>

void TMultiStrings::SetCount(int n)
{
    // A negative n empties the vector.
    m_lists.resize(std::max(0, n));
}

void TMultiStrings::AddItem()
{
    m_lists.append(QStringList());
}

void TMultiStrings::DeleteItem(int i)
{
    if (i >= 0 && i < m_lists.size())
        m_lists.removeAt(i);
}

QStringList TMultiStrings::GetItems(int i) const
{
    // QVector::value gives an empty list for a bad index.
    return m_lists.value(i);
}

void TMultiStrings::SetItems(int i, const QStringList &strings)
{
    if (i >= 0 && i < m_lists.size())
        m_lists[i] = strings;
}

void TMultiStrings::Append(int i, const QString &text)
{
    if (i >= 0 && i < m_lists.size())
        m_lists[i].append(text);
}

void TMultiStrings::Reset()
{
    for (QStringList &list : m_lists)
        list.clear();
}

int TMultiStrings::RowCount() const
{
    qsizetype n = 0;
    for (const QStringList &list : m_lists)
        n = std::max(n, list.size());
    return int(n);
}
