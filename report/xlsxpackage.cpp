/*
 * Loads and saves .xlsx packages with QuaZip, holding the bytes of each part in a Package in zip
 * order, and provides the path and XML helpers that the sheet editors use. Reading expands each
 * entry through ReadAtMost against one budget shared by all parts, and it rejects a zip that has
 * no xl/workbook.xml. Writing creates a fresh zip in memory or on disk and reports a failure of
 * any entry or of the close. The other functions parse a part into an XmlNode tree, convert
 * relationship targets between relative and package-rooted paths, and add elements or namespace
 * declarations to parsed trees.
 */
#include "xlsxpackage.h"

#include <QBuffer>
#include <QFileInfo>
#include <quazip.h>
#include <quazipfile.h>

namespace Xlsx {

namespace {

Package readZip(QuaZip &zip, const QString &path, qint64 limit)
{
    if (!zip.open(QuaZip::mdUnzip))
        throw Error{QStringLiteral("模板文件不是有效的 xlsx 工作簿: %1").arg(path)};
    Package package;
    // What the parts expand to is the zip's word: the whole package is held to a limit.
    qint64 room = limit;
    // Entries are read in zip order. One that will not open, or that expands past the remaining
    // room, stops the whole read with Error, so a partial Package is never returned.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        const QString name = zip.getCurrentFileName();
        if (!file.open(QIODevice::ReadOnly))
            throw Error{QStringLiteral("无法读取模板中的 %1").arg(name)};
        QByteArray data;
        if (!ReadAtMost(file, room, data))
            throw Error{QStringLiteral("模板中的 %1 无法读取或展开后过大(整个模板最多 %2 MB)")
                            .arg(name)
                            .arg(limit / (1024 * 1024))};
        file.close();
        // The room shrinks by the size of each part, so later parts get only what earlier ones
        // left.
        room -= data.size();
        package.entries.emplace_back(name, std::move(data));
    }
    if (!package.find(QStringLiteral("xl/workbook.xml")))
        throw Error{QStringLiteral("模板文件不是有效的 xlsx 工作簿: %1").arg(path)};
    return package;
}

} // namespace

Package readPackage(const QString &path, qint64 limit)
{
    if (!QFileInfo::exists(path))
        throw Error{QStringLiteral("模板文件不存在: %1").arg(path)};
    QuaZip zip(path);
    return readZip(zip, path, limit);
}

Package readPackageData(const QByteArray &bytes, const QString &name, qint64 limit)
{
    // QBuffer needs a modifiable array, and bytes is const.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    return readZip(zip, name, limit);
}

namespace {

// Adds every part to an open zip, in order; false when one cannot be written whole.
bool writeEntries(QuaZip &zip, const Package &package)
{
    for (const auto &[name, data] : package.entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return false;
        const bool written = file.write(data) == data.size();
        // The entry is closed before its zip error is read, so a failure while finishing the entry
        // is caught as well as a short write.
        file.close();
        if (!written || file.getZipError() != 0)
            return false;
    }
    return true;
}

} // namespace

QByteArray writePackage(const Package &package)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw Error{QStringLiteral("无法生成工作簿")};
    const bool ok = writeEntries(zip, package);
    // The zip is closed even after a failed entry, and only then is its error checked. The buffer
    // is read after the close so the bytes hold the finished zip.
    zip.close();
    if (!ok || zip.getZipError() != 0)
        throw Error{QStringLiteral("无法生成工作簿")};
    return buffer.data();
}

bool savePackage(const Package &package, const QString &path, QString *error)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) {
        if (error)
            *error = QStringLiteral("无法创建文件 %1").arg(path);
        return false;
    }
    const bool ok = writeEntries(zip, package);
    zip.close();
    if (!ok || zip.getZipError() != 0) {
        if (error)
            *error = QStringLiteral("写入文件 %1 失败").arg(path);
        return false;
    }
    return true;
}

XmlNode parsePart(Package &package, const QString &name)
{
    QByteArray *data = package.find(name);
    if (!data)
        throw Error{QStringLiteral("模板缺少 %1").arg(name)};
    XmlNode root;
    QString error;
    if (!XmlNode::parse(*data, root, &error))
        throw Error{QStringLiteral("模板中的 %1 无法读取: %2").arg(name, error)};
    return root;
}

QString resolveTarget(const QString &partName, const QString &target)
{
    // A leading slash makes the target relative to the package root, which is stored without the
    // slash.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    // A relative target starts from the folder of partName; for example,
    // "../drawings/drawing1.xml" from "xl/worksheets/sheet1.xml" drops "sheet1.xml", pops
    // "worksheets" and gives "xl/drawings/drawing1.xml". A "." piece is skipped.
    QStringList path = partName.split(QLatin1Char('/'));
    path.removeLast();
    for (const QString &piece : target.split(QLatin1Char('/'))) {
        if (piece == QLatin1String("..")) {
            if (path.isEmpty())
                throw Error{QStringLiteral("模板中的引用 %1 指向工作簿之外").arg(target)};
            path.removeLast();
        } else if (piece != QLatin1String(".")) {
            path << piece;
        }
    }
    return path.join(QLatin1Char('/'));
}

QString relsName(const QString &partName)
{
    const int slash = int(partName.lastIndexOf(QLatin1Char('/')));
    // For example, "xl/worksheets/sheet1.xml" gives "xl/worksheets/_rels/sheet1.xml.rels". A name
    // with no slash gives "_rels/name.rels", because slash is then −1.
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

QString relativeTarget(const QString &fromPart, const QString &toPart)
{
    QStringList from = fromPart.split(QLatin1Char('/'));
    from.removeLast();
    QStringList to = toPart.split(QLatin1Char('/'));
    // Common leading folders are dropped, but the last piece of toPart is always kept. Each folder
    // of fromPart that is left becomes "../"; for example, from "xl/drawings/drawing1.xml" to
    // "xl/media/image1.png", "xl" is dropped, giving "../media/image1.png".
    while (!from.isEmpty() && !to.isEmpty() && from.first() == to.first() && to.size() > 1) {
        from.removeFirst();
        to.removeFirst();
    }
    QString out;
    for (int i = 0; i < from.size(); ++i)
        out += QStringLiteral("../");
    return out + to.join(QLatin1Char('/'));
}

QString prefixFor(XmlNode &root, const QString &uri, const QString &wanted)
{
    // Returns the first declared prefix bound to uri. Root is changed only when no declaration
    // matches.
    for (const auto &[key, value] : root.attributes)
        if (value == uri && key.startsWith(QLatin1String("xmlns:")))
            return key.mid(6);
    root.setAttribute(QStringLiteral("xmlns:") + wanted, uri);
    return wanted;
}

XmlNode *insertAfter(XmlNode &parent, XmlNode child, const QStringList &before)
{
    // With no matching child, the new child goes first; otherwise it goes just after the last
    // match, wherever that is.
    size_t at = 0;
    for (size_t i = 0; i < parent.children.size(); ++i)
        if (before.contains(parent.children[i].localName()))
            at = i + 1;
    return &*parent.children.insert(parent.children.begin() + qsizetype(at), std::move(child));
}

XmlNode *childByLocalName(XmlNode &parent, const QString &local)
{
    for (XmlNode &c : parent.children)
        if (c.localName() == local)
            return &c;
    return nullptr;
}

XmlNode element(const QString &name, std::vector<std::pair<QString, QString>> attributes,
                std::vector<XmlNode> children, const QString &text)
{
    XmlNode n;
    n.name = name;
    n.attributes = std::move(attributes);
    n.children = std::move(children);
    n.text = text;
    return n;
}

} // namespace Xlsx
