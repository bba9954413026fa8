/*
 * Turns a report template and its datasets into prepared pages. prepare first calls planColumns,
 * which runs through every record once to size the columns of the column band. Those columns may
 * turn the page landscape, shrink uniformly, or be split into slices printed across several pages.
 * prepare then starts the first page and runs each segment (a data band with its headers and
 * footers) once per slice. Every band goes through printBand: render expands texts and lays out
 * the repeated column objects, then emitBand stacks the result at m_y. newPage closes the old page
 * with its footer and opens a new one with its title, page header and repeated headers. The total
 * page count is filled into texts last.
 */
#include "reportpreparer.h"

#include "columntitle.h"
#include "reportenvironment.h"
#include "textmeasure.h"
#include "userdataset.h"

#include <utility>

namespace {

// This tolerance, in millimetres, keeps rounding from turning an exact fit into an overflow, a
// page break or a missed column.
constexpr double Epsilon = 0.001;

// Any kind not listed falls back to Text.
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

// Only an object whose whole text is exactly the marker counts as a marker.
bool isColumnMarker(const QString &text)
{
    return text == QLatin1String("[header]") || text == QLatin1String("[cell]");
}

bool isHeaderMarker(const QString &text) { return text == QLatin1String("[header]"); }

// The width a marker view needs to print its text whole: on one line, or for a wrapping view on
// as many lines as its height holds. A little room is added for the printer, which sets the type
// at another resolution than the one measured here.
double neededWidth(const ReportObject &object, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const double pad = 2 * TextMeasure::Padding;
    // This is the single-line width, with 3% and 0.3 mm added for the printer. For a text measured
    // at 20 mm it gives 20.9 mm plus twice the padding.
    const double oneLine = TextMeasure::lineWidth(text, object.style) * 1.03 + pad + 0.3;
    if (!object.style.wordWrap)
        return oneLine;
    const double height = object.rect.height() + Epsilon;
    // If even the one-line width needs more height than the view has, narrowing would only add
    // lines, so the single-line width is kept.
    if (TextMeasure::textHeight(text, object.style, oneLine) > height)
        return oneLine;
    // A bisection for the narrowest width whose wrapped height still fits. high always fits, and
    // the search stops after 12 halvings or once the two bounds are within 0.1 mm of each other.
    double low = pad, high = oneLine;
    for (int i = 0; i < 12 && high - low > 0.1; ++i) {
        const double middle = (low + high) / 2;
        (TextMeasure::textHeight(text, object.style, middle) <= height ? high : low) = middle;
    }
    // The 0.5 mm slack keeps the break points from shifting at print resolution, but the result
    // never exceeds the one-line width.
    return qMin(oneLine, high + 0.5);
}

} // namespace

// A [header] view of a column, held back until the whole row of headers is known (titles of
// two levels join neighbouring columns).
struct ReportPreparer::PendingHeader {
    ReportObject object;
    // This is the column's offset within the current slice, in scaled millimetres, as render
    // accumulates it.
    double dx = 0;
    QString text;
    // This is the index of the [header] object among the band's cross objects. Headers with the
    // same index form one row.
    int source = 0;
};

// A segment is a data band together with the headers and group headers before it and the group
// footers and footers after it.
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

// An exact name match wins over a case-insensitive one. Null entries are skipped, and nullptr is
// returned when no dataset has the name.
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

// Splits the template's bands into segments in their template order. Headers accumulate until a
// data band closes a segment, and footers join the last closed segment. For example, Header,
// MasterData, Footer gives one segment. Title, page and summary bands are ignored here.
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
            // A footer with no open data segment, for instance right after a header, opens an
            // empty segment of its own. Pending headers carry on to the next segment.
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
    // Headers left after the last data band form a final segment without data, and that segment is
    // printed once.
    if (!pending.headers.isEmpty() || !pending.groupHeaders.isEmpty())
        out << pending;
    return out;
}

// An object crosses when its left edge lies inside [left, left + width) of the column band.
// Nothing crosses when there is no column band or its width is not positive.
bool ReportPreparer::isCrossObject(const ReportObject &object) const
{
    if (!m_columnBand || m_columnBand->width <= 0)
        return false;
    const double x = object.rect.x();
    return x >= m_columnBand->left - Epsilon && x < m_columnBand->left + m_columnBand->width - Epsilon;
}

// The column band's objects repeat only in body bands. Title, page header, summary, page footer
// and the column band itself stay as designed.
bool ReportPreparer::isCrossedBand(const ReportBand &band) const
{
    return band.kind != ReportBand::ReportTitle && band.kind != ReportBand::PageHeader
        && band.kind != ReportBand::ReportSummary && band.kind != ReportBand::PageFooter && !band.isColumn();
}

// Returns nullptr when there is no column band, when its width is not positive, or when its
// dataset is not found.
UserDataset *ReportPreparer::columnSource() const
{
    return m_columnBand && m_columnBand->width > 0 ? dataset(m_columnBand->dataset) : nullptr;
}

// For each column record, expands this band's cross marker objects and widens needed[c] to the
// widest text. The first [header] object found becomes headerView, and each column keeps the first
// header text expanded for it.
void ReportPreparer::measureBand(const ReportBand &band, QVector<double> &needed, QVector<QString> &titles,
                                 const ReportObject *&headerView)
{
    QVector<const ReportObject *> markers;
    for (const ReportObject &object : band.objects)
        if (object.kind == ReportObject::Text && isColumnMarker(object.text) && isCrossObject(object))
            markers << &object;
    UserDataset *columns = columnSource();
    if (markers.isEmpty() || !columns)
        return;
    for (int c = 0; c < columns->count(); ++c) {
        // bandStarted lets the environment supply values for the current column before the marker
        // is expanded.
        columns->moveTo(c);
        if (m_environment)
            m_environment->bandStarted(*m_columnBand, columns);
        for (const ReportObject *marker : markers) {
            const QString text = m_expander.expand(marker->text);
            const bool header = isHeaderMarker(marker->text);
            if (header) {
                if (!headerView)
                    headerView = marker;
                // For titles with two levels, only the lower part is measured per column. The
                // shared upper part is sized later across its whole group.
                if (titles[c].isNull())
                    titles[c] = text;
            }
            needed[c] = qMax(needed[c], neededWidth(*marker, header && columns->twoLevelTitles ? ColumnTitle::lower(text) : text));
        }
    }
    // This leaves the column source past its last record, which is also where render leaves it.
    columns->moveTo(columns->count());
}

// Resets every plan value first, so that repeated prepare calls start from the template's own page
// setup.
void ReportPreparer::planColumns()
{
    m_page = m_design.page;
    m_widthGrowth = 0;
    m_columnScale = 1.0;
    m_columnWidths.clear();
    m_unitStart.clear();
    // With no column source there is one empty slice, so prepare still runs each segment exactly
    // once.
    m_slices = {QVector<int>()};
    UserDataset *columns = columnSource();
    if (!columns)
        return;
    const int count = columns->count();
    QVector<int> all(count);
    for (int c = 0; c < count; ++c)
        all[c] = c;
    m_slices = {all};
    // Each column starts at the column band's width. A positive per-column width from the dataset
    // replaces it, and widths below the design width are ignored.
    m_columnWidths.fill(m_columnBand->width, count);
    for (int c = 0; c < count && columns->columnWidth; ++c)
        if (const double w = columns->columnWidth(c); w > 0)
            m_columnWidths[c] = w;

    // What the columns print: every line of every band the column band crosses.
    QVector<double> needed(count, 0.0);
    QVector<QString> titles(count);
    const ReportObject *headerView = nullptr;
    for (const Segment &segment : segments()) {
        // Measuring walks the records the same way runSegment prints them, so expressions see the
        // same current row and the same line number.
        UserDataset *rows = segment.data && !segment.data->dataset.isEmpty() ? dataset(segment.data->dataset) : nullptr;
        if (rows)
            rows->first();
        m_expander.setLine(0);
        for (const ReportBand *band : segment.headers)
            measureBand(*band, needed, titles, headerView);
        // A data band without a dataset name prints one line, a named but missing dataset prints
        // none, and a segment with no data band prints none.
        const int lines = segment.data ? (rows ? rows->count() : segment.data->dataset.isEmpty() ? 1 : 0) : 0;
        for (int r = 0; r < lines; ++r) {
            if (rows) {
                rows->moveTo(r);
                m_expander.setLine(r + 1);
                if (m_environment)
                    m_environment->bandStarted(*segment.data, rows);
            }
            // The group headers, the data band and the group footers are all measured on every
            // row. Their contents may depend on the row even though only some of them print on
            // that row.
            for (const ReportBand *band : segment.groupHeaders + QVector<const ReportBand *>{segment.data} + segment.groupFooters)
                measureBand(*band, needed, titles, headerView);
        }
        if (rows)
            rows->moveTo(rows->count());
        for (const ReportBand *band : segment.footers)
            measureBand(*band, needed, titles, headerView);
    }
    m_expander.setLine(0);
    // Columns only ever grow: a column is never narrower than the design or the dataset asks for.
    for (int c = 0; c < count; ++c)
        m_columnWidths[c] = qMax(m_columnWidths[c], needed[c]);

    // Titles of two levels: neighbours sharing an upper title stay together and give it room.
    m_unitStart = all;
    for (int c = 1; c < count && columns->twoLevelTitles; ++c) {
        const QString upper = ColumnTitle::upper(titles[c]);
        if (!upper.isEmpty() && upper == ColumnTitle::upper(titles[c - 1]))
            m_unitStart[c] = m_unitStart[c - 1];
    }
    // For each unit of several columns, any width the shared upper title needs beyond the unit's
    // total is spread evenly. With widths 20 and 25 and an upper title needing 55, each column
    // gains 5.
    for (int first = 0; first < count && headerView;) {
        int end = first + 1;
        while (end < count && m_unitStart[end] == first)
            ++end;
        if (end - first > 1) {
            double width = 0;
            for (int c = first; c < end; ++c)
                width += m_columnWidths[c];
            const double upper = neededWidth(*headerView, ColumnTitle::upper(titles[first]));
            for (int c = first; c < end && upper > width; ++c)
                m_columnWidths[c] += (upper - width) / (end - first);
        }
        first = end;
    }

    double total = 0;
    for (double w : std::as_const(m_columnWidths))
        total += w;
    double available = m_page.printableWidth() - m_columnBand->left;
    // The page is turned landscape only once, and only when allowed. m_widthGrowth is the extra
    // printable width this gives, which fitToPage uses.
    if (total > available + Epsilon && m_page.autoLandscape && !m_page.landscape) {
        m_page.landscape = true;
        m_widthGrowth = m_page.printableWidth() - m_design.page.printableWidth();
        available += m_widthGrowth;
    }
    // If the columns fit, or no room is left right of the column band, the widths stay at full
    // scale in a single slice.
    if (total <= available + Epsilon || available <= 0)
        return;
    // The columns shrink uniformly when that is enough. A total of 300 with 240 available gives
    // scale 0.8, provided the minimum scale is no more than 0.8.
    if (total * MinimumColumnScale <= available) {
        m_columnScale = available / total;
        return;
    }
    // Split over pages across: the naming columns repeat unless they would fill much of a page.
    int keys = qBound(0, columns->repeatedColumns, count);
    auto keyWidth = [this](int k) {
        double w = 0;
        for (int c = 0; c < k; ++c)
            w += m_columnWidths[c];
        return w;
    };
    // Leading columns are dropped from repetition while, even at the minimum scale, they would
    // take over 40% of the page.
    while (keys > 0 && keyWidth(keys) * MinimumColumnScale > available * 0.4)
        --keys;
    // As few pages as the smallest type allows, in the largest type that keeps to them.
    const qsizetype pages = splitColumns(MinimumColumnScale, keys).size();
    double low = MinimumColumnScale, high = 1.0;
    // If full scale already needs no more pages, it is taken directly.
    if (splitColumns(high, keys).size() <= pages)
        low = high;
    // A bisection in which low always keeps to the page count. It stops after 20 steps or once the
    // bounds are within 0.001.
    for (int i = 0; i < 20 && high - low > 0.001; ++i) {
        const double middle = (low + high) / 2;
        (splitColumns(middle, keys).size() <= pages ? low : high) = middle;
    }
    m_columnScale = low;
    m_slices = splitColumns(low, keys);
}

QVector<QVector<int>> ReportPreparer::splitColumns(double scale, int keys) const
{
    // The room is measured in unscaled widths. 200 mm at scale 0.8 holds 250 mm of design widths.
    const double room = (m_page.printableWidth() - m_columnBand->left) / scale + Epsilon;
    const int count = int(m_columnWidths.size());
    QVector<QVector<int>> out;
    QVector<int> current;
    double used = 0;
    // Every slice starts with the repeated leading columns.
    auto restart = [&] {
        current.clear();
        used = 0;
        for (int c = 0; c < keys; ++c) {
            current << c;
            used += m_columnWidths[c];
        }
    };
    restart();
    for (int c = keys; c < count;) {
        int end = c + 1;
        double unit = m_columnWidths[c];
        while (end < count && m_unitStart[end] == m_unitStart[c])
            unit += m_columnWidths[end++];
        // A slice is closed only after it holds at least one non-repeated column, so each slice
        // makes progress even when a unit overflows.
        if (current.size() > keys && used + unit > room) {
            out << current;
            restart();
        }
        if (used + unit <= room) {
            for (; c < end; ++c)
                current << c;
            used += unit;
            continue;
        }
        // A group wider than a page goes column by column.
        for (; c < end; ++c) {
            // A unit wider than a page is broken into single columns. A new slice starts whenever
            // the next column no longer fits.
            if (current.size() > keys && used + m_columnWidths[c] > room) {
                out << current;
                restart();
            }
            current << c;
            used += m_columnWidths[c];
        }
    }
    // The last slice is kept if it holds more than the repeated columns, or if it would otherwise
    // be the only one, for instance when every column is repeated.
    if (current.size() > keys || out.isEmpty())
        out << current;
    return out;
}

// This widens or moves an object only when planColumns turned the page landscape.
void ReportPreparer::fitToPage(ReportObject &object) const
{
    // On a page turned landscape, what the design ran to the right margin still does: a full-width
    // object widens, one standing at the right moves along.
    if (m_widthGrowth <= 0)
        return;
    // The right edge is judged against the template's own printable width, not the widened one,
    // with 0.5 mm of tolerance.
    const double right = m_design.page.printableWidth();
    if (object.rect.right() < right - 0.5)
        return;
    // With a design width of 190 and a growth of 87, an object spanning 0–190 becomes 277 wide,
    // while one at 150–190 moves to 237–277.
    if (object.rect.left() <= 0.5)
        object.rect.setWidth(object.rect.width() + m_widthGrowth);
    else
        object.rect.translate(m_widthGrowth, 0);
}

// The object arrives by value, so beforePrint's changes apply to this printing only and never
// reach the template.
void ReportPreparer::place(RenderedBand &out, ReportObject object, double dx, QVector<int> &stretched)
{
    if (m_environment)
        m_environment->beforePrint(object);
    emitItem(out, object, dx, object.kind == ReportObject::Text ? m_expander.expand(object.text) : QString(), stretched);
}

void ReportPreparer::emitItem(RenderedBand &out, const ReportObject &object, double dx, const QString &text,
                              QVector<int> &stretched)
{
    PreparedItem item;
    item.kind = itemKind(object.kind);
    // The x position gets the left margin and the column offset. y stays relative to the band
    // until emitBand adds m_y.
    item.rect = object.rect.translated(m_page.leftMargin + dx, 0);
    item.style = object.style;
    item.keepAspect = object.keepAspect;
    if (object.kind == ReportObject::Text) {
        item.text = text;
        // A stretching text raises the band to its full text height. Its index is recorded so
        // render can later extend it down to the band's final bottom.
        if (object.stretch) {
            const double needed = TextMeasure::textHeight(item.text, item.style, item.rect.width());
            out.height = qMax(out.height, object.rect.y() + needed);
            stretched << int(out.items.size());
        }
    } else if (object.kind == ReportObject::Picture) {
        // A picture with neither an image nor a frame produces no item at all.
        if (object.picture.isNull() && !object.style.frame)
            return;
        item.image = object.picture;
    }
    out.items << item;
}

// Objects outside the column band print once, adjusted for a landscape turn. Cross objects repeat
// for each column of the current slice, moving right by the width printed so far.
ReportPreparer::RenderedBand ReportPreparer::render(const ReportBand &band)
{
    RenderedBand out;
    out.height = band.height;
    QVector<int> stretched;
    QVector<const ReportObject *> cross;
    const bool crossed = isCrossedBand(band);
    for (const ReportObject &object : band.objects) {
        if (crossed && isCrossObject(object)) {
            cross << &object;
        } else {
            ReportObject fitted = object;
            fitToPage(fitted);
            place(out, fitted, 0, stretched);
        }
    }
    UserDataset *columns = columnSource();
    if (!cross.isEmpty() && columns && m_slice) {
        const double left = m_columnBand->left;
        const double available = m_page.printableWidth() - left;
        const double scale = m_columnScale;
        QVector<PendingHeader> headers;
        double x = 0;
        for (int c : *m_slice) {
            columns->moveTo(c);
            if (m_environment)
                m_environment->bandStarted(*m_columnBand, columns);
            // Only a column wider than a whole page is cut to the page.
            const double width = qMin(m_columnWidths.value(c) * scale, qMax(1.0, available - x));
            const bool numeric = columns->numericColumn && columns->numericColumn(c);
            for (int i = 0; i < cross.size(); ++i) {
                ReportObject object = *cross[i];
                // Cross objects are scaled horizontally from the column band's left edge. Their
                // heights and y positions stay as designed, while their font size shrinks with the
                // columns.
                object.rect = QRectF(left + (object.rect.x() - left) * scale, object.rect.y(), object.rect.width() * scale,
                                     object.rect.height());
                object.style.fontSize *= scale;
                // Marker views take their column's width, while other cross objects keep their
                // scaled design width.
                if (isColumnMarker(object.text))
                    object.rect.setWidth(width);
                // A [cell] on the first line sets the alignment: right for numeric columns, left
                // otherwise, and always centred vertically.
                if (object.text.section(QLatin1Char('\n'), 0, 0).trimmed() == QLatin1String("[cell]"))
                    object.style.alignment = (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                // Headers with two levels are held back, with beforePrint applied now, because
                // placeHeaders uses emitItem, which skips place.
                if (columns->twoLevelTitles && isHeaderMarker(object.text)) {
                    if (m_environment)
                        m_environment->beforePrint(object);
                    headers << PendingHeader{object, x, m_expander.expand(object.text), i};
                } else {
                    place(out, object, x, stretched);
                }
            }
            // x advances by the printed width. A column is cut to the room left, but never below
            // 1: with 200 available and x at 180, a 30 mm column prints 20 wide.
            x += width;
        }
        columns->moveTo(columns->count());
        placeHeaders(out, headers, stretched);
    }
    // Stretched items are sized only after every object is placed, because a later stretch can
    // still raise the band's height.
    for (int i : stretched)
        out.items[i].rect.setHeight(out.height - out.items[i].rect.y());
    return out;
}

// For example, uppers A, A, B give one A spanning columns 0 and 1 with their lower parts below it,
// while column 2 prints its lower text at double height. The band grows by the tallest header of
// any row that needs two levels.
void ReportPreparer::placeHeaders(RenderedBand &out, const QVector<PendingHeader> &headers, QVector<int> &stretched)
{
    // Per [header] view: neighbours whose titles share an upper part print it once above their
    // lower parts; the other columns of that row span both levels.
    QVector<int> sources;
    for (const PendingHeader &h : headers)
        if (!sources.contains(h.source))
            sources << h.source;
    double grown = 0;
    for (int source : std::as_const(sources)) {
        QVector<const PendingHeader *> row;
        for (const PendingHeader &h : headers)
            if (h.source == source)
                row << &h;
        // A column with an empty upper title forms a run of one.
        auto runEnd = [&row](int i) {
            const QString upper = ColumnTitle::upper(row[i]->text);
            int end = i + 1;
            while (!upper.isEmpty() && end < row.size() && ColumnTitle::upper(row[end]->text) == upper)
                ++end;
            return end;
        };
        bool twoRows = false;
        // A row needs two levels as soon as any run in it spans more than one column.
        for (int i = 0; i < row.size() && !twoRows; i = runEnd(i))
            twoRows = runEnd(i) - i > 1;
        for (int i = 0; i < row.size();) {
            const int end = runEnd(i);
            const double height = row[i]->object.rect.height();
            if (!twoRows) {
                emitItem(out, row[i]->object, row[i]->dx, ColumnTitle::lower(row[i]->text), stretched);
            } else if (end - i == 1) {
                ReportObject object = row[i]->object;
                object.rect.setHeight(2 * height);
                emitItem(out, object, row[i]->dx, ColumnTitle::lower(row[i]->text), stretched);
            } else {
                ReportObject upper = row[i]->object;
                const PendingHeader &last = *row[end - 1];
                // The upper title spans from the first column's left edge to the last column's
                // right edge in the run.
                upper.rect.setWidth(last.dx + last.object.rect.width() - row[i]->dx);
                emitItem(out, upper, row[i]->dx, ColumnTitle::upper(row[i]->text), stretched);
                for (int j = i; j < end; ++j) {
                    ReportObject lower = row[j]->object;
                    // The lower parts sit one header height below their shared upper title.
                    lower.rect.translate(0, height);
                    emitItem(out, lower, row[j]->dx, ColumnTitle::lower(row[j]->text), stretched);
                }
            }
            if (twoRows)
                grown = qMax(grown, height);
            i = twoRows ? end : i + 1;
        }
    }
    out.height += grown;
}

// Appends to the last page, so a page must already exist. Items shift down to m_y, which then
// advances by the band height.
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
    // A band breaks the page only when the page already has body content. A band taller than the
    // whole body is therefore printed on a fresh page instead of breaking again and again.
    if (m_y + rendered.height > m_bottom + Epsilon && m_y > m_bodyTop + Epsilon) {
        newPage();
        // The band is rendered again because the new page number and the new page's state can
        // change its texts.
        rendered = render(band);
    }
    emitBand(rendered);
}

void ReportPreparer::finishPage()
{
    if (m_result.pages.isEmpty() || !m_pageFooter)
        return;
    // The page footer sits at a fixed position above the bottom margin. Before the first page, or
    // with no page footer, nothing is done.
    m_y = m_page.pageSize().height() - m_page.bottomMargin - m_pageFooter->height;
    emitBand(render(*m_pageFooter));
}

void ReportPreparer::newPage()
{
    // Only the first page gets the report title. After it come the page header and then the
    // current segment's repeated headers.
    const bool first = m_result.pages.isEmpty();
    finishPage();
    PreparedPage page;
    page.size = m_page.pageSize();
    m_result.pages << page;
    m_expander.setPage(int(m_result.pages.size()));
    m_y = m_page.topMargin;
    m_bodyTop = m_y;
    if (first)
        if (const ReportBand *title = m_design.findBand(ReportBand::ReportTitle))
            emitBand(render(*title));
    if (m_pageHeader)
        emitBand(render(*m_pageHeader));
    for (const ReportBand *header : m_repeatedHeaders)
        emitBand(render(*header));
    // The body begins below everything printed so far. printBand compares against this to avoid
    // breaking an empty page.
    m_bodyTop = m_y;
}

void ReportPreparer::runSegment(const Segment &segment)
{
    // Without a data band, the segment's bands print once in this order: headers, group headers,
    // group footers, footers.
    if (!segment.data) {
        for (const ReportBand *b : segment.headers + segment.groupHeaders + segment.groupFooters + segment.footers)
            printBand(*b);
        return;
    }
    // A data band without a dataset name runs one line.
    UserDataset once(QString(), 1);
    UserDataset *rows = segment.data->dataset.isEmpty() ? &once : dataset(segment.data->dataset);
    // A named but missing dataset runs no lines, while the segment's headers and footers still
    // print.
    UserDataset none(QString(), 0);
    if (!rows)
        rows = &none;
    rows->first();
    for (const ReportBand *header : segment.headers)
        printBand(*header);
    // While rows print, each new page repeats this segment's headers.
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
        // The outermost group whose condition changed selects the header to print, and on the
        // first row every group counts as changed. With groups region and city, a new city in the
        // same region prints only the city header.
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
        // The last row closes every group. Otherwise the loop looks ahead one row to find the
        // outermost group about to change.
        if (r == count - 1) {
            closing = 0;
        } else if (!groups.isEmpty()) {
            moveTo(r + 1);
            for (int g = 0; g < groups.size() && closing < 0; ++g)
                if (groupValue(g) != values[g])
                    closing = g;
            // The loop returns to row r, so the group footers show values from the group's last
            // row.
            moveTo(r);
        }
        if (closing >= 0)
            for (int g = int(groups.size()) - 1; g >= closing; --g) {
                // Footers close from the inner group outward. The group footer nearest the data
                // band belongs to the innermost group, and a group without a footer prints
                // nothing.
                const int footer = int(groups.size()) - 1 - g;
                if (footer < segment.groupFooters.size())
                    printBand(*segment.groupFooters[footer]);
            }
    }
    // Footers are printed with the dataset past its last row. m_repeatedHeaders is cleared so
    // later pages do not repeat this segment's headers.
    rows->moveTo(count);
    m_repeatedHeaders.clear();
    for (const ReportBand *footer : segment.footers)
        printBand(*footer);
}

PreparedReport ReportPreparer::prepare()
{
    m_result.clear();
    m_repeatedHeaders.clear();
    // planColumns must run before m_bottom and the first page are set, because it may turn the
    // page landscape.
    planColumns();
    // The title and page header on the first page are laid out with the first slice of columns.
    m_slice = &m_slices.first();
    const ReportPageSetup &page = m_page;
    // This is the lowest y a body band may reach, which is the space left above the page footer.
    m_bottom = page.pageSize().height() - page.bottomMargin - (m_pageFooter ? m_pageFooter->height : 0);
    newPage();
    const QVector<Segment> parts = segments();
    // Columns split over pages across: every line for the first columns, then for the next.
    for (const QVector<int> &slice : std::as_const(m_slices)) {
        // Each further slice of columns starts on a new page and repeats every segment.
        if (&slice != &m_slices.first())
            newPage();
        m_slice = &slice;
        for (const Segment &segment : parts)
            runSegment(segment);
    }
    // The summary prints with the first slice.
    m_slice = &m_slices.first();
    if (const ReportBand *summary = m_design.findBand(ReportBand::ReportSummary))
        printBand(*summary);
    finishPage();

    // The total is known only now, so the expander's total-pages marker is replaced in every text
    // on every page.
    const QString total = QString::number(m_result.pageCount());
    for (PreparedPage &p : m_result.pages)
        for (PreparedItem &item : p.items)
            item.text.replace(ExpressionExpander::TotalPagesMarker, total);
    return m_result;
}
