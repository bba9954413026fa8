/*
 * Fills an .xlsx template. Workbook-defined names that point at a single cell are fields, whose
 * [name] placeholders are replaced with values, pictures or detail lines taken from
 * TemplateExport; a name "gridline" marks the rows repeated once per detail line. Filler::run
 * first reads the workbook and shared strings and repeats the gridline, moving the rows, formulas,
 * merges, ranges, drawings and names below it. It then fills each field, and finally writes the
 * changed sheets, their pictures and the workbook back into the package. Failures throw
 * Xlsx::Error, which fill and write turn into false plus a reason.
 */
#include "templateexport.h"

#include "dialogservice.h"
#include "exporttarget.h"
#include "homefolder.h"
#include "xlsxpackage.h"
#include "xlsxpictures.h"
#include "xlsxreferences.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>
#include <map>

using namespace Xlsx;

namespace {

// A worksheet parsed on first use. changed decides whether run writes it back, and pictures
// collects the images that fields produce, which are added at the end.
struct Sheet {
    QString name;
    QString part;
    XmlNode root;
    bool changed = false;
    std::vector<CellPicture> pictures;

    XmlNode *child(const QString &local) { return childByLocalName(root, local); }
    // Throws when the sheet has no sheetData element, since every row operation needs it.
    XmlNode &sheetData()
    {
        XmlNode *data = child(QStringLiteral("sheetData"));
        if (!data)
            throw Error{QStringLiteral("工作表 %1 没有数据区").arg(name)};
        return *data;
    }
};

// The row number comes from the r attribute; a missing attribute reads as 0.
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
    // Shared formulas: the first pass records, for each shared index si, the cell and text of the
    // formula that carries the text. The second pass gives every member of that group, the master
    // included, its own copy shifted by the member's offset from the master. For example, master
    // B2 "A2*2" becomes "A5*2" in B5, while $A$2 would stay.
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
                // The sharing attributes are dropped even when no master was found; that formula
                // then keeps whatever text it had.
                f.removeAttribute(QStringLiteral("t"));
                f.removeAttribute(QStringLiteral("si"));
                f.removeAttribute(QStringLiteral("ref"));
                sheet.changed = true;
            }
}

// The rows inserted below a gridline block: after row `after`, `count` rows.

void setCellPosition(XmlNode &cell, int row)
{
    // Keeps the column and replaces the row, clearing the $ marks, since a cell's own reference is
    // always relative.
    Ref at = cellPosition(cell);
    at.row = row;
    at.absRow = at.absCol = false;
    cell.setAttribute(QStringLiteral("r"), refText(at));
}

// Used for one run over one package. m_names holds pointers into m_workbook's nodes, so those
// pointers stay valid only while the workbook's child lists are not reshaped; run inserts calcPr
// only after their last use.
class Filler {
public:
    Filler(const TemplateExport &data, Package package) : m_data(data), m_package(std::move(package)) {}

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

    const TemplateExport &m_data;
    Package m_package;
    XmlNode m_workbook;
    std::map<QString, QString> m_sheetParts;  // sheet name (lower case) -> part
    std::map<QString, Sheet> m_sheets;        // loaded sheets by lower-case name
    QStringList m_sharedStrings;
    std::vector<Name> m_names;
    // Set when the gridline rewrote any formula; run then asks the workbook to recalculate when it
    // is opened.
    bool m_formulasMoved = false;
    // Stays empty without a gridline, so fillField steps by one row.
    QString m_gridSheet;
    int m_gridTop = 0;  // the gridline's first row as the template has it
    int m_gridHeight = 1;
};

void Filler::readWorkbook()
{
    m_workbook = parsePart(m_package, QStringLiteral("xl/workbook.xml"));
    const XmlNode rels = parsePart(m_package, QStringLiteral("xl/_rels/workbook.xml.rels"));
    std::map<QString, QString> targets;
    // External links are skipped. Every other relationship id maps to the part path it resolves
    // to.
    for (const XmlNode &rel : rels.children)
        if (rel.attribute(QStringLiteral("TargetMode")) != QLatin1String("External"))  // links to other files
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
            // editReferences is used here only to find and count the name's references.
            editReferences(name.text, [&](Area &a) {
                found = a;
                ++areas;
            });
            // Only names made of exactly one reference that names a sheet qualify; built-in _xlnm.
            // names are excluded.
            if (areas == 1 && !found.sheet.isEmpty() && name.attribute(QStringLiteral("name")).left(6) != QLatin1String("_xlnm."))
                m_names.push_back({&name, found});
        }
    }
}

void Filler::readSharedStrings()
{
    // Without a shared-strings part, the list stays empty and cellText yields empty text for
    // shared-string cells.
    if (!m_package.find(QStringLiteral("xl/sharedStrings.xml")))
        return;
    const XmlNode sst = parsePart(m_package, QStringLiteral("xl/sharedStrings.xml"));
    // Concatenates the text runs of a rich-text item in order. An item's position in
    // m_sharedStrings equals its index in the part.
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
    // Cached by lower-case name, so each sheet is parsed and unshared once.
    const QString key = name.toLower();
    auto it = m_sheets.find(key);
    if (it != m_sheets.end())
        return it->second;
    const auto part = m_sheetParts.find(key);
    if (part == m_sheetParts.end())
        throw Error{QStringLiteral("模板中没有工作表 %1").arg(name)};
    Sheet s;
    s.name = name;
    s.part = part->second;
    s.root = parsePart(m_package, s.part);
    // std::map entries never move, so the returned reference stays valid while other sheets are
    // loaded later.
    auto &loaded = m_sheets.emplace(key, std::move(s)).first->second;
    unshareFormulas(loaded);
    return loaded;
}

void Filler::repeatGridline(const Name &gridline)
{
    // A single-cell gridline makes a block one row high.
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
    int lastRow = bottom;
    for (const XmlNode &row : s.sheetData().children)
        lastRow = qMax(lastRow, rowNumber(row));
    // Computed in 64 bits. For example, block rows 5–6, a last used row of 20 and 100 lines need
    // 20 + 99 × 2 = 218 rows.
    if (lastRow + qint64(copies) * height > MaxSheetRow)
        throw Error{QStringLiteral("工作表 %1 容不下 %2 行明细").arg(s.name).arg(m_data.lineCount())};
    // For example, rows 5–6 with 3 lines insert 4 rows after row 6.
    const RowInsertion ins{s.name, bottom, copies * height};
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
    // The block is copied from the rows as they stand before the rows below it are renumbered.
    for (XmlNode &row : s.sheetData().children) {
        const int r = rowNumber(row);
        if (r >= top && r <= bottom)
            block.push_back(row);
    }
    // Rows below the block, and their cells, shift down by the inserted count. This keeps
    // sheetData in row order once the copies go in after the block.
    for (XmlNode &row : s.sheetData().children) {
        const int r = rowNumber(row);
        if (r > bottom) {
            row.setAttribute(QStringLiteral("r"), QString::number(r + ins.count));
            for (XmlNode &cell : row.children)
                setCellPosition(cell, r + ins.count);
        }
    }
    std::vector<XmlNode> copied;
    // Copy j of row r lands at r + j × height; for example, with block 5–6 the second copy is rows
    // 9–10. Relative row references on this sheet move by the same amount, on top of the earlier
    // growth edit, while absolute rows stay.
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
    // The insertion point is after the last row at or above bottom; the rows below already start
    // beyond the inserted gap.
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
            // A merge lying wholly inside the block gets one copy per extra line. The copies are
            // appended only after the loop, so ins.move is not applied to them a second time.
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
        // count is kept equal to the number of merges.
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
                // Breaks from row bottom onward are shifted down by the inserted count, up to
                // MaxSheetRow.
                if (id >= bottom && id <= MaxSheetRow)
                    brk.setAttribute(QStringLiteral("id"), QString::number(id + ins.count));
            }
        }
    }

    // Drawings anchored under the block move with their rows (anchor rows count from 0).
    if (XmlNode *drawing = s.child(QStringLiteral("drawing"))) {
        // The drawing's relationship is found through the attribute ending in ":id", as for the
        // sheets.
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
                            if (row.localName() == QLatin1String("row") && row.text.toInt() >= bottom
                                && row.text.toInt() < MaxSheetRow)
                                row.text = QString::number(row.text.toInt() + ins.count);
            // The drawing part is stored at once, independent of the sheet's changed flag.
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
    // The cached areas are updated as well, so fillField writes at the moved positions.
    for (Name &name : m_names)
        if (ins.applies(name.area.sheet, QString()))
            ins.grow(name.area);
}

QString Filler::cellText(const XmlNode &cell) const
{
    // There are three cases: an inline string collected from its runs, a shared string looked up
    // by the index in v, and any other cell, whose v text is returned as it stands. An index
    // outside the list gives empty text.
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
    // Rows are kept in ascending order. A missing row is inserted in its place, with the element
    // name formed from sheetData's name without its last 9 characters, which keeps the namespace
    // prefix.
    while (r < rows.size() && rowNumber(rows[r]) < row)
        ++r;
    if (r == rows.size() || rowNumber(rows[r]) != row)
        rows.insert(rows.begin() + qsizetype(r), element(s.sheetData().name.left(s.sheetData().name.size() - 9) + QStringLiteral("row"),
                                                        {{QStringLiteral("r"), QString::number(row)}}));
    XmlNode &rowNode = rows[r];
    size_t c = 0;
    while (c < rowNode.children.size() && cellPosition(rowNode.children[c]).col < col)
        ++c;
    // A missing cell is inserted in column order. spans is removed because it may no longer cover
    // the row's cells.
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
    // Plain numbers have an optional minus sign, up to 15 integer digits without leading zeros and
    // up to 10 decimals. Texts such as "007", "1e5", "1,000" or "+3" are therefore stored as text.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d{0,14})(\\.\\d{1,10})?$"));
    const QString prefix = cell.name.left(cell.name.size() - 1);
    // The old content is cleared, whether formula, value or inline text; attributes other than t,
    // such as the style, stay.
    cell.children.clear();
    cell.text.clear();
    if (text.isEmpty()) {
        cell.removeAttribute(QStringLiteral("t"));
    } else if (number.match(text).hasMatch()) {
        cell.removeAttribute(QStringLiteral("t"));
        cell.children.push_back(element(prefix + QStringLiteral("v"), {}, {}, text));
    } else {
        // xml:space="preserve" keeps leading and trailing spaces of the text.
        cell.setAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        cell.children.push_back(element(prefix + QStringLiteral("is"), {},
                                        {element(prefix + QStringLiteral("t"),
                                                 {{QStringLiteral("xml:space"), QStringLiteral("preserve")}}, {}, text)}));
    }
}

void Filler::fillField(const Name &field)
{
    Sheet &s = sheet(field.area.sheet);
    // The template cell is read once, before any line is written. A cell without '[' is left
    // unchanged.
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
    // Each pass writes one line's cell, substituting every placeholder for that line number.
    // Passing stops when no answer reports more lines; for a cell inside the gridline, it stops
    // only when the line count is reached.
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
                // Depth counting keeps nested brackets inside one placeholder: "[a[b]]" asks for
                // "a[b]". An unmatched '[' copies the rest of the text literally.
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
            // A picture replaces the placeholder's text; when several placeholders give pictures,
            // the last one is used.
            if (!answer.picture.isNull())
                picture = answer.picture;
            else
                out += answer.text;
            more = more || answer.more;
            i = close + 1;
        }
        const qint64 row = field.area.first.row + qint64(line - 1) * step;
        if (row > MaxSheetRow)
            throw Error{QStringLiteral("工作表 %1 容不下 %2 行明细").arg(s.name).arg(m_data.lineCount())};
        writeCell(cellAt(s, int(row), field.area.first.col), out);
        if (!picture.isNull())
            s.pictures.push_back({int(row), field.area.first.col, picture});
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
    // The gridline is handled before the fields so that they see the moved positions; only the
    // first name called gridline is used.
    for (const Name &n : m_names)
        if (n.node->attribute(QStringLiteral("name")).compare(QLatin1String("gridline"), Qt::CaseInsensitive) == 0) {
            repeatGridline(n);
            break;
        }
    // Only single-cell names are fields; ranges and the gridline itself are skipped.
    for (const Name &n : m_names)
        if (!n.area.range && n.node->attribute(QStringLiteral("name")).compare(QLatin1String("gridline"), Qt::CaseInsensitive) != 0)
            fillField(n);
    for (auto &[key, s] : m_sheets) {
        if (!s.pictures.empty()) {
            // Pictures are added before the sheet is serialized, because this call edits the
            // sheet's root.
            AddCellPictures(m_package, s.part, s.root, s.pictures);
            s.changed = true;
        }
        if (s.changed)
            m_package.put(s.part, s.root.toDocument());
    }
    if (m_formulasMoved) {
        // Moved and copied formulas are worked out again when the file is opened.
        XmlNode *calc = m_workbook.child(QStringLiteral("calcPr"));
        // calcPr is inserted after the listed elements, which keeps the workbook's element order.
        // Its prefix comes from the workbook element's name with its last 8 characters dropped.
        if (!calc)
            calc = insertAfter(m_workbook, element(m_workbook.name.left(m_workbook.name.size() - 8) + QStringLiteral("calcPr")),
                               {QStringLiteral("fileVersion"), QStringLiteral("fileSharing"), QStringLiteral("workbookPr"),
                                QStringLiteral("workbookProtection"), QStringLiteral("bookViews"), QStringLiteral("sheets"),
                                QStringLiteral("functionGroups"), QStringLiteral("externalReferences"),
                                QStringLiteral("definedNames")});
        calc->setAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
    }
    // The workbook part is always rewritten, since defined names may have changed.
    m_package.put(QStringLiteral("xl/workbook.xml"), m_workbook.toDocument());
    return writePackage(m_package);
}

} // namespace

// Names are stored in lower case, so provide matches them regardless of case.
void TemplateExport::setValue(const QString &name, const QString &text) { m_values[name.toLower()] = text; }

void TemplateExport::setPicture(const QString &name, const QImage &picture) { m_pictures[name.toLower()] = picture; }

void TemplateExport::setLines(const QStringList &columns, const QList<QStringList> &lines)
{
    m_columns.clear();
    // The first occurrence of a repeated column name wins; for example, "Qty" then "qty" maps to
    // index 0.
    for (int i = 0; i < columns.size(); ++i)
        if (!m_columns.contains(columns[i].toLower()))
            m_columns[columns[i].toLower()] = i;
    m_lines = lines;
}

void TemplateExport::setLinePicture(int line, const QString &column, const QImage &picture)
{
    // line is 0-based here, while provide asks with line − 1.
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
        // A line out of range leaves empty text, but the answer is still marked as a line value.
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

bool TemplateExport::fill(const QByteArray &templateBytes, QByteArray &out, QString *error) const
{
    try {
        // Works in memory. Any Error from reading or filling becomes false, with the reason given
        // when error is non-null.
        out = Filler(*this, readPackageData(templateBytes, QStringLiteral("模板"))).run();
        return true;
    } catch (const Error &f) {
        if (error)
            *error = f.reason;
        return false;
    }
}

bool TemplateExport::write(const QString &templatePath, const QString &targetPath, QString *error) const
{
    try {
        const QByteArray data = Filler(*this, readPackage(templatePath)).run();
        // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
        // as it was.
        QSaveFile file(targetPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            throw Error{QStringLiteral("无法写入文件 %1: %2").arg(targetPath, file.errorString())};
        return true;
    } catch (const Error &f) {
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
    const QString target = ChooseExportFile(QStringLiteral("导出"), QStringLiteral("excel file(*.xlsx)|*.xlsx"));
    // An empty choice means the dialog was cancelled: false, with no message.
    if (target.isEmpty())
        return false;
    QString error;
    if (!data.write(templatePath, target, &error)) {
        dialogs.showInfo(QStringLiteral("导出失败:") + error);
        return false;
    }
    // The exported file is opened with the desktop's program only when the answer is Yes.
    if (dialogs.askQuestion(QStringLiteral("导出成功,是否打开文件?"), QStringLiteral("提示"), 4) == DialogService::Yes)
        dialogs.openWithDesktop(target);
    return true;
}
