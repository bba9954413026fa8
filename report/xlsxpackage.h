#pragma once

#include "boundedread.h"
#include "xmltree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The parts of an .xlsx workbook (a zip of XML parts) held in memory, and the small helpers that
// find and add parts and relationships.
namespace Xlsx {

inline const QString RelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// A failure of reading or writing a workbook, with the reason shown to the operator.
struct Error {
    QString reason;
};

struct Package {
    std::vector<std::pair<QString, QByteArray>> entries;

    QByteArray *find(const QString &name)
    {
        for (auto &e : entries)
            if (e.first.compare(name, Qt::CaseInsensitive) == 0)
                return &e.second;
        return nullptr;
    }
    void put(const QString &name, const QByteArray &data)
    {
        if (QByteArray *existing = find(name))
            *existing = data;
        else
            entries.emplace_back(name, data);
    }
};

// Reads every part of a workbook file; Error when it is missing, not a workbook, or its parts
// expand to more than limit bytes together.
Package readPackage(const QString &path, qint64 limit = MaxPackagePartBytes);
// The same from the bytes of a workbook file (name is only for the messages).
Package readPackageData(const QByteArray &bytes, const QString &name, qint64 limit = MaxPackagePartBytes);
// The zip file of the parts, in their order.
QByteArray writePackage(const Package &package);
// Writes the zip file of the parts to path; false with the reason in error.
bool savePackage(const Package &package, const QString &path, QString *error = nullptr);
// A part parsed; Error when it is missing or not well-formed.
XmlNode parsePart(Package &package, const QString &name);
// The part a relationship of partName points at ("../drawings/drawing1.xml" from a sheet); Error
// when the target climbs above the package's root.
QString resolveTarget(const QString &partName, const QString &target);
// The relationships part of a part ("xl/worksheets/_rels/sheet1.xml.rels").
QString relsName(const QString &partName);
// The target text that reaches toPart from fromPart.
QString relativeTarget(const QString &fromPart, const QString &toPart);
// The prefix under which root declares namespace uri; declares the wanted prefix when none does.
QString prefixFor(XmlNode &root, const QString &uri, const QString &wanted);
// Inserts child into parent after the last child whose local name is one of before.
XmlNode *insertAfter(XmlNode &parent, XmlNode child, const QStringList &before);
// The first child of parent with the given local name, whatever its prefix.
XmlNode *childByLocalName(XmlNode &parent, const QString &local);
XmlNode element(const QString &name, std::vector<std::pair<QString, QString>> attributes = {},
                std::vector<XmlNode> children = {}, const QString &text = {});


} // namespace Xlsx
