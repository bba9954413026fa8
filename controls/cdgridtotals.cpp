/*
 * Inserts subtotal and grand-total rows into the rows of a report grid. PlanTotalRows picks the
 * summed columns, drops the rows of an earlier run's totals and parses every summed cell once. It
 * then runs one pass per level, outermost first, over a list of row handles held by Work; each
 * pass copies the list and inserts that level's total rows. The plan's order holds input row
 * indexes and negative entries -1, -2, ... that name plan.totals[0], [1], ..., and ApplyTotalRows
 * moves the rows into that order. BuildTotalRows runs both and leaves the rows untouched when a
 * summed cell is no number.
 */
#include "cdgridtotals.h"

#include "cdgridsort.h"
#include "dberror.h"
#include "numberformat.h"

#include <algorithm>

namespace {

// Caps both the number of summed columns and the number of levels, the grand total counted.
constexpr int kMaxColumns = 60;

struct Level {
    int groupCol = -1;  // -1 = grand total
    QString caption;
    // A grand total writes its caption in column 0, a group total in its group column.
    int captionCol() const { return groupCol < 0 ? 0 : groupCol; }
};

bool IsLevelTotal(const TCDGridRow &row, const std::vector<Level> &levels, size_t upTo)
{
    // A row counts as a total of level upTo, or of any outer level, when that level's caption
    // column holds its caption, case aside; an empty caption never matches.
    for (size_t l = 0; l <= upTo && l < levels.size(); ++l) {
        const Level &level = levels[l];
        if (!level.caption.isEmpty() && row.cell(level.captionCol()).compare(level.caption, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TCDGridRow TotalRow(const std::vector<int> &sumCols, const std::vector<long double> &sums,
                    const TCDGridModel &model, bool final, const Level &level)
{
    TCDGridRow row;
    row.cells.reserve(size_t(model.ColCount()));
    for (size_t i = 0; i < sumCols.size(); ++i) {
        const bool currency = model.Column(sumCols[i]).DataType == cdCurrency;
        // Only the final total of a currency column uses FormatCurrencyTotal; every other sum goes
        // through FormatAmount.
        row.setCell(sumCols[i], final && currency ? FormatCurrencyTotal(sums[i]) : FormatAmount(4, false, true, sums[i]));
    }
    // Written after the sums, so a grand-total caption replaces a sum that sits in column 0.
    row.setCell(level.captionCol(), level.caption);
    return row;
}

// The rows while the levels are built, as handles: a handle >= 0 is a line of the input (its
// summed numbers read once before the first level), a handle < 0 names an inserted total row
// (its numbers read from its texts whenever it is summed). Each level only rewrites the handles.
class Work {
public:
    Work(const std::vector<TCDGridRow> &rows, const std::vector<int> &sumCols, const std::vector<size_t> &kept,
         const std::vector<long double> &numbers)
        : m_rows(rows), m_sumCols(sumCols), m_kept(kept), m_numbers(numbers)
    {
    }

    const TCDGridRow &row(int handle) const
    {
        // Handle -1 is totals[0], -2 is totals[1], and so on, the values addTotal returns.
        return handle >= 0 ? m_rows[m_kept[size_t(handle)]] : totals[size_t(-handle - 1)];
    }
    void addValues(int handle, std::vector<long double> &sums) const
    {
        const size_t n = m_sumCols.size();
        if (handle >= 0) {
            // Input handle h reads its n values from m_numbers[h*n] to m_numbers[h*n + n - 1].
            const long double *values = &m_numbers[size_t(handle) * n];
            for (size_t i = 0; i < n; ++i)
                sums[i] += values[i];
        } else {
            const TCDGridRow &total = totals[size_t(-handle - 1)];
            for (size_t i = 0; i < n; ++i)
                sums[i] += ParseCellNumber(total.cell(m_sumCols[i]));
        }
    }
    int addTotal(TCDGridRow row)
    {
        totals.push_back(std::move(row));
        return -int(totals.size());
    }

    std::vector<int> lines;
    std::vector<TCDGridRow> totals;

private:
    const std::vector<TCDGridRow> &m_rows;
    const std::vector<int> &m_sumCols;
    const std::vector<size_t> &m_kept;
    const std::vector<long double> &m_numbers;
};

void RunLevel(Work &work, const TCDGridModel &model, const std::vector<int> &sumCols, const std::vector<Level> &levels,
              size_t L)
{
    const Level &level = levels[L];
    const int q = level.groupCol;
    const std::vector<int> &lines = work.lines;
    std::vector<int> out;
    out.reserve(lines.size() + lines.size() / 4 + 2);
    // Entry 0 is the header and never joins a group.
    out.push_back(lines[0]);
    std::vector<long double> sums(sumCols.size(), 0);
    // The first line opens the first group: its values start the sums and its group text becomes
    // current. The list holds at least the header and one line, because PlanTotalRows only runs
    // levels when there is a line to sum.
    work.addValues(lines[1], sums);
    QString current = q >= 0 ? work.row(lines[1]).cell(q) : QString();
    out.push_back(lines[1]);
    size_t r = 2;
    while (r < lines.size()) {
        const TCDGridRow &line = work.row(lines[r]);
        // A group change is a new text in the group column; the grand-total level (q < 0) never
        // changes.
        const bool change = q >= 0 && line.cell(q) != current;
        if (!change && !IsLevelTotal(line, levels, L)) {
            work.addValues(lines[r], sums);
            out.push_back(lines[r]);
            ++r;
            continue;
        }
        // A change or an outer total closes the group: its total goes in before that row and the
        // sums restart at zero.
        out.push_back(work.addTotal(TotalRow(sumCols, sums, model, false, level)));
        std::fill(sums.begin(), sums.end(), 0);
        // Total rows of this or outer levels are copied through without being summed; the line
        // after them then sets the group text.
        while (r < lines.size() && IsLevelTotal(work.row(lines[r]), levels, L))
            out.push_back(lines[r++]);
        if (r < lines.size() && q >= 0)
            current = work.row(lines[r]).cell(q);
    }
    // Only the outermost pass adds a last total, covering what followed its last closed group (all
    // lines for a grand total), built as final.
    if (L == 0)
        out.push_back(work.addTotal(TotalRow(sumCols, sums, model, true, level)));
    work.lines = std::move(out);
}

bool HasCaption(const QStringList &captions)
{
    return std::any_of(captions.begin(), captions.end(), [](const QString &c) { return !c.isEmpty(); });
}

}  // namespace

long double StrToFloat2(const QString &text)
{
    return ParseCellNumber(text);
}

QString SumCaption(const QStringList &captions, int level)
{
    if (captions.isEmpty() || level < 0)
        return {};
    // Levels past the list reuse the last caption: with captions A and B, level 0 gets A and
    // levels 1, 2 and beyond get B.
    return level < captions.size() ? captions[level] : captions.last();
}

bool RowHoldsCaption(const TCDGridRow &row, int colCount, const QStringList &captions)
{
    const int n = std::min(colCount, int(row.cells.size()));
    for (int c = 0; c < n; ++c) {
        const QString &cell = row.cells[size_t(c)];
        if (cell.isEmpty())
            continue;
        for (const QString &caption : captions)  // case folding keeps the length
            if (!caption.isEmpty() && cell.size() == caption.size() && cell.compare(caption, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

QString FormatCurrencyTotal(long double value)
{
    QString text = FormatAmount(4, true, true, value);
    // At most two trailing zeros are dropped: a text ending in 00 loses both, one ending in 50
    // loses only the 0.
    for (int i = 0; i < 2 && text.endsWith(QLatin1Char('0')); ++i)
        text.chop(1);
    return text;
}

bool PlanTotalRows(const std::vector<TCDGridRow> &rows, const TCDGridModel &model, const QStringList &captions,
                   bool grandTotal, TCDTotalRowsPlan &plan, QString *error)
{
    // Cleared first, so a plan that fails is left empty.
    plan.order.clear();
    plan.totals.clear();
    std::vector<int> sumCols;
    // Only Total columns of numeric or currency type are summed, at most kMaxColumns of them, in
    // column order.
    for (int c = 0; c < model.ColCount() && int(sumCols.size()) < kMaxColumns; ++c) {
        const TCDColumnInfo &info = model.Column(c);
        if (info.Total && (info.DataType == cdNumeric || info.DataType == cdCurrency))
            sumCols.push_back(c);
    }
    // Rows of an earlier run's totals are dropped; the others are checked and read once.
    std::vector<size_t> kept;
    kept.reserve(rows.size());
    // The header always stays; with no non-empty caption nothing is dropped, otherwise a line
    // holding any caption in any column counts as an old total.
    const bool captioned = HasCaption(captions);
    for (size_t r = 0; r < rows.size(); ++r)
        if (r == 0 || !captioned || !RowHoldsCaption(rows[r], model.ColCount(), captions))
            kept.push_back(r);
    const size_t n = sumCols.size();
    std::vector<long double> numbers;
    // Nothing is parsed without summed columns or without a line. Entry r*n + i is summed column i
    // of kept row r, and row 0, the header, stays zero.
    if (!sumCols.empty() && kept.size() >= 2) {
        numbers.resize(kept.size() * n);
        for (size_t r = 1; r < kept.size(); ++r) {
            const TCDGridRow &row = rows[kept[r]];
            for (size_t i = 0; i < n; ++i) {
                try {
                    numbers[r * n + i] = ParseCellNumber(row.cell(sumCols[i]));
                } catch (const ConversionError &) {
                    // The message gives r, the row's place among the kept rows, the column's title
                    // from the header and the cell's text.
                    if (error)
                        *error = QStringLiteral("第%1行“%2”列的“%3”不是数字,无法统计")
                                     .arg(r)
                                     .arg(rows[0].cell(sumCols[i]), row.cell(sumCols[i]));
                    return false;
                }
            }
        }
    }
    // With nothing to sum, the plan only drops the old totals.
    if (numbers.empty()) {
        plan.order.reserve(kept.size());
        for (const size_t r : kept)
            plan.order.push_back(int(r));
        return true;
    }
    std::vector<Level> levels;
    if (grandTotal)
        levels.push_back(Level{-1, {}});
    // Group levels follow the grand total in Group order 1, 2, ...: each takes the first column
    // with that number, numeric and currency columns excluded, and the search stops at the first
    // number no column has.
    for (int g = 1; int(levels.size()) < kMaxColumns; ++g) {
        int found = -1;
        for (int c = 0; c < model.ColCount() && found < 0; ++c) {
            const TCDColumnInfo &info = model.Column(c);
            if (info.Group == g && info.DataType != cdNumeric && info.DataType != cdCurrency)
                found = c;
        }
        if (found < 0)
            break;
        levels.push_back(Level{found, {}});
    }
    // Without a grand total or any group, one grand-total level is still used, so the list still
    // gets a last total.
    if (levels.empty())
        levels.push_back(Level{-1, {}});
    // Captions go by level index, so the grand total takes the first caption when it is present.
    for (size_t l = 0; l < levels.size(); ++l)
        levels[l].caption = SumCaption(captions, int(l));
    Work work(rows, sumCols, kept, numbers);
    // Handles start as 0..kept.size()-1, the kept rows in their order.
    work.lines.resize(kept.size());
    for (size_t k = 0; k < kept.size(); ++k)
        work.lines[k] = int(k);
    for (size_t l = 0; l < levels.size(); ++l)
        RunLevel(work, model, sumCols, levels, l);
    plan.order.reserve(work.lines.size());
    for (const int handle : work.lines)
        plan.order.push_back(handle >= 0 ? int(kept[size_t(handle)]) : handle);
    plan.totals = std::move(work.totals);
    return true;
}

void ApplyTotalRows(std::vector<TCDGridRow> &rows, TCDTotalRowsPlan plan)
{
    std::vector<TCDGridRow> out;
    out.reserve(plan.order.size());
    // Rows missing from the order, the old totals, go away with the old vector, so the plan must
    // have been made from these same rows.
    for (const int entry : plan.order)
        out.push_back(entry >= 0 ? std::move(rows[size_t(entry)]) : std::move(plan.totals[size_t(-entry - 1)]));
    rows = std::move(out);
}

bool BuildTotalRows(std::vector<TCDGridRow> &rows, const TCDGridModel &model, const QStringList &captions,
                    bool grandTotal, QString *error)
{
    // A header alone, or no rows at all, gets no totals.
    if (rows.size() < 2)
        return true;
    TCDTotalRowsPlan plan;
    if (!PlanTotalRows(rows, model, captions, grandTotal, plan, error))
        return false;
    ApplyTotalRows(rows, std::move(plan));
    return true;
}
