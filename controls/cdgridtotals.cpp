#include "cdgridtotals.h"

#include "cdgridsort.h"
#include "dberror.h"
#include "numberformat.h"

namespace {

constexpr int kMaxColumns = 60;

struct Level {
    int groupCol = -1;  // -1 = grand total
    QString caption;
    int captionCol() const { return groupCol < 0 ? 0 : groupCol; }
};

bool IsLevelTotal(const TCDGridRow &row, const std::vector<Level> &levels, size_t upTo)
{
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
        row.setCell(sumCols[i], final && currency ? FormatCurrencyTotal(sums[i]) : FormatAmount(4, false, true, sums[i]));
    }
    row.setCell(level.captionCol(), level.caption);
    return row;
}

// A line while the levels are built: the row and the numbers of its summed cells, read once
// before the first level; rows inserted by a level carry none and are read from their texts.
struct Line {
    TCDGridRow row;
    const long double *values = nullptr;
};

void AddValues(const Line &line, const std::vector<int> &sumCols, std::vector<long double> &sums)
{
    for (size_t i = 0; i < sumCols.size(); ++i)
        sums[i] += line.values ? line.values[i] : ParseCellNumber(line.row.cell(sumCols[i]));
}

void RunLevel(std::vector<Line> &lines, const TCDGridModel &model, const std::vector<int> &sumCols,
              const std::vector<Level> &levels, size_t L)
{
    const Level &level = levels[L];
    const int q = level.groupCol;
    std::vector<Line> out;
    out.reserve(lines.size() + lines.size() / 4 + 2);
    out.push_back(std::move(lines[0]));
    std::vector<long double> sums(sumCols.size(), 0);
    AddValues(lines[1], sumCols, sums);
    QString current = q >= 0 ? lines[1].row.cell(q) : QString();
    out.push_back(std::move(lines[1]));
    size_t r = 2;
    while (r < lines.size()) {
        const bool change = q >= 0 && lines[r].row.cell(q) != current;
        if (!change && !IsLevelTotal(lines[r].row, levels, L)) {
            AddValues(lines[r], sumCols, sums);
            out.push_back(std::move(lines[r]));
            ++r;
            continue;
        }
        out.push_back({TotalRow(sumCols, sums, model, false, level), nullptr});
        std::fill(sums.begin(), sums.end(), 0);
        while (r < lines.size() && IsLevelTotal(lines[r].row, levels, L))
            out.push_back(std::move(lines[r++]));
        if (r < lines.size() && q >= 0)
            current = lines[r].row.cell(q);
    }
    if (L == 0)
        out.push_back({TotalRow(sumCols, sums, model, true, level), nullptr});
    lines = std::move(out);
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
    return level < captions.size() ? captions[level] : captions.last();
}

bool RowHoldsCaption(const TCDGridRow &row, int colCount, const QStringList &captions)
{
    const int n = std::min(colCount, int(row.cells.size()));
    for (int c = 0; c < n; ++c) {
        const QString &cell = row.cells[size_t(c)];
        if (cell.isEmpty())
            continue;
        for (const QString &caption : captions)
            if (!caption.isEmpty() && cell.compare(caption, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

QString FormatCurrencyTotal(long double value)
{
    QString text = FormatAmount(4, true, true, value);
    for (int i = 0; i < 2 && text.endsWith(QLatin1Char('0')); ++i)
        text.chop(1);
    return text;
}

bool BuildTotalRows(std::vector<TCDGridRow> &rows, const TCDGridModel &model, const QStringList &captions,
                    bool grandTotal, QString *error)
{
    if (rows.size() < 2)
        return true;
    std::vector<int> sumCols;
    for (int c = 0; c < model.ColCount() && int(sumCols.size()) < kMaxColumns; ++c) {
        const TCDColumnInfo &info = model.Column(c);
        if (info.Total && (info.DataType == cdNumeric || info.DataType == cdCurrency))
            sumCols.push_back(c);
    }
    // Rows of an earlier run's totals are dropped; the others are checked and read once, and only
    // then taken out of rows, which stay as they were on an error.
    std::vector<size_t> kept;
    kept.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        if (r == 0 || !RowHoldsCaption(rows[r], model.ColCount(), captions))
            kept.push_back(r);
    const size_t n = sumCols.size();
    std::vector<long double> numbers;
    if (!sumCols.empty() && kept.size() >= 2) {
        numbers.resize(kept.size() * n);
        for (size_t r = 1; r < kept.size(); ++r) {
            const TCDGridRow &row = rows[kept[r]];
            for (size_t i = 0; i < n; ++i) {
                try {
                    numbers[r * n + i] = ParseCellNumber(row.cell(sumCols[i]));
                } catch (const ConversionError &) {
                    if (error)
                        *error = QStringLiteral("第%1行“%2”列的“%3”不是数字,无法统计")
                                     .arg(r)
                                     .arg(rows[0].cell(sumCols[i]), row.cell(sumCols[i]));
                    return false;
                }
            }
        }
    }
    if (numbers.empty()) {
        std::vector<TCDGridRow> work;
        work.reserve(kept.size());
        for (const size_t r : kept)
            work.push_back(std::move(rows[r]));
        rows = std::move(work);
        return true;
    }
    std::vector<Line> work;
    work.reserve(kept.size());
    for (size_t r = 0; r < kept.size(); ++r)
        work.push_back({std::move(rows[kept[r]]), r > 0 ? &numbers[r * n] : nullptr});
    std::vector<Level> levels;
    if (grandTotal)
        levels.push_back(Level{-1, {}});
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
    if (levels.empty())
        levels.push_back(Level{-1, {}});
    for (size_t l = 0; l < levels.size(); ++l)
        levels[l].caption = SumCaption(captions, int(l));
    for (size_t l = 0; l < levels.size(); ++l)
        RunLevel(work, model, sumCols, levels, l);
    rows.clear();
    rows.reserve(work.size());
    for (Line &line : work)
        rows.push_back(std::move(line.row));
    return true;
}
