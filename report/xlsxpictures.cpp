/*
 * Places pictures in the cells of a worksheet held in a Package, and creates the sheet's drawing
 * part and its relationship when it has none. sheetGeometry turns the sheet's default and explicit
 * column widths and row heights into EMU, so a cell or merged area can be found by its distance
 * from the sheet's top-left corner. Each picture is then scaled to fit that area with a margin,
 * centred, saved as PNG or JPEG under a fresh media name, and referenced from the drawing through
 * a new relationship and a twoCellAnchor. The drawing, its relationships and the content types
 * part are parsed once, changed in memory and put back at the end.
 */
#include "xlsxpictures.h"

#include "xlsxreferences.h"

#include <QBuffer>
#include <functional>
#include <map>

namespace Xlsx {

namespace {

const QString DrawingRelType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing");
const QString ImageRelType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
// DrawingML counts 914400 EMU per inch, which makes 12700 per point and 9525 per pixel at 96
// pixels per inch.
constexpr qint64 EmuPerPoint = 12700;
constexpr qint64 EmuPerPixel = 9525;

// Where a sheet's drawing element goes: after every one of these that the sheet has.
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

// Column widths and row heights as distances. A column or row missing from the maps takes the
// sheet default, and a hidden one is stored as 0.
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
        // Subtracts whole columns until x falls inside one; for example, with 609600 EMU columns,
        // x = 700000 gives column 2 at offset 90400. The walk also stops at a zero-width column
        // and at column 16384, leaving the rest in the offset.
        while (x >= column(c) && column(c) > 0 && c < 16384)
            x -= column(c++);
        return {c, x};
    }
    std::pair<int, qint64> rowAt(qint64 y) const
    {
        int r = 1;
        // The same walk for rows, stopping at a zero-height row or at row 1048576.
        while (y >= row(r) && row(r) > 0 && r < 1048576)
            y -= row(r++);
        return {r, y};
    }
    qint64 left(int c) const
    {
        // Sums the widths of columns 1 to c − 1, so left(1) is 0. Each call walks from column 1,
        // so its cost grows with c.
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

// A width or height read from the template, within what a spreadsheet allows (0 for no number).
double Bounded(double value, double most) { return value > 0 ? qMin(value, most) : 0.0; }

// Stored column widths count characters of the default font's digit (7 pixels) with padding.
qint64 columnEmu(double width) { return qint64(((256.0 * Bounded(width, 255) + 18.0) / 256.0) * 7.0) * EmuPerPixel; }
// Heights are points, capped at 409; for example, 15 pt gives 190500 EMU. A zero or negative
// height gives 0.
qint64 rowEmu(double height) { return qint64(Bounded(height, 409) * EmuPerPoint); }

Geometry sheetGeometry(XmlNode &sheet)
{
    Geometry g;
    // Used when sheetFormatPr gives no size. Through columnEmu, 9.140625 becomes (256 × 9.140625 +
    // 18) / 256 × 7 ≈ 64.48, cut to 64 pixels, which is 609600 EMU.
    double defaultWidth = 9.140625;
    double defaultHeight = 15;
    if (const XmlNode *format = childByLocalName(sheet, QStringLiteral("sheetFormatPr"))) {
        if (format->hasAttribute(QStringLiteral("defaultColWidth")))
            defaultWidth = format->attribute(QStringLiteral("defaultColWidth")).toDouble();
        else if (format->hasAttribute(QStringLiteral("baseColWidth")))
            defaultWidth = format->attribute(QStringLiteral("baseColWidth")).toDouble() + 5.0 / 7.0;
        if (format->hasAttribute(QStringLiteral("defaultRowHeight")))
            defaultHeight = format->attribute(QStringLiteral("defaultRowHeight")).toDouble();
    }
    g.defaultColumn = columnEmu(defaultWidth);
    g.defaultRow = rowEmu(defaultHeight);
    XmlNode *data = childByLocalName(sheet, QStringLiteral("sheetData"));
    // A sheet without sheetData returns only the defaults; its cols entries are not read either.
    if (!data)
        return g;
    XmlNode &sheetData = *data;
    if (const XmlNode *cols = childByLocalName(sheet, QStringLiteral("cols")))
        for (const XmlNode &c : cols->children) {
            const bool hidden = c.attribute(QStringLiteral("hidden")) == QLatin1String("1")
                || c.attribute(QStringLiteral("hidden")) == QLatin1String("true");
            // max is capped at 16384, and each cols entry fills at most 1024 columns, which bounds
            // the loop for an entry that spans a huge range.
            const int min = c.attribute(QStringLiteral("min")).toInt(), max = qMin(16384, c.attribute(QStringLiteral("max")).toInt());
            for (int i = min; i <= max && i - min < 1024; ++i)
                g.columnWidths[i] = hidden ? 0 : columnEmu(c.attribute(QStringLiteral("width")).toDouble());
        }
    // A row with neither hidden nor ht keeps the default height. Heights are keyed by the row's r
    // attribute.
    for (const XmlNode &row : sheetData.children) {
        const bool hidden = row.attribute(QStringLiteral("hidden")) == QLatin1String("1")
            || row.attribute(QStringLiteral("hidden")) == QLatin1String("true");
        if (hidden)
            g.rowHeights[row.attribute(QStringLiteral("r")).toInt()] = 0;
        else if (row.hasAttribute(QStringLiteral("ht")))
            g.rowHeights[row.attribute(QStringLiteral("r")).toInt()] = rowEmu(row.attribute(QStringLiteral("ht")).toDouble());
    }
    return g;
}

XmlNode anchorEnd(const QString &name, std::pair<int, qint64> col, std::pair<int, qint64> row)
{
    // Anchor indexes count from 0, while Geometry counts from 1, hence the − 1.
    return element(name, {},
                   {element(QStringLiteral("xdr:col"), {}, {}, QString::number(col.first - 1)),
                    element(QStringLiteral("xdr:colOff"), {}, {}, QString::number(col.second)),
                    element(QStringLiteral("xdr:row"), {}, {}, QString::number(row.first - 1)),
                    element(QStringLiteral("xdr:rowOff"), {}, {}, QString::number(row.second))});
}

} // namespace

void AddCellPictures(Package &package, const QString &sheetPart, XmlNode &sheet, const std::vector<CellPicture> &pictures)
{
    // Without pictures the package is left untouched.
    if (pictures.empty())
        return;
    const Geometry g = sheetGeometry(sheet);
    const QString sheetRels = relsName(sheetPart);

    // The sheet's drawing part, created when it has none.
    XmlNode rels = package.find(sheetRels)
        ? parsePart(package, sheetRels)
        : element(QStringLiteral("Relationships"),
                  {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships")}});
    // The next id after the highest number that follows the first three characters of any Id; for
    // example, "rId7" gives "rId8". Ids that do not parse count as 0, so an empty list gives
    // "rId1".
    const auto newId = [](const XmlNode &relationships) {
        int max = 0;
        for (const XmlNode &rel : relationships.children)
            max = qMax(max, rel.attribute(QStringLiteral("Id")).mid(3).toInt());
        return QStringLiteral("rId%1").arg(max + 1);
    };
    QString drawingPart;
    // The sheet's existing drawing element is resolved by matching any of its attributes that ends
    // in ":id" against the sheet's relationships.
    if (XmlNode *drawing = childByLocalName(sheet, QStringLiteral("drawing"))) {
        for (const auto &[key, value] : drawing->attributes)
            if (key.endsWith(QLatin1String(":id")))
                for (const XmlNode &rel : rels.children)
                    if (rel.attribute(QStringLiteral("Id")) == value)
                        drawingPart = resolveTarget(sheetPart, rel.attribute(QStringLiteral("Target")));
    }
    if (drawingPart.isEmpty()) {
        // Takes the first drawingN.xml name not already in the package, counting from 1.
        for (int n = 1;; ++n) {
            drawingPart = QStringLiteral("xl/drawings/drawing%1.xml").arg(n);
            if (!package.find(drawingPart))
                break;
        }
        const QString id = newId(rels);
        rels.children.push_back(element(QStringLiteral("Relationship"),
                                        {{QStringLiteral("Id"), id},
                                         {QStringLiteral("Type"), DrawingRelType},
                                         {QStringLiteral("Target"), relativeTarget(sheetPart, drawingPart)}}));
        const QString r = prefixFor(sheet, RelationshipsNs, QStringLiteral("r"));
        // Cutting "worksheet" off the element name keeps the sheet's own prefix, colon included;
        // for example, "x:worksheet" gives "x:", and an unprefixed name gives an empty prefix.
        const QString prefix = sheet.name.left(sheet.name.size() - 9);  // "worksheet"
        // The element goes after the last of the listed elements that the sheet has, which keeps
        // the order the sheet schema expects.
        insertAfter(sheet, element(prefix + QStringLiteral("drawing"), {{r + QStringLiteral(":id"), id}}), BeforeDrawing);
        package.put(drawingPart,
                      element(QStringLiteral("xdr:wsDr"),
                              {{QStringLiteral("xmlns:xdr"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")},
                               {QStringLiteral("xmlns:a"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main")}})
                          .toDocument());
        // A new drawing part needs its own Override entry in the content types part, or the
        // package would not declare its type.
        XmlNode types = parsePart(package, QStringLiteral("[Content_Types].xml"));
        types.children.push_back(element(QStringLiteral("Override"),
                                         {{QStringLiteral("PartName"), QLatin1Char('/') + drawingPart},
                                          {QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml")}}));
        package.put(QStringLiteral("[Content_Types].xml"), types.toDocument());
    }
    package.put(sheetRels, rels.toDocument());

    XmlNode wsDr = parsePart(package, drawingPart);
    // prefixFor keeps any prefix already bound. The check below then insists on exactly xdr, a and
    // r, because the element names written further down use those prefixes.
    prefixFor(wsDr, QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"), QStringLiteral("xdr"));
    prefixFor(wsDr, QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"), QStringLiteral("a"));
    prefixFor(wsDr, RelationshipsNs, QStringLiteral("r"));
    // xdr and a must name those namespaces under exactly these prefixes for the anchors written here.
    if (wsDr.attribute(QStringLiteral("xmlns:xdr")) != QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")
        || wsDr.attribute(QStringLiteral("xmlns:a")) != QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/main")
        || wsDr.attribute(QStringLiteral("xmlns:r")) != RelationshipsNs)
        throw Error{QStringLiteral("模板中的图形部分无法扩展")};
    const QString drawingRelsName = relsName(drawingPart);
    XmlNode drawingRels = package.find(drawingRelsName)
        ? parsePart(package, drawingRelsName)
        : element(QStringLiteral("Relationships"),
                  {{QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships")}});
    // New shapes are numbered above the highest cNvPr id found anywhere in the drawing, so each
    // new picture gets an id not yet used there.
    int shapeId = 1;
    std::function<void(const XmlNode &)> maxId = [&](const XmlNode &n) {
        if (n.localName() == QLatin1String("cNvPr"))
            shapeId = qMax(shapeId, n.attribute(QStringLiteral("id")).toInt());
        for (const XmlNode &c : n.children)
            maxId(c);
    };
    maxId(wsDr);

    XmlNode types = parsePart(package, QStringLiteral("[Content_Types].xml"));
    // Adds a Default content type for the extension at the front of the list, only when none
    // exists for it, compared without case.
    const auto ensureDefault = [&](const QString &extension, const QString &contentType) {
        for (const XmlNode &t : types.children)
            if (t.localName() == QLatin1String("Default")
                && t.attribute(QStringLiteral("Extension")).compare(extension, Qt::CaseInsensitive) == 0)
                return;
        types.children.insert(types.children.begin(),
                              element(QStringLiteral("Default"), {{QStringLiteral("Extension"), extension},
                                                                  {QStringLiteral("ContentType"), contentType}}));
    };

    for (const CellPicture &p : pictures) {
        // The cell, or the merged area it starts.
        int lastRow = p.row, lastCol = p.col;
        if (XmlNode *merges = childByLocalName(sheet, QStringLiteral("mergeCells")))
            for (const XmlNode &m : merges->children) {
                const QStringList ends = m.attribute(QStringLiteral("ref")).split(QLatin1Char(':'));
                Ref a, b;
                if (ends.size() == 2 && parseRef(ends[0], a) && parseRef(ends[1], b) && a.row == p.row && a.col == p.col) {
                    lastRow = b.row;
                    lastCol = b.col;
                }
            }
        const qint64 x0 = g.left(p.col), y0 = g.top(p.row);
        // The area spans columns p.col to lastCol and rows p.row to lastRow, measured as the
        // distance to the start of the next column or row.
        const qint64 width = g.left(lastCol + 1) - x0, height = g.top(lastRow + 1) - y0;
        const qint64 room = 2 * EmuPerPoint;
        // EMU per image pixel that fits both directions with 2 points of margin, keeping the
        // aspect ratio; for example, a 609600 × 190500 area and a 100 × 50 image give min(5842,
        // 3302) = 3302, so the picture is 330200 × 165100. The scale is never negative and each
        // size is at least 1.
        const double scale = qMax(0.0, qMin(double(width - room) / p.image.width(), double(height - room) / p.image.height()));
        const qint64 cx = qMax<qint64>(1, qint64(p.image.width() * scale)), cy = qMax<qint64>(1, qint64(p.image.height() * scale));
        // Centred in the area; in the example, x is x0 + (609600 − 330200) / 2 = x0 + 139700.
        const qint64 x = x0 + (width - cx) / 2, y = y0 + (height - cy) / 2;

        // An image with an alpha channel is stored as PNG so its transparency survives; any other
        // is stored as JPEG at quality 90.
        const bool png = p.image.hasAlphaChannel();
        const QString extension = png ? QStringLiteral("png") : QStringLiteral("jpeg");
        QString media;
        // Takes the first imageN name with this extension not yet in the package.
        for (int n = 1;; ++n) {
            media = QStringLiteral("xl/media/image%1.%2").arg(n).arg(extension);
            if (!package.find(media))
                break;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!p.image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 90))
            throw Error{QStringLiteral("图片无法保存")};
        package.put(media, bytes);
        ensureDefault(extension, png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
        const QString id = newId(drawingRels);
        drawingRels.children.push_back(element(QStringLiteral("Relationship"),
                                               {{QStringLiteral("Id"), id},
                                                {QStringLiteral("Type"), ImageRelType},
                                                {QStringLiteral("Target"), relativeTarget(drawingPart, media)}}));
        // Each picture takes the next shape id after the highest one seen so far.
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
        // The anchor's from and to cells come from the picture's absolute start and end through
        // columnAt and rowAt, while a:xfrm repeats the same place in absolute EMU.
        wsDr.children.push_back(element(QStringLiteral("xdr:twoCellAnchor"), {{QStringLiteral("editAs"), QStringLiteral("oneCell")}},
                                        {anchorEnd(QStringLiteral("xdr:from"), g.columnAt(x), g.rowAt(y)),
                                         anchorEnd(QStringLiteral("xdr:to"), g.columnAt(x + cx), g.rowAt(y + cy)),
                                         std::move(pic), element(QStringLiteral("xdr:clientData"))}));
    }
    package.put(drawingPart, wsDr.toDocument());
    package.put(drawingRelsName, drawingRels.toDocument());
    package.put(QStringLiteral("[Content_Types].xml"), types.toDocument());
}

} // namespace Xlsx
