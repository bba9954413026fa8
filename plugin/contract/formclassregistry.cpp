/*
 * Keeps form classes in insertion order in a vector and looks them up by a case-insensitive linear
 * search.
 */
#include "formclassregistry.h"

void FormClassRegistry::RegisterFormClass(const FormClass &formClass, bool replace)
{
    for (auto &entry : m_entries)
        if (entry.name.compare(formClass.name, Qt::CaseInsensitive) == 0) {
            // Only the factory is replaced; the stored name keeps the spelling it was first
            // registered with.
            if (replace)
                entry.create = formClass.create;
            return;
        }
    // Appending can reallocate the vector, which invalidates pointers returned earlier by
    // FindFormClass.
    m_entries.push_back(formClass);
}

const FormClass *FormClassRegistry::FindFormClass(const QString &name) const
{
    for (const auto &entry : m_entries)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

QStringList FormClassRegistry::names() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.name;
    return out;
}

QString FormClassRegistry::ClassNameOf(const char *qualifiedName)
{
    const QString name = QString::fromLatin1(qualifiedName);
    const qsizetype cut = name.lastIndexOf(QStringLiteral("::"));
    // "a::b::TfdX" is cut after the last "::" and gives "TfdX"; a name without "::" is returned
    // whole.
    return cut < 0 ? name : name.mid(cut + 2);
}
