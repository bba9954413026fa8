#include "templateexport.h"

#include "dialogservice.h"
#include "homefolder.h"
#include "xmltree.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>
#include <map>
#include <quazip.h>
#include <quazipfile.h>

namespace {

const QString RelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString DrawingRelType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing");
const QString ImageRelType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
constexpr qint64 EmuPerPoint = 12700;
constexpr qint64 EmuPerPixel = 9525;

struct Failure {
    QString reason;
};

// ---- cell references ------------------------------------------------------------------------

struct Ref {
    int row = 0;  // 1-based
    int col = 0;  // 1-based
    bool absRow = false;
    bool absCol = false;
};

QString columnName(int col)
{
    QString name;
    for (int n = col; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int columnNumber(QStringView letters)
{
    int n = 0;
    for (QChar c : letters)
        n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    return n;
}

QString refText(const Ref &r)
{
    return (r.absCol ? QStringLiteral("$") : QString()) + columnName(r.col) + (r.absRow ? QStringLiteral("$") : QString())
        + QString::number(r.row);
}

bool parseRef(const QString &text, Ref &out)
{
    static const QRegularExpression re(QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)(\\d+)$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    out.absCol = !m.captured(1).isEmpty();
    out.col = columnNumber(m.capturedView(2));
    out.absRow = !m.captured(3).isEmpty();
    out.row = m.captured(4).toInt();
    return out.row > 0;
}

// A cell or range reference found in a formula or a reference list; sheet is empty when unqualified.
struct Area {
    QString sheet;
    Ref first;
    Ref last;
    bool range = false;
};

using AreaEdit = std::function<void(Area &)>;

// Rewrites every cell reference of a formula (outside its string literals) through edit.
QString editReferences(const QString &formula, const AreaEdit &edit)
{
    static const QRegularExpression re(QStringLiteral(
        "(?<![\\p{L}\\p{N}_.$'!])(?:('(?:[^']|'')+'|[\\p{L}_][\\p{L}\\p{N}_.]*)!)?"
        "(\\$?[A-Za-z]{1,3}\\$?\\d+)(?::(\\$?[A-Za-z]{1,3}\\$?\\d+))?(?![\\p{L}\\p{N}_(])"));
    QString out;
    const QStringList parts = formula.split(QLatin1Char('"'));
    for (int p = 0; p < parts.size(); ++p) {
        if (p > 0)
            out += QLatin1Char('"');
        if (p % 2 == 1) {  // inside a string literal
            out += parts[p];
            continue;
        }
        const QString &part = parts[p];
        int at = 0;
        for (auto it = re.globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            Area area;
            if (!parseRef(m.captured(2), area.first))
                continue;
            area.range = m.capturedLength(3) > 0;
            if (area.range && !parseRef(m.captured(3), area.last))
                continue;
            QString sheet = m.captured(1);
            const QString prefix = sheet.isEmpty() ? QString() : sheet + QLatin1Char('!');
            if (sheet.startsWith(QLatin1Char('\'')))
                sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            area.sheet = sheet;
            edit(area);
            out += QStringView(part).mid(at, m.capturedStart() - at);
            out += prefix + refText(area.first);
            if (area.range)
                out += QLatin1Char(':') + refText(area.last);
            at = int(m.capturedEnd());
        }
        out += QStringView(part).mid(at);
    }
    return out;
}

// ---- the package ---------------------------------------------------------------------------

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

Package readPackage(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw Failure{QStringLiteral("模板文件不存在: %1").arg(path)};
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        throw Failure{QStringLiteral("模板文件不是有效的 xlsx 工作簿: %1").arg(path)};
    Package package;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure{QStringLiteral("无法读取模板中的 %1").arg(zip.getCurrentFileName())};
        package.entries.emplace_back(zip.getCurrentFileName(), file.readAll());
        file.close();
    }
    if (!package.find(QStringLiteral("xl/workbook.xml")))
        throw Failure{QStringLiteral("模板文件不是有效的 xlsx 工作簿: %1").arg(path)};
    return package;
}

QByteArray writePackage(const Package &package)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw Failure{QStringLiteral("无法生成工作簿")};
    for (const auto &[name, data] : package.entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size())
            throw Failure{QStringLiteral("无法生成工作簿")};
        file.close();
    }
    zip.close();
    if (zip.getZipError() != 0)
        throw Failure{QStringLiteral("无法生成工作簿")};
    return buffer.data();
}

XmlNode parsePart(Package &package, const QString &name)
{
    QByteArray *data = package.find(name);
    if (!data)
        throw Failure{QStringLiteral("模板缺少 %1").arg(name)};
    XmlNode root;
    QString error;
    if (!XmlNode::parse(*data, root, &error))
        throw Failure{QStringLiteral("模板中的 %1 无法读取: %2").arg(name, error)};
    return root;
}

// "xl/worksheets/sheet1.xml" + "../drawings/drawing1.xml" -> "xl/drawings/drawing1.xml".
QString resolveTarget(const QString &partName, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList path = partName.split(QLatin1Char('/'));
    path.removeLast();
    for (const QString &piece : target.split(QLatin1Char('/'))) {
        if (piece == QLatin1String(".."))
            path.removeLast();
        else if (piece != QLatin1String("."))
            path << piece;
    }
    return path.join(QLatin1Char('/'));
}

QString relsName(const QString &partName)
{
    const int slash = int(partName.lastIndexOf(QLatin1Char('/')));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

QString relativeTarget(const QString &fromPart, const QString &toPart)
{
    QStringList from = fromPart.split(QLatin1Char('/'));
    from.removeLast();
    QStringList to = toPart.split(QLatin1Char('/'));
    while (!from.isEmpty() && !to.isEmpty() && from.first() == to.first() && to.size() > 1) {
        from.removeFirst();
        to.removeFirst();
    }
    QString out;
    for (int i = 0; i < from.size(); ++i)
        out += QStringLiteral("../");
    return out + to.join(QLatin1Char('/'));
}

// The prefix under which root declares namespace uri; declares prefix wanted when none does.
QString prefixFor(XmlNode &root, const QString &uri, const QString &wanted)
{
    for (const auto &[key, value] : root.attributes)
        if (value == uri && key.startsWith(QLatin1String("xmlns:")))
            return key.mid(6);
    root.setAttribute(QStringLiteral("xmlns:") + wanted, uri);
    return wanted;
}

// Inserts child into parent after the last child whose local name is one of before.
XmlNode *insertAfter(XmlNode &parent, XmlNode child, const QStringList &before)
{
    size_t at = 0;
    for (size_t i = 0; i < parent.children.size(); ++i)
        if (before.contains(parent.children[i].localName()))
            at = i + 1;
    return &*parent.children.insert(parent.children.begin() + qsizetype(at), std::move(child));
}

XmlNode element(const QString &name, std::vector<std::pair<QString, QString>> attributes = {},
                std::vector<XmlNode> children = {}, const QString &text = {})
{
    XmlNode n;
    n.name = name;
    n.attributes = std::move(attributes);
    n.children = std::move(children);
    n.text = text;
    return n;
}

// ---- a worksheet ---------------------------------------------------------------------------

const QStringList BeforeDrawing{
    QStringLiteral("sheetPr"), QStringLiteral("dimension"), QStringLiteral("sheetViews"),
    QStringLiteral("sheetFormatPr"), QStringLiteral("cols"), QStringLiteral("sheetData"),
    QStringLiteral("sheetCalcPr"), QStringLiteral("sheetProtection"), QStringLiteral("protectedRanges"),
    QStringLiteral("scenarios"), QStringLiteral("autoFilter"), QStringLiteral("sortState"),
    QStringLiteral("dataConsolidate"), QStringLiteral("customSheetViews"), QStringLiteral("mergeCells"),
    QStringLiteral("phoneticPr"), QStringLiteral("conditionalFormatting"), QStringLiteral("dataValidations"),
    QStringLiteral("hyperlinks"), QStringLiteral("printOptions"), QStringLiteral("pageMargins"),
    QStringLiteral("pageSetup"), QStringLiteral("headerFooter"), QStringLiteral("rowBreaks"),
    QStringLiteral("colBreaks"), QStringLiteral("customProperties"), QStringLiteral("cellWatches"),
    QStringLiteral("ignoredErrors"), QStringLiteral("smartTags")};

struct Picture {
    int row;
    int col;
    QImage image;
};

struct Sheet {
    QString name;
    QString part;
    XmlNode root;
    bool changed = false;
    std::vector<Picture> pictures;

    XmlNode *child(const QString &local)
    {
        for (XmlNode &c : root.children)
            if (c.localName() == local)
                return &c;
        return nullptr;
    }
    XmlNode &sheetData()
    {
        XmlNode *data = child(QStringLiteral("sheetData"));
        if (!data)
            throw Failure{QStringLiteral("工作表 %1 没有数据区").arg(name)};
        return *data;
    }
};

int rowNumber(const XmlNode &row) { return row.attribute(QStringLiteral("r")).toInt(); }

Ref cellPosition(const XmlNode &cell)
{
    Ref r;
    parseRef(cell.attribute(QStringLiteral("r")), r);
    return r;
}

// Turns every shared formula of a sheet into its own formula, so that rows can be moved and copied.
void unshareFormulas(Sheet &sheet)
{
    struct Master {
        Ref at;
        QString text;
    };
    std::map<QString, Master> masters;
    for (XmlNode &row : sheet.sheetData().children)
        for (XmlNode &cell : row.children)
            for (XmlNode &f : cell.children)
                if (f.localName() == QLatin1String("f") && f.attribute(QStringLiteral("t")) == QLatin1String("shared")
                    && !f.text.isEmpty())
                    masters[f.attribute(QStringLiteral("si"))] = {cellPosition(cell), f.text};
    for (XmlNode &row : sheet.sheetData().children)
        for (XmlNode &cell : row.children)
            for (XmlNode &f : cell.children) {
                if (f.localName() != QLatin1String("f") || f.attribute(QStringLiteral("t")) != QLatin1String("shared"))
                    continue;
                const auto master = masters.find(f.attribute(QStringLiteral("si")));
                if (master != masters.end()) {
                    const Ref at = cellPosition(cell);
                    const int dr = at.row - master->second.at.row, dc = at.col - master->second.at.col;
                    f.text = editReferences(master->second.text, [&](Area &a) {
                        for (Ref *r : {&a.first, &a.last}) {
                            if (!r->absRow)
                                r->row += dr;
                            if (!r->absCol)
                                r->col += dc;
                        }
                    });
                }
                f.removeAttribute(QStringLiteral("t"));
                f.removeAttribute(QStringLiteral("si"));
                f.removeAttribute(QStringLiteral("ref"));
                sheet.changed = true;
            }
}

// The rows inserted below a gridline block: after row `after`, `count` rows.
struct Insertion {
    QString sheet;
    int after = 0;
    int count = 0;

    bool applies(const QString &refSheet, const QString &ownSheet) const
    {
        return (refSheet.isEmpty() ? ownSheet : refSheet).compare(sheet, Qt::CaseInsensitive) == 0;
    }
    // A reference moves with the rows under the block; a range that reaches into the block grows
    // with it, so that a total over the line row covers every line.
    void grow(Area &a) const
    {
        if (!a.range) {
            if (a.first.row > after)
                a.first.row += count;
            return;
        }
        if (a.first.row > after)
            a.first.row += count;
        if (a.last.row >= after)
            a.last.row += count;
    }
    void move(Area &a) const
    {
        if (a.first.row > after)
            a.first.row += count;
        if (a.range && a.last.row > after)
            a.last.row += count;
    }
};

QString editRangeList(const QString &list, const std::function<void(Area &)> &edit)
{
    QStringList out;
    for (const QString &piece : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = piece.split(QLatin1Char(':'));
        Area a;
        if (!parseRef(ends[0], a.first) || (ends.size() == 2 && !parseRef(ends[1], a.last))) {
            out << piece;
            continue;
        }
        a.range = ends.size() == 2;
        edit(a);
        out << refText(a.first) + (a.range ? QLatin1Char(':') + refText(a.last) : QString());
    }
    return out.join(QLatin1Char(' '));
}

void setCellPosition(XmlNode &cell, int row)
{
    Ref at = cellPosition(cell);
    at.row = row;
    at.absRow = at.absCol = false;
    cell.setAttribute(QStringLiteral("r"), refText(at));
}

// ---- the export ----------------------------------------------------------------------------

class Filler {
public:
    Filler(const TemplateExport &data, const QString &templatePath) : m_data(data), m_package(readPackage(templatePath))
    {
    }

    QByteArray run();

private:
    struct Name {
        XmlNode *node;
        Area area;
    };

    void readWorkbook();
    void readSharedStrings();
    Sheet &sheet(const QString &name);
    void repeatGridline(const Name &gridline);
    void fillField(const Name &field);
    QString cellText(const XmlNode &cell) const;
    XmlNode &cellAt(Sheet &sheet, int row, int col);
    void writeCell(XmlNode &cell, const QString &text);
    void placePictures(Sheet &sheet);
    void save(Sheet &sheet);

    const TemplateExport &m_data;
    Package m_package;
    XmlNode m_workbook;
    std::map<QString, QString> m_sheetParts;  // sheet name (lower case) -> part
    std::map<QString, Sheet> m_sheets;        // loaded sheets by lower-case name
    QStringList m_sharedStrings;
    std::vector<Name> m_names;
    bool m_formulasMoved = false;
    QString m_gridSheet;
    int m_gridTop = 0;  // the gridline's first row as the template has it
    int m_gridHeight = 1;
};

void Filler::readWorkbook()
{
    m_workbook = parsePart(m_package, QStringLiteral("xl/workbook.xml"));
    const XmlNode rels = parsePart(m_package, QStringLiteral("xl/_rels/workbook.xml.rels"));
    std::map<QString, QString> targets;
    for (const XmlNode &rel : rels.children)
        targets[rel.attribute(QStringLiteral("Id"))] =
            resolveTarget(QStringLiteral("xl/workbook.xml"), rel.attribute(QStringLiteral("Target")));
    for (XmlNode &part : m_workbook.children) {
        if (part.localName() == QLatin1String("sheets")) {
            for (const XmlNode &s : part.children)
                for (const auto &[key, value] : s.attributes)
                    if (key.endsWith(QLatin1String(":id")))
                        m_sheetParts[s.attribute(QStringLiteral("name")).toLower()] = targets[value];
        }
    }
    for (XmlNode &part : m_workbook.children) {
        if (part.localName() != QLatin1String("definedNames"))
            continue;
        for (XmlNode &name : part.children) {
            Area found;
            int areas = 0;
            editReferences(name.text, [&](Area &a) {
                found = a;
                ++areas;
            });
            if (areas == 1 && !found.sheet.isEmpty() && name.attribute(QStringLiteral("name")).left(6) != QLatin1String("_xlnm."))
                m_names.push_back({&name, found});
        }
    }
}

void Filler::readSharedStrings()
{
    if (!m_package.find(QStringLiteral("xl/sharedStrings.xml")))
        return;
    const XmlNode sst = parsePart(m_package, QStringLiteral("xl/sharedStrings.xml"));
    std::function<void(const XmlNode &, QString &)> collect = [&](const XmlNode &n, QString &out) {
        if (n.localName() == QLatin1String("t"))
            out += n.text;
        else if (n.localName() != QLatin1String("rPh"))  // phonetic runs are not part of the text
            for (const XmlNode &c : n.children)
                collect(c, out);
    };
    for (const XmlNode &si : sst.children) {
        QString text;
        collect(si, text);
        m_sharedStrings << text;
    }
}

Sheet &Filler::sheet(const QString &name)
{
    const QString key = name.toLower();
    auto it = m_sheets.find(key);
    if (it != m_sheets.end())
        return it->second;
    const auto part = m_sheetParts.find(key);
    if (part == m_sheetParts.end())
        throw Failure{QStringLiteral("模板中没有工作表 %1").arg(name)};
    Sheet s;
    s.name = name;
    s.part = part->second;
    s.root = parsePart(m_package, s.part);
    auto &loaded = m_sheets.emplace(key, std::move(s)).first->second;
    unshareFormulas(loaded);
    return loaded;
}

void Filler::repeatGridline(const Name &gridline)
{
    Sheet &s = sheet(gridline.area.sheet);
    const int top = gridline.area.first.row;
    const int bottom = gridline.area.range ? gridline.area.last.row : top;
    const int height = bottom - top + 1;
    m_gridSheet = s.name;
    m_gridTop = top;
    m_gridHeight = height;
    const int copies = qMax(0, m_data.lineCount() - 1);
    if (copies == 0)
        return;
    const Insertion ins{s.name, bottom, copies * height};
    s.changed = true;

    // Formulas of the sheet follow the rows they refer to.
    for (XmlNode &row : s.sheetData().children)
        for (XmlNode &cell : row.children)
            for (XmlNode &f : cell.children)
                if (f.localName() == QLatin1String("f")) {
                    f.text = editReferences(f.text, [&](Area &a) {
                        if (ins.applies(a.sheet, s.name))
                            ins.grow(a);
                    });
                    if (f.hasAttribute(QStringLiteral("ref")))
                        f.setAttribute(QStringLiteral("ref"), editRangeList(f.attribute(QStringLiteral("ref")),
                                                                            [&](Area &a) { ins.move(a); }));
                    m_formulasMoved = true;
                }
    // Their stored results no longer hold: without one, the result is worked out when the file opens.
    for (XmlNode &row : s.sheetData().children)
        for (XmlNode &cell : row.children)
            if (cell.child(cell.name.left(cell.name.size() - 1) + QStringLiteral("f")))
                std::erase_if(cell.children, [](const XmlNode &x) { return x.localName() == QLatin1String("v"); });

    // The rows: those under the block move down, the block is copied below itself.
    std::vector<XmlNode> rows;
    std::vector<XmlNode> block;
    for (XmlNode &row : s.sheetData().children) {
        const int r = rowNumber(row);
        if (r >= top && r <= bottom)
            block.push_back(row);
    }
    for (XmlNode &row : s.sheetData().children) {
        const int r = rowNumber(row);
        if (r > bottom) {
            row.setAttribute(QStringLiteral("r"), QString::number(r + ins.count));
            for (XmlNode &cell : row.children)
                setCellPosition(cell, r + ins.count);
        }
    }
    std::vector<XmlNode> copied;
    for (int j = 1; j <= copies; ++j)
        for (const XmlNode &original : block) {
            XmlNode row = original;
            const int r = rowNumber(original) + j * height;
            row.setAttribute(QStringLiteral("r"), QString::number(r));
            for (XmlNode &cell : row.children) {
                setCellPosition(cell, r);
                for (XmlNode &f : cell.children)
                    if (f.localName() == QLatin1String("f"))
                        f.text = editReferences(f.text, [&](Area &a) {
                            if (!ins.applies(a.sheet, s.name))
                                return;
                            for (Ref *ref : {&a.first, &a.last})
                                if (!ref->absRow)
                                    ref->row += j * height;
                        });
            }
            copied.push_back(std::move(row));
        }
    auto &children = s.sheetData().children;
    size_t at = 0;
    while (at < children.size() && rowNumber(children[at]) <= bottom)
        ++at;
    children.insert(children.begin() + qsizetype(at), copied.begin(), copied.end());

    // Merged cells move with their rows; those inside the block are copied with it.
    if (XmlNode *merges = s.child(QStringLiteral("mergeCells"))) {
        std::vector<XmlNode> added;
        for (XmlNode &merge : merges->children) {
            const QString ref = merge.attribute(QStringLiteral("ref"));
            Area a;
            const QStringList ends = ref.split(QLatin1Char(':'));
            if (ends.size() != 2 || !parseRef(ends[0], a.first) || !parseRef(ends[1], a.last))
                continue;
            if (a.first.row >= top && a.last.row <= bottom) {
                for (int j = 1; j <= copies; ++j) {
                    Area c = a;
                    c.first.row += j * height;
                    c.last.row += j * height;
                    XmlNode m = merge;
                    m.setAttribute(QStringLiteral("ref"), refText(c.first) + QLatin1Char(':') + refText(c.last));
                    added.push_back(std::move(m));
                }
            }
            a.range = true;
            ins.move(a);
            merge.setAttribute(QStringLiteral("ref"), refText(a.first) + QLatin1Char(':') + refText(a.last));
        }
        merges->children.insert(merges->children.end(), added.begin(), added.end());
        merges->setAttribute(QStringLiteral("count"), QString::number(merges->children.size()));
    }

    // Ranges of the sheet's other parts.
    const auto growList = [&](XmlNode &node, const QString &attribute) {
        if (node.hasAttribute(attribute))
            node.setAttribute(attribute, editRangeList(node.attribute(attribute), [&](Area &a) {
                // A format or rule on a cell of the line reaches the copied lines too.
                if (!a.range) {
                    a.last = a.first;
                    a.range = true;
                }
                ins.grow(a);
                a.range = a.first.row != a.last.row || a.first.col != a.last.col;
            }));
    };
    for (XmlNode &part : s.root.children) {
        const QString local = part.localName();
        if (local == QLatin1String("dimension") || local == QLatin1String("autoFilter")) {
            growList(part, QStringLiteral("ref"));
        } else if (local == QLatin1String("conditionalFormatting")) {
            growList(part, QStringLiteral("sqref"));
        } else if (local == QLatin1String("dataValidations")) {
            for (XmlNode &v : part.children)
                growList(v, QStringLiteral("sqref"));
        } else if (local == QLatin1String("hyperlinks")) {
            for (XmlNode &h : part.children)
                if (h.hasAttribute(QStringLiteral("ref")))
                    h.setAttribute(QStringLiteral("ref"), editRangeList(h.attribute(QStringLiteral("ref")),
                                                                        [&](Area &a) { ins.move(a); }));
        } else if (local == QLatin1String("rowBreaks")) {
            for (XmlNode &brk : part.children) {
                const int id = brk.attribute(QStringLiteral("id")).toInt();
                if (id >= bottom)
                    brk.setAttribute(QStringLiteral("id"), QString::number(id + ins.count));
            }
        }
    }

    // Drawings anchored under the block move with their rows (anchor rows count from 0).
    if (XmlNode *drawing = s.child(QStringLiteral("drawing"))) {
        const XmlNode rels = parsePart(m_package, relsName(s.part));
        QString target;
        for (const auto &[key, value] : drawing->attributes)
            if (key.endsWith(QLatin1String(":id")))
                for (const XmlNode &rel : rels.children)
                    if (rel.attribute(QStringLiteral("Id")) == value)
                        target = resolveTarget(s.part, rel.attribute(QStringLiteral("Target")));
        if (!target.isEmpty() && m_package.find(target)) {
            XmlNode wsDr = parsePart(m_package, target);
            for (XmlNode &anchor : wsDr.children)
                for (XmlNode &end : anchor.children)
                    if (end.localName() == QLatin1String("from") || end.localName() == QLatin1String("to"))
                        for (XmlNode &row : end.children)
                            if (row.localName() == QLatin1String("row") && row.text.toInt() >= bottom)
                                row.text = QString::number(row.text.toInt() + ins.count);
            m_package.put(target, wsDr.toDocument());
        }
    }

    // Defined names on this sheet: single cells move, ranges that reach into the block grow.
    for (XmlNode &part : m_workbook.children)
        if (part.localName() == QLatin1String("definedNames"))
            for (XmlNode &name : part.children)
                name.text = editReferences(name.text, [&](Area &a) {
                    if (ins.applies(a.sheet, QString()))
                        ins.grow(a);
                });
    for (Name &name : m_names)
        if (ins.applies(name.area.sheet, QString()))
            ins.grow(name.area);
}

QString Filler::cellText(const XmlNode &cell) const
{
    const QString type = cell.attribute(QStringLiteral("t"));
    if (type == QLatin1String("inlineStr")) {
        QString text;
        std::function<void(const XmlNode &)> collect = [&](const XmlNode &n) {
            if (n.localName() == QLatin1String("t"))
                text += n.text;
            else if (n.localName() != QLatin1String("rPh"))
                for (const XmlNode &c : n.children)
                    collect(c);
        };
        for (const XmlNode &c : cell.children)
            if (c.localName() == QLatin1String("is"))
                collect(c);
        return text;
    }
    for (const XmlNode &c : cell.children)
        if (c.localName() == QLatin1String("v"))
            return type == QLatin1String("s") ? m_sharedStrings.value(c.text.toInt()) : c.text;
    return {};
}

XmlNode &Filler::cellAt(Sheet &s, int row, int col)
{
    auto &rows = s.sheetData().children;
    size_t r = 0;
    while (r < rows.size() && rowNumber(rows[r]) < row)
        ++r;
    if (r == rows.size() || rowNumber(rows[r]) != row)
        rows.insert(rows.begin() + qsizetype(r), element(s.sheetData().name.left(s.sheetData().name.size() - 9) + QStringLiteral("row"),
                                                        {{QStringLiteral("r"), QString::number(row)}}));
    XmlNode &rowNode = rows[r];
    size_t c = 0;
    while (c < rowNode.children.size() && cellPosition(rowNode.children[c]).col < col)
        ++c;
    if (c == rowNode.children.size() || cellPosition(rowNode.children[c]).col != col) {
        const QString prefix = rowNode.name.left(rowNode.name.size() - 3);
        rowNode.children.insert(rowNode.children.begin() + qsizetype(c),
                                element(prefix + QStringLiteral("c"), {{QStringLiteral("r"), columnName(col) + QString::number(row)}}));
        rowNode.removeAttribute(QStringLiteral("spans"));
    }
    return rowNode.children[c];
}

void Filler::writeCell(XmlNode &cell, const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d{0,14})(\\.\\d{1,10})?$"));
    const QString prefix = cell.name.left(cell.name.size() - 1);
    cell.children.clear();
    cell.text.clear();
    if (text.isEmpty()) {
        cell.removeAttribute(QStringLiteral("t"));
    } else if (number.match(text).hasMatch()) {
        cell.removeAttribute(QStringLiteral("t"));
        cell.children.push_back(element(prefix + QStringLiteral("v"), {}, {}, text));
    } else {
        cell.setAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        cell.children.push_back(element(prefix + QStringLiteral("is"), {},
                                        {element(prefix + QStringLiteral("t"),
                                                 {{QStringLiteral("xml:space"), QStringLiteral("preserve")}}, {}, text)}));
    }
}

void Filler::fillField(const Name &field)
{
    Sheet &s = sheet(field.area.sheet);
    const QString templateText = cellText(cellAt(s, field.area.first.row, field.area.first.col));
    if (!templateText.contains(QLatin1Char('[')))
        return;
    // A cell on the gridline's sheet steps by the gridline's height, so that it stays in its line;
    // a cell of the gridline itself is written on every line.
    const bool gridSheet = field.area.sheet.compare(m_gridSheet, Qt::CaseInsensitive) == 0;
    const int step = gridSheet ? m_gridHeight : 1;
    const bool inLine = gridSheet && field.area.first.row >= m_gridTop && field.area.first.row < m_gridTop + m_gridHeight;
    int line = 1;
    bool more = true;
    while (more) {
        more = false;
        QImage picture;
        QString out;
        int i = 0;
        const QString &t = templateText;
        while (i < t.size()) {
            const int open = int(t.indexOf(QLatin1Char('['), i));
            int close = -1;
            if (open >= 0) {
                int depth = 0;
                for (int k = open; k < t.size(); ++k) {
                    if (t[k] == QLatin1Char('['))
                        ++depth;
                    else if (t[k] == QLatin1Char(']') && --depth == 0) {
                        close = k;
                        break;
                    }
                }
            }
            if (open < 0 || close < 0) {
                out += QStringView(t).mid(i);
                break;
            }
            out += QStringView(t).mid(i, open - i);
            const TemplateExport::Answer answer = m_data.provide(t.mid(open + 1, close - open - 1).trimmed(), line, inLine);
            if (!answer.picture.isNull())
                picture = answer.picture;
            else
                out += answer.text;
            more = more || answer.more;
            i = close + 1;
        }
        const int row = field.area.first.row + (line - 1) * step;
        writeCell(cellAt(s, row, field.area.first.col), out);
        if (!picture.isNull())
            s.pictures.push_back({row, field.area.first.col, picture});
        s.changed = true;
        if (inLine)
            more = line < m_data.lineCount();
        ++line;
    }
}

QByteArray Filler::run()
{
    readWorkbook();
    readSharedStrings();
    for (const Name &n : m_names)
        if (n.node->attribute(QStringLiteral("name")).compare(QLatin1String("gridline"), Qt::CaseInsensitive) == 0) {
            repeatGridline(n);
            break;
        }
    for (const Name &n : m_names)
        if (!n.area.range && n.node->attribute(QStringLiteral("name")).compare(QLatin1String("gridline"), Qt::CaseInsensitive) != 0)
            fillField(n);
    for (auto &[key, s] : m_sheets) {
        placePictures(s);
        if (s.changed)
            m_package.put(s.part, s.root.toDocument());
    }
    if (m_formulasMoved) {
        // Moved and copied formulas are worked out again when the file is opened.
        XmlNode *calc = m_workbook.child(QStringLiteral("calcPr"));
        if (!calc)
            calc = insertAfter(m_workbook, element(m_workbook.name.left(m_workbook.name.size() - 8) + QStringLiteral("calcPr")),
                               {QStringLiteral("fileVersion"), QStringLiteral("fileSharing"), QStringLiteral("workbookPr"),
                                QStringLiteral("workbookProtection"), QStringLiteral("bookViews"), QStringLiteral("sheets"),
                                QStringLiteral("functionGroups"), QStringLiteral("externalReferences"),
                                QStringLiteral("definedNames")});
        calc->setAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
    }
    m_package.put(QStringLiteral("xl/workbook.xml"), m_workbook.toDocument());
    return writePackage(m_package);
}

// ---- pictures ------------------------------------------------------------------------------

struct Geometry {
    std::map<int, qint64> columnWidths;  // EMU by 1-based column
    std::map<int, qint64> rowHeights;    // EMU by 1-based row
    qint64 defaultColumn = 0;
    qint64 defaultRow = 0;

    qint64 column(int c) const
    {
        const auto it = columnWidths.find(c);
        return it == columnWidths.end() ? defaultColumn : it->second;
    }
    qint64 row(int r) const
    {
        const auto it = rowHeights.find(r);
        return it == rowHeights.end() ? defaultRow : it->second;
    }
    // Column (1-based) and offset of a distance from the sheet's left edge; rows alike.
    std::pair<int, qint64> columnAt(qint64 x) const
    {
        int c = 1;
        while (x >= column(c) && column(c) > 0 && c < 16384)
            x -= column(c++);
        return {c, x};
    }
    std::pair<int, qint64> rowAt(qint64 y) const
    {
        int r = 1;
        while (y >= row(r) && row(r) > 0 && r < 1048576)
            y -= row(r++);
        return {r, y};
    }
    qint64 left(int c) const
    {
        qint64 x = 0;
        for (int i = 1; i < c; ++i)
            x += column(i);
        return x;
    }
    qint64 top(int r) const
    {
        qint64 y = 0;
        for (int i = 1; i < r; ++i)
            y += row(i);
        return y;
    }
};

// Stored column widths count characters of the default font's digit (7 pixels) with padding.
qint64 columnEmu(double width) { return qint64(((256.0 * width + 18.0) / 256.0) * 7.0) * EmuPerPixel; }

Geometry sheetGeometry(Sheet &s)
{
    Geometry g;
    double defaultWidth = 9.140625;
    double defaultHeight = 15;
    if (const XmlNode *format = s.child(QStringLiteral("sheetFormatPr"))) {
        if (format->hasAttribute(QStringLiteral("defaultColWidth")))
            defaultWidth = format->attribute(QStringLiteral("defaultColWidth")).toDouble();
        else if (format->hasAttribute(QStringLiteral("baseColWidth")))
            defaultWidth = format->attribute(QStringLiteral("baseColWidth")).toDouble() + 5.0 / 7.0;
        if (format->hasAttribute(QStringLiteral("defaultRowHeight")))
            defaultHeight = format->attribute(QStringLiteral("defaultRowHeight")).toDouble();
    }
    g.defaultColumn = columnEmu(defaultWidth);
    g.defaultRow = qint64(defaultHeight * EmuPerPoint);
    if (const XmlNode *cols = s.child(QStringLiteral("cols")))
        for (const XmlNode &c : cols->children) {
            const bool hidden = c.attribute(QStringLiteral("hidden")) == QLatin1String("1")
                || c.attribute(QStringLiteral("hidden")) == QLatin1String("true");
            const int min = c.attribute(QStringLiteral("min")).toInt(), max = qMin(16384, c.attribute(QStringLiteral("max")).toInt());
            for (int i = min; i <= max && i - min < 1024; ++i)
                g.columnWidths[i] = hidden ? 0 : columnEmu(c.attribute(QStringLiteral("width")).toDouble());
        }
    for (const XmlNode &row : s.sheetData().children) {
        const bool hidden = row.attribute(QStringLiteral("hidden")) == QLatin1String("1")
            || row.attribute(QStringLiteral("hidden")) == QLatin1String("true");
        if (hidden)
            g.rowHeights[rowNumber(row)] = 0;
        else if (row.hasAttribute(QStringLiteral("ht")))
            g.rowHeights[rowNumber(row)] = qint64(row.attribute(QStringLiteral("ht")).toDouble() * EmuPerPoint);
    }
    return g;
}

XmlNode anchorEnd(const QString &name, std::pair<int, qint64> col, std::pair<int, qint64> row)
{
    return element(name, {},
                   {element(QStringLiteral("xdr:col"), {}, {}, QString::number(col.first - 1)),
                    element(QStringLiteral("xdr:colOff"), {}, {}, QString::number(col.second)),
                    element(QStringLiteral("xdr:row"), {}, {}, QString::number(row.first - 1)),
                    element(QStringLiteral("xdr:rowOff"), {}, {}, QString::number(row.second))});
}

void Filler::placePictures(Sheet &s)
{
    if (s.pictures.empty())
        return;
    const Geometry g = sheetGeometry(s);
    const QString sheetRels = relsName(s.part);

    // The sheet's drawing part, created when it has none.
    XmlNode rels = m_package.find(sheetRels)
        ? parsePart(m_package, sheetRels)
        : element(QStringLiteral("Relationships"),
                  {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships")}});
    const auto newId = [](const XmlNode &relationships) {
        int max = 0;
        for (const XmlNode &rel : relationships.children)
            max = qMax(max, rel.attribute(QStringLiteral("Id")).mid(3).toInt());
        return QStringLiteral("rId%1").arg(max + 1);
    };
    QString drawingPart;
    if (XmlNode *drawing = s.child(QStringLiteral("drawing"))) {
        for (const auto &[key, value] : drawing->attributes)
            if (key.endsWith(QLatin1String(":id")))
                for (const XmlNode &rel : rels.children)
                    if (rel.attribute(QStringLiteral("Id")) == value)
                        drawingPart = resolveTarget(s.part, rel.attribute(QStringLiteral("Target")));
    }
    if (drawingPart.isEmpty()) {
        for (int n = 1;; ++n) {
            drawingPart = QStringLiteral("xl/drawings/drawing%1.xml").arg(n);
            if (!m_package.find(drawingPart))
                break;
        }
        const QString id = newId(rels);
        rels.children.push_back(element(QStringLiteral("Relationship"),
                                        {{QStringLiteral("Id"), id},
                                         {QStringLiteral("Type"), DrawingRelType},
                                         {QStringLiteral("Target"), relativeTarget(s.part, drawingPart)}}));
        const QString r = prefixFor(s.root, RelationshipsNs, QStringLiteral("r"));
        const QString prefix = s.root.name.left(s.root.name.size() - 9);  // "worksheet"
        insertAfter(s.root, element(prefix + QStringLiteral("drawing"), {{r + QStringLiteral(":id"), id}}), BeforeDrawing);
        m_package.put(drawingPart,
                      element(QStringLiteral("xdr:wsDr"),
                              {{QStringLiteral("xmlns:xdr"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")},
                               {QStringLiteral("xmlns:a"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main")}})
                          .toDocument());
        XmlNode types = parsePart(m_package, QStringLiteral("[Content_Types].xml"));
        types.children.push_back(element(QStringLiteral("Override"),
                                         {{QStringLiteral("PartName"), QLatin1Char('/') + drawingPart},
                                          {QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml")}}));
        m_package.put(QStringLiteral("[Content_Types].xml"), types.toDocument());
    }
    m_package.put(sheetRels, rels.toDocument());
    s.changed = true;

    XmlNode wsDr = parsePart(m_package, drawingPart);
    prefixFor(wsDr, QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"), QStringLiteral("xdr"));
    prefixFor(wsDr, QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"), QStringLiteral("a"));
    prefixFor(wsDr, RelationshipsNs, QStringLiteral("r"));
    // xdr and a must name those namespaces under exactly these prefixes for the anchors written here.
    if (wsDr.attribute(QStringLiteral("xmlns:xdr")) != QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")
        || wsDr.attribute(QStringLiteral("xmlns:a")) != QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/main")
        || wsDr.attribute(QStringLiteral("xmlns:r")) != RelationshipsNs)
        throw Failure{QStringLiteral("模板中的图形部分无法扩展")};
    const QString drawingRelsName = relsName(drawingPart);
    XmlNode drawingRels = m_package.find(drawingRelsName)
        ? parsePart(m_package, drawingRelsName)
        : element(QStringLiteral("Relationships"),
                  {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships")}});
    int shapeId = 1;
    std::function<void(const XmlNode &)> maxId = [&](const XmlNode &n) {
        if (n.localName() == QLatin1String("cNvPr"))
            shapeId = qMax(shapeId, n.attribute(QStringLiteral("id")).toInt());
        for (const XmlNode &c : n.children)
            maxId(c);
    };
    maxId(wsDr);

    XmlNode types = parsePart(m_package, QStringLiteral("[Content_Types].xml"));
    const auto ensureDefault = [&](const QString &extension, const QString &contentType) {
        for (const XmlNode &t : types.children)
            if (t.localName() == QLatin1String("Default")
                && t.attribute(QStringLiteral("Extension")).compare(extension, Qt::CaseInsensitive) == 0)
                return;
        types.children.insert(types.children.begin(),
                              element(QStringLiteral("Default"), {{QStringLiteral("Extension"), extension},
                                                                  {QStringLiteral("ContentType"), contentType}}));
    };

    for (const Picture &p : s.pictures) {
        // The cell, or the merged area it starts.
        int lastRow = p.row, lastCol = p.col;
        if (XmlNode *merges = s.child(QStringLiteral("mergeCells")))
            for (const XmlNode &m : merges->children) {
                const QStringList ends = m.attribute(QStringLiteral("ref")).split(QLatin1Char(':'));
                Ref a, b;
                if (ends.size() == 2 && parseRef(ends[0], a) && parseRef(ends[1], b) && a.row == p.row && a.col == p.col) {
                    lastRow = b.row;
                    lastCol = b.col;
                }
            }
        const qint64 x0 = g.left(p.col), y0 = g.top(p.row);
        const qint64 width = g.left(lastCol + 1) - x0, height = g.top(lastRow + 1) - y0;
        const qint64 room = 2 * EmuPerPoint;
        const double scale = qMax(0.0, qMin(double(width - room) / p.image.width(), double(height - room) / p.image.height()));
        const qint64 cx = qMax<qint64>(1, qint64(p.image.width() * scale)), cy = qMax<qint64>(1, qint64(p.image.height() * scale));
        const qint64 x = x0 + (width - cx) / 2, y = y0 + (height - cy) / 2;

        const bool png = p.image.hasAlphaChannel();
        const QString extension = png ? QStringLiteral("png") : QStringLiteral("jpeg");
        QString media;
        for (int n = 1;; ++n) {
            media = QStringLiteral("xl/media/image%1.%2").arg(n).arg(extension);
            if (!m_package.find(media))
                break;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!p.image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 90))
            throw Failure{QStringLiteral("图片无法保存")};
        m_package.put(media, bytes);
        ensureDefault(extension, png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
        const QString id = newId(drawingRels);
        drawingRels.children.push_back(element(QStringLiteral("Relationship"),
                                               {{QStringLiteral("Id"), id},
                                                {QStringLiteral("Type"), ImageRelType},
                                                {QStringLiteral("Target"), relativeTarget(drawingPart, media)}}));
        ++shapeId;
        XmlNode pic = element(
            QStringLiteral("xdr:pic"), {},
            {element(QStringLiteral("xdr:nvPicPr"), {},
                     {element(QStringLiteral("xdr:cNvPr"), {{QStringLiteral("id"), QString::number(shapeId)},
                                                            {QStringLiteral("name"), QStringLiteral("图片 %1").arg(shapeId)}}),
                      element(QStringLiteral("xdr:cNvPicPr"), {},
                              {element(QStringLiteral("a:picLocks"), {{QStringLiteral("noChangeAspect"), QStringLiteral("1")}})})}),
             element(QStringLiteral("xdr:blipFill"), {},
                     {element(QStringLiteral("a:blip"), {{QStringLiteral("r:embed"), id}}),
                      element(QStringLiteral("a:stretch"), {}, {element(QStringLiteral("a:fillRect"))})}),
             element(QStringLiteral("xdr:spPr"), {},
                     {element(QStringLiteral("a:xfrm"), {},
                              {element(QStringLiteral("a:off"), {{QStringLiteral("x"), QString::number(x)}, {QStringLiteral("y"), QString::number(y)}}),
                               element(QStringLiteral("a:ext"), {{QStringLiteral("cx"), QString::number(cx)}, {QStringLiteral("cy"), QString::number(cy)}})}),
                      element(QStringLiteral("a:prstGeom"), {{QStringLiteral("prst"), QStringLiteral("rect")}},
                              {element(QStringLiteral("a:avLst"))})})});
        wsDr.children.push_back(element(QStringLiteral("xdr:twoCellAnchor"), {{QStringLiteral("editAs"), QStringLiteral("oneCell")}},
                                        {anchorEnd(QStringLiteral("xdr:from"), g.columnAt(x), g.rowAt(y)),
                                         anchorEnd(QStringLiteral("xdr:to"), g.columnAt(x + cx), g.rowAt(y + cy)),
                                         std::move(pic), element(QStringLiteral("xdr:clientData"))}));
    }
    m_package.put(drawingPart, wsDr.toDocument());
    m_package.put(drawingRelsName, drawingRels.toDocument());
    m_package.put(QStringLiteral("[Content_Types].xml"), types.toDocument());
}

} // namespace

void TemplateExport::setValue(const QString &name, const QString &text) { m_values[name.toLower()] = text; }

void TemplateExport::setPicture(const QString &name, const QImage &picture) { m_pictures[name.toLower()] = picture; }

void TemplateExport::setLines(const QStringList &columns, const QList<QStringList> &lines)
{
    m_columns.clear();
    for (int i = 0; i < columns.size(); ++i)
        if (!m_columns.contains(columns[i].toLower()))
            m_columns[columns[i].toLower()] = i;
    m_lines = lines;
}

void TemplateExport::setLinePicture(int line, const QString &column, const QImage &picture)
{
    m_linePictures[{line, m_columns.value(column.toLower(), -1)}] = picture;
}

TemplateExport::Answer TemplateExport::provide(const QString &name, int line, bool lineFirst) const
{
    Answer answer;
    const QString key = name.toLower();
    const auto column = m_columns.constFind(key);
    const auto lineValue = [&] {
        answer.isLineValue = true;
        answer.more = line < m_lines.size();
        if (line >= 1 && line <= m_lines.size()) {
            answer.text = m_lines[line - 1].value(*column);
            answer.picture = m_linePictures.value({line - 1, *column});
        }
        return answer;
    };
    if (lineFirst && column != m_columns.cend())
        return lineValue();
    if (const auto it = m_pictures.constFind(key); it != m_pictures.cend() && !it->isNull()) {
        answer.picture = *it;
        return answer;
    }
    if (const auto it = m_values.constFind(key); it != m_values.cend()) {
        answer.text = *it;
        return answer;
    }
    if (column != m_columns.cend())
        return lineValue();
    return answer;
}

bool TemplateExport::write(const QString &templatePath, const QString &targetPath, QString *error) const
{
    try {
        const QByteArray data = Filler(*this, templatePath).run();
        QSaveFile file(targetPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            throw Failure{QStringLiteral("无法写入文件 %1: %2").arg(targetPath, file.errorString())};
        return true;
    } catch (const Failure &f) {
        if (error)
            *error = f.reason;
        return false;
    }
}

QString TemplateExport::templatePath(const QString &billName)
{
    return HomePath(QStringLiteral("dot/") + billName + QStringLiteral(".xlsx"));
}

bool ExportByTemplate(const TemplateExport &data, const QString &templatePath)
{
    DialogService &dialogs = DialogService::instance();
    QString target = dialogs.saveFileName(QStringLiteral("导出"), QStringLiteral("excel file(*.xlsx)"));
    if (target.isEmpty())
        return false;
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".xlsx");
    QString error;
    if (!data.write(templatePath, target, &error)) {
        dialogs.showInfo(QStringLiteral("导出失败:") + error);
        return false;
    }
    if (dialogs.askQuestion(QStringLiteral("导出成功,是否打开文件?"), QStringLiteral("提示"), 4) == DialogService::Yes)
        dialogs.openWithDesktop(target);
    return true;
}
