// The public faces' costs beside their yardsticks: 100,000 sets of "vert_interval" by name
// on a rich box beside as many IQuiRichBox::SetVertInterval calls (the dispatch by name and
// the value wrapping; the toolkit aims at 20 times at most for calls by name); and 1,000
// papers made, their border, background and four corners asked for and destroyed, beside
// the same widget trees made and released directly (the public faces; aim: 2 times at
// most). Intervals come from a seeded generator, so no two neighbouring calls set the same.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiPaper.h"
#include "QUI/IQuiRichBox.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/decorations/CLWBackground.h"

namespace {

constexpr int kIntervalSets = 100000;
constexpr int kPapers = 1000;

std::vector<int32_t> Intervals()
{
    std::mt19937 random(83);
    std::uniform_int_distribution<int32_t> interval(-200, 200);
    std::vector<int32_t> intervals(kIntervalSets);
    for (int32_t& value : intervals)
        value = interval(random);
    return intervals;
}

RefPtr<IQuiControl> MakeRichBox()
{
    return RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("rich_box", "", nullptr));
}

void BM_VertIntervalByName(benchmark::State& state)
{
    const std::vector<int32_t> intervals = Intervals();
    RefPtr<IQuiControl> box = MakeRichBox();
    auto value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
    for (auto _ : state) {
        for (int32_t interval : intervals) {
            value->SetInt(&interval);
            benchmark::DoNotOptimize(box->SetProperty("vert_interval", value.Get(), 0, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kIntervalSets);
}
BENCHMARK(BM_VertIntervalByName)->Unit(benchmark::kMillisecond);

void BM_VertIntervalDirectly(benchmark::State& state)
{
    const std::vector<int32_t> intervals = Intervals();
    RefPtr<IQuiControl> box = MakeRichBox();
    auto* rich = dynamic_cast<IQuiRichBox*>(box.Get());
    for (auto _ : state) {
        for (int32_t interval : intervals)
            rich->SetVertInterval(static_cast<int16_t>(interval));
        benchmark::DoNotOptimize(rich->GetVertInterval());
    }
    state.SetItemsProcessed(state.iterations() * kIntervalSets);
}
BENCHMARK(BM_VertIntervalDirectly)->Unit(benchmark::kMillisecond);

void BM_PapersAndTheirParts(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kPapers; ++i) {
            RefPtr<IQuiControl> control =
                RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("paper", "", nullptr));
            auto* paper = dynamic_cast<IQuiPaper*>(control.Get());
            benchmark::DoNotOptimize(paper->GetBorder());
            benchmark::DoNotOptimize(paper->GetBackground());
            for (int32_t corner = 0; corner < 4; ++corner)
                benchmark::DoNotOptimize(paper->GetCorner(corner));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPapers);
}
BENCHMARK(BM_PapersAndTheirParts)->Unit(benchmark::kMillisecond);

// The paper's tree without its public faces: the table with its fixed outer lines and four
// corner marks, in a background, in a border, its widgets named as the paper's parts name
// them. Named widgets of a tree without a window keep the tree parked until the library
// unloads, as the papers above are kept: unnamed trees would be freed at once and the two
// would not be alike.
void BM_PaperTreesDirectly(benchmark::State& state)
{
    const int16_t kEdges[4][4] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}};
    const int32_t kCorners[4][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    for (auto _ : state) {
        for (int i = 0; i < kPapers; ++i) {
            auto table = RefPtr<CLKLayoutTable>::Adopt(new CLKLayoutTable(3, 3, true, false, 1));
            for (int32_t index = 0; index < 3; ++index) {
                table->GetRow(index)->SetVertMode(index == 1 ? 7 : 1, index == 1 ? 0 : 24);
                table->GetColumn(index)->SetHorzMode(index == 1 ? 7 : 1, index == 1 ? 0 : 24);
            }
            for (int corner = 0; corner < 4; ++corner) {
                auto mark = RefPtr<CLWBorder>::Adopt(new CLWBorder(nullptr, 1));
                mark->SetEdges(kEdges[corner][0], kEdges[corner][1], kEdges[corner][2], kEdges[corner][3]);
                table->SetCellWidget(kCorners[corner][0], kCorners[corner][1], mark.Get());
            }
            auto background = RefPtr<CLWBackground>::Adopt(new CLWBackground(table.Get(), 1));
            auto border = RefPtr<CLWBorder>::Adopt(new CLWBorder(background.Get(), 1));
            border->SetName("border");
            background->SetName("background");
            for (const auto& cell : kCorners)
                table->GetCellWidget(cell[0], cell[1])->SetName("angular");
            benchmark::DoNotOptimize(border.Get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPapers);
}
BENCHMARK(BM_PaperTreesDirectly)->Unit(benchmark::kMillisecond);

} // namespace
