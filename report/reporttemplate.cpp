/*
 * Maps band kinds to the names stored in files and to the designer's captions, all from one table.
 * Both lookup directions scan that same table, so a name written by kindName reads back to the
 * same kind. The file also compares objects and finds the first band of a kind in a template.
 */
#include "reporttemplate.h"

#include <array>

namespace {

struct KindInfo {
    ReportBand::Kind kind;
    const char *name;
    const char *caption;
};

// The table is built once, on the first call, as a function-local static.
const std::array<KindInfo, 11> &kindTable()
{
    static const std::array<KindInfo, 11> table{{
        {ReportBand::ReportTitle, "ReportTitle", "报表标题"},
        {ReportBand::PageHeader, "PageHeader", "页眉"},
        {ReportBand::Header, "Header", "栏头"},
        {ReportBand::GroupHeader, "GroupHeader", "分组头"},
        {ReportBand::MasterData, "MasterData", "主数据"},
        {ReportBand::DetailData, "DetailData", "明细数据"},
        {ReportBand::GroupFooter, "GroupFooter", "分组尾"},
        {ReportBand::Footer, "Footer", "栏尾"},
        {ReportBand::ReportSummary, "ReportSummary", "报表合计"},
        {ReportBand::PageFooter, "PageFooter", "页脚"},
        {ReportBand::ColumnData, "ColumnData", "列数据"},
    }};
    return table;
}

} // namespace

bool ReportObject::operator==(const ReportObject &o) const
{
    // Pictures are compared after conversion to ARGB32, so equal pixels stored in different image
    // formats count as equal.
    return kind == o.kind && name == o.name && rect == o.rect && text == o.text && style == o.style
        && stretch == o.stretch && keepAspect == o.keepAspect
        && picture.convertToFormat(QImage::Format_ARGB32) == o.picture.convertToFormat(QImage::Format_ARGB32);
}

QString ReportBand::kindName(Kind kind)
{
    for (const auto &k : kindTable())
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    // A kind that is not in the table gets an empty name.
    return {};
}

// Matching is exact and case-sensitive. On failure, kind is left untouched and false is returned.
bool ReportBand::kindFromName(const QString &name, Kind &kind)
{
    for (const auto &k : kindTable())
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    return false;
}

QString ReportBand::kindCaption(Kind kind)
{
    for (const auto &k : kindTable())
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

// Returns the first band of that kind in design order. The pointer refers into bands and stays
// valid only while that vector is not modified.
const ReportBand *ReportTemplate::findBand(ReportBand::Kind kind) const
{
    for (const ReportBand &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}
