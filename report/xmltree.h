#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A small element tree of an XML part, read and written as written: element and attribute names
// keep their prefixes, namespace declarations stay ordinary attributes. Text is kept for elements
// without children; whitespace between elements is dropped. Enough to edit the parts of an
// office package without disturbing what is not edited.
struct XmlNode {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<XmlNode> children;

    QString attribute(const QString &key) const;
    bool hasAttribute(const QString &key) const;
    void setAttribute(const QString &key, const QString &value);
    void removeAttribute(const QString &key);

    // First child with the given name (null when none), and every such child.
    XmlNode *child(const QString &childName);
    const XmlNode *child(const QString &childName) const;
    std::vector<XmlNode *> childrenNamed(const QString &childName);
    // The local part of name ("xdr:from" gives "from").
    QString localName() const;

    // False with the reason in error when data is not well-formed or nests deeper than MaxDepth.
    static bool parse(const QByteArray &data, XmlNode &root, QString *error = nullptr);
    static constexpr size_t MaxDepth = 256;
    // Writes the tree as a standalone UTF-8 document.
    QByteArray toDocument() const;
};
