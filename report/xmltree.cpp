#include "xmltree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

void writeNode(QXmlStreamWriter &xml, const XmlNode &node)
{
    xml.writeStartElement(node.name);
    for (const auto &[key, value] : node.attributes)
        xml.writeAttribute(key, value);
    // Text is written only for elements without children, matching parse, which keeps text only
    // there.
    if (node.children.empty()) {
        if (!node.text.isEmpty())
            xml.writeCharacters(node.text);
    } else {
        for (const XmlNode &child : node.children)
            writeNode(xml, child);
    }
    xml.writeEndElement();
}

} // namespace

QString XmlNode::attribute(const QString &key) const
{
    // A missing attribute and an empty one both give an empty string; hasAttribute tells them
    // apart.
    for (const auto &[k, v] : attributes)
        if (k == key)
            return v;
    return {};
}

bool XmlNode::hasAttribute(const QString &key) const
{
    for (const auto &a : attributes)
        if (a.first == key)
            return true;
    return false;
}

void XmlNode::setAttribute(const QString &key, const QString &value)
{
    for (auto &a : attributes)
        if (a.first == key) {
            a.second = value;
            return;
        }
    // A new key goes to the end, so the existing attributes keep their order when written.
    attributes.emplace_back(key, value);
}

void XmlNode::removeAttribute(const QString &key)
{
    // Removes every attribute with that key, not just the first.
    std::erase_if(attributes, [&](const auto &a) { return a.first == key; });
}

XmlNode *XmlNode::child(const QString &childName)
{
    for (XmlNode &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

const XmlNode *XmlNode::child(const QString &childName) const
{
    // Reuses the non-const search, which changes nothing.
    return const_cast<XmlNode *>(this)->child(childName);
}

std::vector<XmlNode *> XmlNode::childrenNamed(const QString &childName)
{
    // The pointers point into children and become invalid once children grows or is reallocated.
    std::vector<XmlNode *> out;
    for (XmlNode &c : children)
        if (c.name == childName)
            out.push_back(&c);
    return out;
}

QString XmlNode::localName() const
{
    // A name without a prefix is returned whole.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

bool XmlNode::parse(const QByteArray &data, XmlNode &root, QString *error)
{
    QXmlStreamReader xml(data);
    // With namespace processing off, qualifiedName keeps the prefix as written and xmlns
    // declarations are reported apart from the attributes. Both are then stored as written, which
    // lets the tree round-trip.
    xml.setNamespaceProcessing(false);
    std::vector<XmlNode *> stack;
    bool haveRoot = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNode *node;
            if (stack.empty()) {
                if (haveRoot)
                    break;
                // root is reset, so nothing of an earlier tree survives; the new tree is built in
                // place.
                root = XmlNode();
                node = &root;
                haveRoot = true;
            } else {
                // Nodes are copied, written and freed recursively: a part nested deeper than any
                // workbook is is refused rather than run out of stack.
                if (stack.size() >= MaxDepth) {
                    // The root counts as one level, so up to MaxDepth nested levels are read.
                    if (error)
                        *error = QStringLiteral("XML 嵌套超过 %1 层").arg(MaxDepth);
                    return false;
                }
                // The pointers on the stack stay valid. Only the innermost open element's children
                // grow, and each element above it lives in a vector that does not change while
                // that element is open.
                stack.back()->children.emplace_back();
                node = &stack.back()->children.back();
            }
            node->name = xml.qualifiedName().toString();
            // Declarations are stored before the ordinary attributes, so on writing they come
            // first whatever their place in the source.
            for (const QXmlStreamNamespaceDeclaration &ns : xml.namespaceDeclarations())
                node->attributes.emplace_back(ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                                    : QStringLiteral("xmlns:") + ns.prefix().toString(),
                                              ns.namespaceUri().toString());
            for (const QXmlStreamAttribute &a : xml.attributes())
                node->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            stack.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!stack.empty()) {
                XmlNode *node = stack.back();
                // Text gathered before the first child, such as indentation, is dropped once the
                // element turns out to have children.
                if (!node->children.empty())
                    node->text.clear();
                stack.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            // Characters also carries whitespace and CDATA text; entity references arrive already
            // resolved.
            if (!stack.empty() && stack.back()->children.empty())
                stack.back()->text += xml.text();
            break;
        default:
            break;
        }
    }
    // A document without any element fails with "empty document". On any failure root may hold a
    // partial tree.
    if (xml.hasError() || !haveRoot) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("empty document");
        return false;
    }
    return true;
}

QByteArray XmlNode::toDocument() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // QXmlStreamWriter writing to a QByteArray encodes UTF-8; the second argument marks the
    // document standalone.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    writeNode(xml, *this);
    xml.writeEndDocument();
    return out;
}
