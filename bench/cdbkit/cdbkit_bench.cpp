// Report grid: filling and sorting 100 000 lines of 10 columns, each beside the bare baseline of
// the same work on a plain std::vector<QString>; the counter "ratio" is grid time / baseline time
// (for the sort, the median of the iterations' ratios on the thread's CPU clock, see PairedRatio).
#include "benchsupport.h"
#include "cdgrid.h"
#include "cdgridmodel.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

const std::vector<QString> &SourceTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(size_t(kRows) * kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                t.push_back(c == 1 ? QString::number((r * 7919) % 10007) + QStringLiteral(".25")
                                   : QStringLiteral("客户%1").arg((r * 31 + c) % 5000));
        return t;
    }();
    return texts;
}

void FillGridFrom(TCDGrid &grid, const std::vector<QString> &texts)
{
    TCDGridModel *model = grid.Model();
    grid.SetColCount(kCols);
    model->BeginUpdate();
    model->SetRowCount(kRows + 1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            model->SetCell(c, r + 1, texts[size_t(r) * kCols + c]);
    model->EndUpdate();
}

// The copy is timed, its release is not (the grid is released outside the timing as well).
void BaselineFill(const std::vector<QString> &texts, Stopwatch &timed)
{
    timed.start();
    std::vector<QString> copy;
    copy.reserve(texts.size());
    for (const QString &t : texts)
        copy.push_back(t);
    benchmark::DoNotOptimize(copy.data());
    timed.stop();
}

// Only the sort itself is timed, as in the grid.
void BaselineSort(const std::vector<QString> &texts, int col, PairedRatio &timed)
{
    std::vector<QString> keys(kRows);
    for (int r = 0; r < kRows; ++r)
        keys[size_t(r)] = texts[size_t(r) * kCols + col];
    timed.startBaseline();
    std::vector<int> order(kRows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    benchmark::DoNotOptimize(order.data());
    timed.stopBaseline();
}

void BM_ReportGridFill(benchmark::State &state)
{
    const std::vector<QString> &texts = SourceTexts();
    Stopwatch grid, bare;
    for (auto _ : state) {
        TCDGrid view;
        view.SaveStyle = false;
        grid.start();
        FillGridFrom(view, texts);
        grid.stop();
        BaselineFill(texts, bare);
    }
    ReportRatio(state, grid.ns(), bare.ns());
}

void BM_ReportGridSort(benchmark::State &state)
{
    const std::vector<QString> &texts = SourceTexts();
    const int col = int(state.range(0));
    TCDGrid view;
    view.SaveStyle = false;
    FillGridFrom(view, texts);
    if (col == 1)
        view.Columns(1).SetDataType(cdNumeric);
    PairedRatio timed;
    bool ascending = true;
    for (auto _ : state) {
        timed.startProduct();
        view.SortBy(col, ascending);
        timed.stopProduct();
        BaselineSort(texts, col, timed);
        ascending = !ascending;
    }
    timed.report(state);
}

}  // namespace

BENCHMARK(BM_ReportGridFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportGridSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(9);
