#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// A toolbar of N tools of irregular widths (8 to 48 px) arranged at 100 widths from wide
// (every tool fits) to narrow (one tool's room), at 100 and 1,000 tools, beside the
// yardstick: the same cuts found by a prefix-sum walk over a std::vector<int> of the widths
// that writes a hidden flag per tool, as the toolbar's row pass does per seat.

namespace {

constexpr int kToolbarWidths = 100;
constexpr int32_t kOverflowButtonWidth = 12;

class BenchTool final : public CLQWidgetRect
{
public:
    explicit BenchTool(int32_t width) : CLQWidgetRect(1), m_width(width) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = 24;
        return true;
    }

private:
    int32_t m_width;
};

std::vector<int32_t> IrregularToolWidths(int64_t count)
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int32_t> width(8, 48);
    std::vector<int32_t> widths(static_cast<size_t>(count));
    for (int32_t& value : widths)
        value = width(random);
    return widths;
}

// The widths to arrange at: from the whole row down to the widest tool, in even steps.
std::vector<int32_t> WideToNarrow(const std::vector<int32_t>& widths)
{
    int64_t total = 0;
    for (int32_t width : widths)
        total += width;
    const int64_t narrow = 48 + kOverflowButtonWidth;
    std::vector<int32_t> steps;
    for (int step = 0; step < kToolbarWidths; ++step)
        steps.push_back(static_cast<int32_t>(total - (total - narrow) * step / (kToolbarWidths - 1)));
    return steps;
}

RefPtr<CLQToolbar> MakeBenchToolbar(const std::vector<int32_t>& widths)
{
    RefPtr<CLQToolbar> toolbar = RefPtr<CLQToolbar>::Adopt(new CLQToolbar());
    toolbar->GetOverflowButton()->SetInnerWidget(MakeRef<BenchTool>(kOverflowButtonWidth).Get());
    for (int32_t width : widths)
        toolbar->InsertChild(MakeRef<BenchTool>(width).Get(), false);
    return toolbar;
}

void BM_ToolbarWideToNarrow(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularToolWidths(state.range(0));
    const std::vector<int32_t> steps = WideToNarrow(widths);
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<CLQToolbar> toolbar = MakeBenchToolbar(widths);
        state.ResumeTiming();
        for (int32_t width : steps) {
            const CGPRect area(0, 0, width, 24);
            ArrangeWidget(toolbar.Get(), &area, 0, nullptr);
        }
        benchmark::DoNotOptimize(toolbar->IsOut());
        state.PauseTiming();
        toolbar = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kToolbarWidths);
    FreeWidgetRegistry();
}
BENCHMARK(BM_ToolbarWideToNarrow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The yardstick: per width, the running sum of the widths decides which tools fit in the
// room the overflow button leaves (all of them when the row fits whole).
void BM_PrefixSumFit(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularToolWidths(state.range(0));
    const std::vector<int32_t> steps = WideToNarrow(widths);
    std::vector<char> hidden(widths.size());
    for (auto _ : state) {
        for (int32_t width : steps) {
            int64_t total = 0;
            for (int32_t tool : widths)
                total += tool;
            const int64_t room = total <= width ? width : width - kOverflowButtonWidth;
            int64_t sum = 0;
            bool cut = false;
            for (size_t index = 0; index < widths.size(); ++index) {
                sum += widths[index];
                cut = cut || sum > room;
                hidden[index] = cut ? 1 : 0;
            }
            benchmark::DoNotOptimize(hidden.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kToolbarWidths);
}
BENCHMARK(BM_PrefixSumFit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
