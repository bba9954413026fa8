#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The process-wide list of name=value texts shared by the host and every module.
// Names compare without case; a missing name reads empty; writing the empty text removes the line.
class SessionParams {
public:
    QString value(const QString &name) const;
    void setValue(const QString &name, const QString &value);
    bool contains(const QString &name) const;
    QStringList lines() const;  // "name=value" in order
    int count() const { return int(m_items.size()); }
    void clear() { m_items.clear(); }

private:
    int indexOf(const QString &name) const;
    QList<QPair<QString, QString>> m_items;
};
