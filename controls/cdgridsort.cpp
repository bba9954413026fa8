#include "cdgridsort.h"

#include "dberror.h"
#include "numberformat.h"

#include <algorithm>
#include <numeric>

namespace {

struct SortKey {
    int kind = 0;  // 0 empty, 1 number, 2 text
    long double number = 0;
};

SortKey NumericKey(const QString &text)
{
    SortKey key;
    if (text.trimmed().isEmpty())
        return key;
    try {
        key.number = ParseNumber(text);
        key.kind = 1;
    } catch (const ConversionError &) {
        key.kind = 2;
    }
    return key;
}

void SortSegment(std::vector<TCDGridRow> &rows, size_t first, size_t last, int col, bool numeric, bool ascending)
{
    const size_t n = last - first;
    if (n < 2)
        return;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    auto text = [&](size_t i) -> const QString & { return rows[first + i].cell(col); };
    auto compareText = [&](size_t a, size_t b) { return text(a).compare(text(b)); };
    if (numeric) {
        std::vector<SortKey> keys(n);
        for (size_t i = 0; i < n; ++i)
            keys[i] = NumericKey(text(i));
        auto compare = [&](size_t a, size_t b) -> int {
            const SortKey &x = keys[a], &y = keys[b];
            if (x.kind != y.kind)
                return x.kind < y.kind ? -1 : 1;
            if (x.kind == 1 && x.number != y.number)
                return x.number < y.number ? -1 : 1;
            return x.kind == 2 ? compareText(a, b) : 0;
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? compare(a, b) < 0 : compare(a, b) > 0;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? compareText(a, b) < 0 : compareText(a, b) > 0;
        });
    }
    std::vector<TCDGridRow> sorted;
    sorted.reserve(n);
    for (size_t i : order)
        sorted.push_back(std::move(rows[first + i]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + std::ptrdiff_t(first));
}

}  // namespace

void SortGridLines(std::vector<TCDGridRow> &rows, int col, bool numeric, bool ascending,
                   const std::function<bool(const TCDGridRow &)> &isTotalRow)
{
    size_t start = 1;
    for (size_t r = 1; r <= rows.size(); ++r) {
        if (r == rows.size() || isTotalRow(rows[r])) {
            SortSegment(rows, start, r, col, numeric, ascending);
            start = r + 1;
        }
    }
}
