#include "cdgridsort.h"

#include "dberror.h"
#include "numberformat.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Powers of ten up to 10^27 are exact in long double, so m / 10^f below is the correctly
// rounded value of the decimal text, the same value the full parser gives.
constexpr int kMaxFraction = 27;
constexpr int kMaxDigits = 18;  // significant digits that fit an unsigned 64-bit mantissa

const std::array<long double, kMaxFraction + 1> &PowersOfTen()
{
    static const std::array<long double, kMaxFraction + 1> powers = [] {
        std::array<long double, kMaxFraction + 1> p{};
        p[0] = 1;
        for (int i = 1; i <= kMaxFraction; ++i)
            p[size_t(i)] = p[size_t(i) - 1] * 10;
        return p;
    }();
    return powers;
}

// The plain decimal texts of report cells ("1,234.50", "-3", ".5"): false for anything else
// (exponents, long digit strings, stray characters), which goes to the full parser.
bool ParsePlainDecimal(QStringView text, long double &value)
{
    bool negative = false, sign = false, point = false, digits = false;
    std::uint64_t mantissa = 0;
    int significant = 0, fraction = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u',')
            continue;
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (mantissa != 0 || c != u'0') {
                if (++significant > kMaxDigits)
                    return false;
            }
            mantissa = mantissa * 10 + (c - u'0');
            if (point && ++fraction > kMaxFraction)
                return false;
        } else if (c == u'.' && !point) {
            point = true;
        } else if ((c == u'-' || c == u'+') && !sign && !digits && !point) {
            sign = true;
            negative = c == u'-';
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    value = static_cast<long double>(mantissa) / PowersOfTen()[size_t(fraction)];
    if (negative)
        value = -value;
    return true;
}

struct TextItem {
    QStringView text;
    int row;
};

struct NumericItem {
    TCDNumericSortKey key;
    QStringView text;
    int row;
};

int CompareNumeric(const NumericItem &x, const NumericItem &y)
{
    if (x.key.kind != y.key.kind)
        return x.key.kind < y.key.kind ? -1 : 1;
    if (x.key.kind == TCDNumericSortKey::Number)
        return x.key.number < y.key.number ? -1 : (y.key.number < x.key.number ? 1 : 0);
    if (x.key.kind == TCDNumericSortKey::Text)
        return x.text.compare(y.text);
    return 0;
}

template <typename Item, typename Compare>
void SortItems(std::vector<Item> &items, bool ascending, Compare compare)
{
    if (ascending)
        std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) { return compare(a, b) < 0; });
    else
        std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) { return compare(b, a) < 0; });
}

void SortSegment(const std::vector<TCDGridRow> &rows, int first, int last, int col, bool numeric, bool ascending,
                 std::vector<int> &order)
{
    if (last - first < 2)
        return;
    if (numeric) {
        std::vector<NumericItem> items;
        items.reserve(size_t(last - first));
        for (int r = first; r < last; ++r) {
            const QString &text = rows[size_t(r)].cell(col);
            items.push_back({NumericSortKey(text), text, r});
        }
        SortItems(items, ascending, CompareNumeric);
        for (size_t i = 0; i < items.size(); ++i)
            order[size_t(first) + i] = items[i].row;
    } else {
        std::vector<TextItem> items;
        items.reserve(size_t(last - first));
        for (int r = first; r < last; ++r)
            items.push_back({rows[size_t(r)].cell(col), r});
        SortItems(items, ascending, [](const TextItem &a, const TextItem &b) { return a.text.compare(b.text); });
        for (size_t i = 0; i < items.size(); ++i)
            order[size_t(first) + i] = items[i].row;
    }
}

}  // namespace

TCDNumericSortKey NumericSortKey(QStringView text)
{
    TCDNumericSortKey key;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return key;
    if (ParsePlainDecimal(trimmed, key.number)) {
        key.kind = TCDNumericSortKey::Number;
        return key;
    }
    try {
        key.number = ParseNumber(trimmed.toString());
        key.kind = TCDNumericSortKey::Number;
    } catch (const ConversionError &) {
        key.kind = TCDNumericSortKey::Text;
    }
    return key;
}

long double ParseCellNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    long double value = 0;
    if (ParsePlainDecimal(trimmed, value))
        return value;
    return ParseNumber(text.toString());
}

std::vector<int> SortedRowOrder(const std::vector<TCDGridRow> &rows, int col, bool numeric, bool ascending,
                                const std::function<bool(const TCDGridRow &)> &isTotalRow)
{
    const int count = int(rows.size());
    std::vector<int> order(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        order[size_t(r)] = r;
    int start = 1;
    for (int r = 1; r <= count; ++r) {
        if (r == count || (isTotalRow && isTotalRow(rows[size_t(r)]))) {
            SortSegment(rows, start, r, col, numeric, ascending, order);
            start = r + 1;
        }
    }
    return order;
}
