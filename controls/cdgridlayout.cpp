/*
 * Saves and loads a grid layout as a versioned JSON object holding one entry per column plus the
 * grid-wide settings. Writing creates the folder and goes through QSaveFile, so a failed write
 * keeps the previous file. Reading returns no value at all on a parse error, a wrong version, a
 * missing or out-of-range column field, a bad row height or an unreadable colour. A caller
 * therefore gets either a fully checked layout or nothing.
 */
#include "cdgridlayout.h"

#include "homefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Files carrying any other version number are rejected by ParseGridLayout.
constexpr int kFormatVersion = 1;
// Upper bound on the number of columns a file may hold.
constexpr int kMaxColumns = 1000;

// Fails when the key is missing, is not a string or names no valid colour; out is overwritten
// before the validity check.
bool ReadColor(const QJsonObject &o, const char *key, QColor &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return false;
    out = QColor::fromString(v.toString());
    return out.isValid();
}

}  // namespace

QString GridLayoutFolder()
{
    return HomePath(QStringLiteral("TEMP"));
}

bool WriteGridLayout(const QString &path, const TCDGridLayout &layout)
{
    QJsonArray columns;
    for (const TCDGridLayout::Column &c : layout.columns) {
        columns.append(QJsonObject{
            {QStringLiteral("title"), c.title},
            {QStringLiteral("width"), c.width},
            {QStringLiteral("alignment"), int(c.info.Alignment)},
            {QStringLiteral("dataType"), int(c.info.DataType)},
            {QStringLiteral("readOnly"), c.info.ReadOnly},
            {QStringLiteral("total"), c.info.Total},
            {QStringLiteral("group"), c.info.Group},
        });
    }
    const QJsonObject root{
        {QStringLiteral("version"), kFormatVersion},
        {QStringLiteral("columns"), columns},
        {QStringLiteral("ValidText"), layout.validText},
        {QStringLiteral("SumText"), layout.sumText},
        {QStringLiteral("Total"), layout.total},
        {QStringLiteral("CanSort"), layout.canSort},
        {QStringLiteral("MultiTitle"), layout.multiTitle},
        {QStringLiteral("MultiSelect"), layout.multiSelect},
        {QStringLiteral("WDraw"), layout.wDraw},
        {QStringLiteral("RowSelect"), layout.rowSelect},
        {QStringLiteral("DefaultRowHeight"), layout.defaultRowHeight},
        {QStringLiteral("JiColor"), layout.jiColor.name()},
        {QStringLiteral("OuColor"), layout.ouColor.name()},
        {QStringLiteral("TopColor"), layout.topColor.name()},
        {QStringLiteral("Font"), layout.font},
        {QStringLiteral("TopFont"), layout.topFont},
    };
    // The folder may not exist yet; mkpath creates it along with any missing parents.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // If this write fails, commit then fails too and the earlier file stays as it was.
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

std::optional<TCDGridLayout> ReadGridLayout(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives no layout, the same as a damaged one.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseGridLayout(file.readAll());
}

std::optional<TCDGridLayout> ParseGridLayout(const QByteArray &text)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    // A missing or non-numeric version reads as 0 and is rejected as well.
    if (root.value(QLatin1String("version")).toInt() != kFormatVersion)
        return std::nullopt;
    const QJsonValue columnsValue = root.value(QLatin1String("columns"));
    if (!columnsValue.isArray())
        return std::nullopt;
    const QJsonArray columns = columnsValue.toArray();
    // An empty column list is rejected, as is one longer than kMaxColumns.
    if (columns.isEmpty() || columns.size() > kMaxColumns)
        return std::nullopt;

    TCDGridLayout layout;
    for (const QJsonValue &v : columns) {
        if (!v.isObject())
            return std::nullopt;
        const QJsonObject o = v.toObject();
        TCDGridLayout::Column c;
        // Missing or non-integer fields read as -1, which the width and group checks reject;
        // readOnly and total default to false.
        const int alignment = o.value(QLatin1String("alignment")).toInt(-1);
        const int dataType = o.value(QLatin1String("dataType")).toInt(-1);
        const int width = o.value(QLatin1String("width")).toInt(-1);
        const int group = o.value(QLatin1String("group")).toInt(-1);
        // One bad column rejects the whole file; e.g. width 10001 or group -2 gives no layout.
        if (!o.value(QLatin1String("title")).isString() || alignment < taLeftJustify || alignment > taCenter
            || dataType < cdString || dataType > cdSequence || width < 0 || width > 10000 || group < 0)
            return std::nullopt;
        c.title = o.value(QLatin1String("title")).toString();
        c.width = width;
        c.info.Alignment = TCDAlignment(alignment);
        c.info.DataType = TCDColumnDataType(dataType);
        c.info.ReadOnly = o.value(QLatin1String("readOnly")).toBool();
        c.info.Total = o.value(QLatin1String("total")).toBool();
        c.info.Group = group;
        layout.columns.push_back(c);
    }
    // Grid-wide strings and flags are not checked; missing ones read empty or false, except WDraw,
    // which defaults to true.
    layout.validText = root.value(QLatin1String("ValidText")).toString();
    layout.sumText = root.value(QLatin1String("SumText")).toString();
    layout.total = root.value(QLatin1String("Total")).toBool();
    layout.canSort = root.value(QLatin1String("CanSort")).toBool();
    layout.multiTitle = root.value(QLatin1String("MultiTitle")).toBool();
    layout.multiSelect = root.value(QLatin1String("MultiSelect")).toBool();
    layout.wDraw = root.value(QLatin1String("WDraw")).toBool(true);
    layout.rowSelect = root.value(QLatin1String("RowSelect")).toBool();
    // A missing height reads 20; a height outside 4 to 500, e.g. 2, rejects the file.
    layout.defaultRowHeight = root.value(QLatin1String("DefaultRowHeight")).toInt(20);
    if (layout.defaultRowHeight < 4 || layout.defaultRowHeight > 500)
        return std::nullopt;
    // All three colours must be present and valid.
    if (!ReadColor(root, "JiColor", layout.jiColor) || !ReadColor(root, "OuColor", layout.ouColor)
        || !ReadColor(root, "TopColor", layout.topColor))
        return std::nullopt;
    layout.font = root.value(QLatin1String("Font")).toString();
    layout.topFont = root.value(QLatin1String("TopFont")).toString();
    return layout;
}
