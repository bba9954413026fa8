/*
 * Saves a grid's column layout as indented JSON and applies such text back. Write records each
 * column's properties and width, and Parse checks the text strictly into StoredColumn entries.
 * Apply then reorders, shows or hides and resizes the grid's columns to match. Of the properties
 * written, only the field name, title, visibility and width are read back. The grid is touched
 * only after Parse succeeds, so damaged text leaves it unchanged.
 */
#include "cdbgridlayoutwriter.h"

#include "cdbmultigrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <vector>

namespace {

// Written into every layout and required to match exactly on read, so text of any other version is
// refused.
constexpr int kFormatVersion = 1;
const QString kClassName = QStringLiteral("TCDBGrid");

struct StoredColumn {
    QString fieldName;
    QString title;
    bool visible = true;
    int width = 0;
};

bool Fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Reads the written text; false with the reason when any part is missing or of the wrong kind.
bool Parse(const QString &text, std::vector<StoredColumn> &out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Fail(error, parseError.errorString());
    if (!doc.isObject())
        return Fail(error, QStringLiteral("not a grid layout"));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("class")).toString() != kClassName)
        return Fail(error, QStringLiteral("not a grid layout"));
    // toInt(-1) makes a missing or non-integral version read as -1, which never equals the format
    // version.
    if (root.value(QStringLiteral("version")).toInt(-1) != kFormatVersion)
        return Fail(error, QStringLiteral("unknown layout version"));
    const QJsonValue columns = root.value(QStringLiteral("Columns"));
    const QJsonValue widths = root.value(QStringLiteral("ColWidths"));
    if (!columns.isArray() || !widths.isArray())
        return Fail(error, QStringLiteral("Columns or ColWidths missing"));
    const QJsonArray columnList = columns.toArray();
    const QJsonArray widthList = widths.toArray();
    // Each column pairs with the width at the same index, so the two arrays must have equal
    // length.
    if (columnList.size() != widthList.size())
        return Fail(error, QStringLiteral("Columns and ColWidths differ in count"));
    out.clear();
    for (qsizetype i = 0; i < columnList.size(); ++i) {
        if (!columnList[i].isObject() || !widthList[i].isDouble())
            return Fail(error, QStringLiteral("column %1 is damaged").arg(i));
        const QJsonObject c = columnList[i].toObject();
        const QJsonValue field = c.value(QStringLiteral("FieldName"));
        const QJsonValue title = c.value(QStringLiteral("DispText"));
        const QJsonValue visible = c.value(QStringLiteral("Visible"));
        // toInt(-1) turns a fractional width into -1, so, together with the check below, only
        // whole non-negative widths pass.
        const int width = widthList[i].toInt(-1);
        if (!field.isString() || !title.isString() || !visible.isBool() || width < 0)
            return Fail(error, QStringLiteral("column %1 is damaged").arg(i));
        out.push_back({field.toString(), title.toString(), visible.toBool(), width});
    }
    return true;
}

} // namespace

QString TCDBGridLayoutWriter::Write(const TCDBCustomGrid &grid)
{
    QJsonArray columns;
    QJsonArray widths;
    for (int c = 0; c < grid.ColCount(); ++c) {
        const TCDBColumn &column = grid.Columns(c);
        columns.append(QJsonObject{
            {QStringLiteral("FieldName"), column.FieldName},
            {QStringLiteral("DispText"), column.DispText()},
            {QStringLiteral("Alignment"), int(column.Alignment)},
            {QStringLiteral("VAlignment"), int(column.VAlignment)},
            {QStringLiteral("DataType"), int(column.DataType())},
            {QStringLiteral("Visible"), column.Visible},
            {QStringLiteral("ReadOnly"), column.ReadOnly},
            {QStringLiteral("Total"), column.Total},
            {QStringLiteral("Script"), column.Script},
            {QStringLiteral("Tag"), column.Tag},
            {QStringLiteral("Decimal"), column.Decimal},
        });
        widths.append(grid.ColWidths(c));
    }
    const QJsonObject root{
        {QStringLiteral("class"), kClassName},
        {QStringLiteral("version"), kFormatVersion},
        {QStringLiteral("Columns"), columns},
        {QStringLiteral("ColWidths"), widths},
    };
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

bool TCDBGridLayoutWriter::Apply(TCDBCustomGrid &grid, const QString &text, QString *error)
{
    std::vector<StoredColumn> stored;
    if (!Parse(text, stored, error))
        return false;
    int place = 0;
    for (const StoredColumn &s : stored) {
        int found = -1;
        // The search starts at place, past the columns already placed, so each grid column is
        // matched at most once and earlier placements stay put. A match needs both the field name
        // and the title to agree.
        for (int c = place; c < grid.ColCount() && found < 0; ++c)
            if (grid.Columns(c).FieldName == s.fieldName && grid.Columns(c).DispText() == s.title)
                found = c;
        // A stored column the grid lacks is skipped without advancing place. For example, with
        // stored B then A over grid A,B,C, B is found at 1 and moved to 0, then A is searched for
        // from index 1 on.
        if (found < 0)
            continue;
        if (found != place)
            grid.MoveColumn(found, place);
        grid.Columns(place).Visible = s.visible;
        grid.SetColWidths(place, s.width);
        ++place;
    }
    // The layout change is signalled once, after every column has been placed, rather than after
    // each move.
    grid.columnLayoutChanged();
    grid.UpdateFirstColSize();
    return true;
}
