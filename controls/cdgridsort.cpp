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

// Asks for the cell of a row a few rows ahead while the keys are read: the texts of a row live in
// a block of their own, and reading a long column row after row waits on each of them otherwise.
inline void PrefetchCell(const std::vector<TCDGridRow> &rows, int r, int last, int col)
{
#if defined(__GNUC__)
    if (r < last) {
        const std::vector<QString> &cells = rows[size_t(r)].cells;
        if (size_t(col) < cells.size())
            __builtin_prefetch(cells.data() + col);
    }
#endif
}
constexpr int kPrefetchAhead = 8;

// A text key and its row in 16 bytes: the fewer bytes the sort moves, the faster a long list goes.
struct TextItem {
    const QChar *text;
    int size;
    int row;
    QStringView view() const { return QStringView(text, size); }
};

struct NumberItem {
    long double number;
    int row;
};

template <typename Item, typename Less>
void StableSort(std::vector<Item> &items, bool ascending, Less less)
{
    if (ascending)
        std::stable_sort(items.begin(), items.end(), less);
    else
        std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) { return less(b, a); });
}

void SortTexts(std::vector<TextItem> &items, bool ascending)
{
    StableSort(items, ascending, [](const TextItem &a, const TextItem &b) { return a.view().compare(b.view()) < 0; });
}

TextItem MakeTextItem(const QString &text, int row) { return {text.constData(), int(text.size()), row}; }

// Numeric columns: the kind of key (empty, number, text) comes first, so the three kinds are
// gathered apart, each sorted on its own and laid out in the order of the kinds: the same order as
// one stable sort on (kind, value), with smaller items.
void SortNumericSegment(const std::vector<TCDGridRow> &rows, int first, int last, int col, bool ascending,
                        std::vector<int> &order)
{
    std::vector<int> empty;
    std::vector<NumberItem> numbers;
    numbers.reserve(size_t(last - first));
    std::vector<TextItem> texts;
    for (int r = first; r < last; ++r) {
        PrefetchCell(rows, r + kPrefetchAhead, last, col);
        const QString &text = rows[size_t(r)].cell(col);
        const TCDNumericSortKey key = NumericSortKey(text);
        switch (key.kind) {
        case TCDNumericSortKey::Empty:
            empty.push_back(r);
            break;
        case TCDNumericSortKey::Number:
            numbers.push_back({key.number, r});
            break;
        case TCDNumericSortKey::Text:
            texts.push_back(MakeTextItem(text, r));
            break;
        }
    }
    StableSort(numbers, ascending, [](const NumberItem &a, const NumberItem &b) { return a.number < b.number; });
    SortTexts(texts, ascending);
    size_t i = size_t(first);
    const auto putEmpty = [&] {
        for (const int r : empty)
            order[i++] = r;
    };
    const auto putNumbers = [&] {
        for (const NumberItem &item : numbers)
            order[i++] = item.row;
    };
    const auto putTexts = [&] {
        for (const TextItem &item : texts)
            order[i++] = item.row;
    };
    if (ascending) {
        putEmpty();
        putNumbers();
        putTexts();
    } else {
        putTexts();
        putNumbers();
        putEmpty();
    }
}

void SortSegment(const std::vector<TCDGridRow> &rows, int first, int last, int col, bool numeric, bool ascending,
                 std::vector<int> &order)
{
    if (last - first < 2)
        return;
    if (numeric) {
        SortNumericSegment(rows, first, last, col, ascending, order);
        return;
    }
    std::vector<TextItem> items;
    items.reserve(size_t(last - first));
    for (int r = first; r < last; ++r) {
        PrefetchCell(rows, r + kPrefetchAhead, last, col);
        items.push_back(MakeTextItem(rows[size_t(r)].cell(col), r));
    }
    SortTexts(items, ascending);
    for (size_t i = 0; i < items.size(); ++i)
        order[size_t(first) + i] = items[i].row;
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
