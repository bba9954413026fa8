#include "reportpreparer.h"

#include "reportenvironment.h"
#include "textmeasure.h"
#include "userdataset.h"

namespace {

constexpr double Epsilon = 0.001;

PreparedItem::Kind itemKind(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Text: return PreparedItem::Text;
    case ReportObject::Picture: return PreparedItem::Image;
    case ReportObject::Line: return PreparedItem::Line;
    case ReportObject::Rectangle: return PreparedItem::Rectangle;
    }
    return PreparedItem::Text;
}

bool isColumnMarker(const QString &text)
{
    return text == QLatin1String("[header]") || text == QLatin1String("[cell]");
}

} // namespace

struct ReportPreparer::Segment {
    QVector<const ReportBand *> headers;
    QVector<const ReportBand *> groupHeaders;
    const ReportBand *data = nullptr;  // null: the bands are printed once, as they stand
    QVector<const ReportBand *> groupFooters;
    QVector<const ReportBand *> footers;
};

ReportPreparer::ReportPreparer(const ReportTemplate &design, const QVector<UserDataset *> &datasets, ReportEnvironment *environment)
    : m_design(design), m_datasets(datasets), m_environment(environment), m_expander(environment)
{
    m_columnBand = design.columnBand();
    m_pageHeader = design.findBand(ReportBand::PageHeader);
    m_pageFooter = design.findBand(ReportBand::PageFooter);
}

ReportPreparer::~ReportPreparer() = default;

UserDataset *ReportPreparer::dataset(const QString &name) const
{
    for (UserDataset *d : m_datasets)
        if (d && d->name() == name)
            return d;
    for (UserDataset *d : m_datasets)
        if (d && d->name().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

QVector<ReportPreparer::Segment> ReportPreparer::segments() const
{
    QVector<Segment> out;
    Segment pending;
    bool open = false;  // the last segment has its data band and still takes footers
    for (const ReportBand &band : m_design.bands) {
        switch (band.kind) {
        case ReportBand::Header:
        case ReportBand::GroupHeader:
            open = false;
            (band.kind == ReportBand::Header ? pending.headers : pending.groupHeaders) << &band;
            break;
        case ReportBand::MasterData:
        case ReportBand::DetailData:
            pending.data = &band;
            out << pending;
            pending = Segment();
            open = true;
            break;
        case ReportBand::GroupFooter:
        case ReportBand::Footer: {
            if (!open) {
                out << Segment();
                open = true;
            }
            Segment &last = out.last();
            (band.kind == ReportBand::Footer ? last.footers : last.groupFooters) << &band;
            break;
        }
        default:
            break;
        }
    }
    if (!pending.headers.isEmpty() || !pending.groupHeaders.isEmpty())
        out << pending;
    return out;
}

bool ReportPreparer::isCrossObject(const ReportObject &object) const
{
    if (!m_columnBand || m_columnBand->width <= 0)
        return false;
    const double x = object.rect.x();
    return x >= m_columnBand->left - Epsilon && x < m_columnBand->left + m_columnBand->width - Epsilon;
}

void ReportPreparer::place(RenderedBand &out, ReportObject object, double dx, QVector<int> &stretched)
{
    if (m_environment)
        m_environment->beforePrint(object);
    PreparedItem item;
    item.kind = itemKind(object.kind);
    item.rect = object.rect.translated(m_design.page.leftMargin + dx, 0);
    item.style = object.style;
    item.keepAspect = object.keepAspect;
    if (object.kind == ReportObject::Text) {
        item.text = m_expander.expand(object.text);
        if (object.stretch) {
            const double needed = TextMeasure::textHeight(item.text, item.style, item.rect.width());
            out.height = qMax(out.height, object.rect.y() + needed);
            stretched << int(out.items.size());
        }
    } else if (object.kind == ReportObject::Picture) {
        if (object.picture.isNull() && !object.style.frame)
            return;
        item.image = object.picture;
    }
    out.items << item;
}

ReportPreparer::RenderedBand ReportPreparer::render(const ReportBand &band)
{
    RenderedBand out;
    out.height = band.height;
    QVector<int> stretched;
    QVector<const ReportObject *> cross;
    const bool crossed = band.kind != ReportBand::ReportTitle && band.kind != ReportBand::PageHeader
        && band.kind != ReportBand::ReportSummary && band.kind != ReportBand::PageFooter;
    for (const ReportObject &object : band.objects) {
        if (crossed && isCrossObject(object))
            cross << &object;
        else
            place(out, object, 0, stretched);
    }
    UserDataset *columns = m_columnBand ? dataset(m_columnBand->dataset) : nullptr;
    if (!cross.isEmpty() && columns) {
        const int count = columns->count();
        QVector<double> widths(count, m_columnBand->width);
        double total = 0;
        for (int c = 0; c < count; ++c) {
            if (columns->columnWidth) {
                const double w = columns->columnWidth(c);
                if (w > 0)
                    widths[c] = w;
            }
            total += widths[c];
        }
        const double available = m_design.page.printableWidth() - m_columnBand->left;
        const double scale = total > available && total > 0 ? available / total : 1.0;
        double x = 0;
        for (int c = 0; c < count; ++c) {
            columns->moveTo(c);
            if (m_environment)
                m_environment->bandStarted(*m_columnBand, columns);
            const double width = widths[c] * scale;
            const bool numeric = columns->numericColumn && columns->numericColumn(c);
            for (const ReportObject *source : cross) {
                ReportObject object = *source;
                if (isColumnMarker(object.text))
                    object.rect.setWidth(width);
                if (object.text.section(QLatin1Char('\n'), 0, 0).trimmed() == QLatin1String("[cell]"))
                    object.style.alignment = (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                place(out, object, x, stretched);
            }
            x += width;
        }
        columns->moveTo(count);
    }
    for (int i : stretched)
        out.items[i].rect.setHeight(out.height - out.items[i].rect.y());
    return out;
}

void ReportPreparer::emitBand(const RenderedBand &rendered)
{
    PreparedPage &page = m_result.pages.last();
    for (PreparedItem item : rendered.items) {
        item.rect.translate(0, m_y);
        page.items << item;
    }
    m_y += rendered.height;
}

void ReportPreparer::printBand(const ReportBand &band)
{
    RenderedBand rendered = render(band);
    if (m_y + rendered.height > m_bottom + Epsilon && m_y > m_bodyTop + Epsilon) {
        newPage();
        rendered = render(band);
    }
    emitBand(rendered);
}

void ReportPreparer::finishPage()
{
    if (m_result.pages.isEmpty() || !m_pageFooter)
        return;
    m_y = m_design.page.pageSize().height() - m_design.page.bottomMargin - m_pageFooter->height;
    emitBand(render(*m_pageFooter));
}

void ReportPreparer::newPage()
{
    const bool first = m_result.pages.isEmpty();
    finishPage();
    PreparedPage page;
    page.size = m_design.page.pageSize();
    m_result.pages << page;
    m_expander.setPage(int(m_result.pages.size()));
    m_y = m_design.page.topMargin;
    m_bodyTop = m_y;
    if (first)
        if (const ReportBand *title = m_design.findBand(ReportBand::ReportTitle))
            emitBand(render(*title));
    if (m_pageHeader)
        emitBand(render(*m_pageHeader));
    for (const ReportBand *header : m_repeatedHeaders)
        emitBand(render(*header));
    m_bodyTop = m_y;
}

void ReportPreparer::runSegment(const Segment &segment)
{
    if (!segment.data) {
        for (const ReportBand *b : segment.headers + segment.groupHeaders + segment.groupFooters + segment.footers)
            printBand(*b);
        return;
    }
    UserDataset once(QString(), 1);
    UserDataset *rows = segment.data->dataset.isEmpty() ? &once : dataset(segment.data->dataset);
    UserDataset none(QString(), 0);
    if (!rows)
        rows = &none;
    rows->first();
    for (const ReportBand *header : segment.headers)
        printBand(*header);
    m_repeatedHeaders = segment.headers;

    const QVector<const ReportBand *> &groups = segment.groupHeaders;
    QStringList values(groups.size());
    auto groupValue = [&](int g) { return m_expander.expand(groups[g]->condition); };
    auto moveTo = [&](int r) {
        rows->moveTo(r);
        m_expander.setLine(r + 1);
        if (m_environment)
            m_environment->bandStarted(*segment.data, rows);
    };
    const int count = rows->count();
    for (int r = 0; r < count; ++r) {
        moveTo(r);
        int changed = -1;
        for (int g = 0; g < groups.size() && changed < 0; ++g)
            if (r == 0 || groupValue(g) != values[g])
                changed = g;
        if (changed >= 0)
            for (int g = changed; g < groups.size(); ++g) {
                values[g] = groupValue(g);
                printBand(*groups[g]);
            }
        printBand(*segment.data);
        int closing = -1;
        if (r == count - 1) {
            closing = 0;
        } else if (!groups.isEmpty()) {
            moveTo(r + 1);
            for (int g = 0; g < groups.size() && closing < 0; ++g)
                if (groupValue(g) != values[g])
                    closing = g;
            moveTo(r);
        }
        if (closing >= 0)
            for (int g = int(groups.size()) - 1; g >= closing; --g) {
                const int footer = int(groups.size()) - 1 - g;
                if (footer < segment.groupFooters.size())
                    printBand(*segment.groupFooters[footer]);
            }
    }
    rows->moveTo(count);
    m_repeatedHeaders.clear();
    for (const ReportBand *footer : segment.footers)
        printBand(*footer);
}

PreparedReport ReportPreparer::prepare()
{
    m_result.clear();
    m_repeatedHeaders.clear();
    const ReportPageSetup &page = m_design.page;
    m_bottom = page.pageSize().height() - page.bottomMargin - (m_pageFooter ? m_pageFooter->height : 0);
    newPage();
    for (const Segment &segment : segments())
        runSegment(segment);
    if (const ReportBand *summary = m_design.findBand(ReportBand::ReportSummary))
        printBand(*summary);
    finishPage();

    const QString total = QString::number(m_result.pageCount());
    for (PreparedPage &p : m_result.pages)
        for (PreparedItem &item : p.items)
            item.text.replace(ExpressionExpander::TotalPagesMarker, total);
    return m_result;
}
