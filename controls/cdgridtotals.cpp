#include "cdgridtotals.h"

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
    for (size_t i = 0; i < sumCols.size(); ++i) {
        const bool currency = model.Column(sumCols[i]).DataType == cdCurrency;
        row.setCell(sumCols[i], final && currency ? FormatCurrencyTotal(sums[i]) : FormatAmount(4, false, true, sums[i]));
    }
    row.setCell(level.captionCol(), level.caption);
    return row;
}

void AddValues(const TCDGridRow &row, const std::vector<int> &sumCols, std::vector<long double> &sums)
{
    for (size_t i = 0; i < sumCols.size(); ++i)
        sums[i] += StrToFloat2(row.cell(sumCols[i]));
}

void RunLevel(std::vector<TCDGridRow> &rows, const TCDGridModel &model, const std::vector<int> &sumCols,
              const std::vector<Level> &levels, size_t L)
{
    const Level &level = levels[L];
    const int q = level.groupCol;
    std::vector<TCDGridRow> out;
    out.reserve(rows.size() + rows.size() / 4 + 2);
    out.push_back(std::move(rows[0]));
    std::vector<long double> sums(sumCols.size(), 0);
    AddValues(rows[1], sumCols, sums);
    QString current = q >= 0 ? rows[1].cell(q) : QString();
    out.push_back(std::move(rows[1]));
    size_t r = 2;
    while (r < rows.size()) {
        const bool change = q >= 0 && rows[r].cell(q) != current;
        if (!change && !IsLevelTotal(rows[r], levels, L)) {
            AddValues(rows[r], sumCols, sums);
            out.push_back(std::move(rows[r]));
            ++r;
            continue;
        }
        out.push_back(TotalRow(sumCols, sums, model, false, level));
        std::fill(sums.begin(), sums.end(), 0);
        while (r < rows.size() && IsLevelTotal(rows[r], levels, L))
            out.push_back(std::move(rows[r++]));
        if (r < rows.size() && q >= 0)
            current = rows[r].cell(q);
    }
    if (L == 0)
        out.push_back(TotalRow(sumCols, sums, model, true, level));
    rows = std::move(out);
}

}  // namespace

long double StrToFloat2(const QString &text)
{
    return ParseNumber(text);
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
    std::vector<TCDGridRow> work;
    work.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        if (r == 0 || !RowHoldsCaption(rows[r], model.ColCount(), captions))
            work.push_back(rows[r]);
    if (sumCols.empty() || work.size() < 2) {
        rows = std::move(work);
        return true;
    }
    for (size_t r = 1; r < work.size(); ++r) {
        for (int c : sumCols) {
            try {
                StrToFloat2(work[r].cell(c));
            } catch (const ConversionError &) {
                if (error)
                    *error = QStringLiteral("第%1行“%2”列的“%3”不是数字,无法统计")
                                 .arg(r)
                                 .arg(work[0].cell(c), work[r].cell(c));
                return false;
            }
        }
    }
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
    rows = std::move(work);
    return true;
}
