// The list, table and tree controls against their yardsticks: 1,000 to 100,000 list rows
// inserted at the front through IQuiList::InsertRow against std::vector inserts at the
// front of as many pointers, and the same at irregular places near the front of a list
// whose rows have cells; a 1,000 x 10 table filled through the table proxy's calls by name
// against IQuiTable::SetControl; 100,000 tree nodes under 1,000 parents through
// IQuiTree::AddItem against the tree layout filled directly. The controls placed are made
// outside the timing.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiTree.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

// Two kinds of measurement share this code. For row inserts, InsertPlaces draws a sequence of
// positions once, and TimeListInserts and TimeVectorInserts replay it against a list control or a
// bare vector, so both do the same inserts. For tables and trees, TimeFilling makes the buttons
// and an empty target off the clock and times a fill function that each benchmark supplies. The
// timing frames that create controls free the widget registry once, after their last iteration,
// when the controls of every iteration have been let go.
constexpr int32_t kTableRows = 1000;
constexpr int32_t kTableColumns = 10;
constexpr int32_t kTreeParents = 1000;
constexpr int32_t kTreeChildren = 100000;

RefPtr<IQuiControl> MakeControl(const char* kind, IBDValueList* arguments = nullptr)
{
    return RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind(kind, "", arguments));
}

std::vector<RefPtr<IQuiControl>> MakeButtons(int32_t count)
{
    std::vector<RefPtr<IQuiControl>> buttons;
    buttons.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        buttons.push_back(MakeControl("button"));
    return buttons;
}

// Packs one object the way Call expects its arguments: a value inside a list. The table proxy
// benchmark calls this inside its timed loop, so the packing counts as part of the cost of a call
// by name. Used as a temporary there, the list lives until the Call it is passed to has returned.
RefPtr<IBDValueList> ObjectArgument(IQXVObject* object)
{
    auto value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueObject));
    value->SetObject(object);
    RefPtr<IBDValueList> list = MakeRef<CLQValueList>();
    list->AddTail(value.Get());
    return list;
}

// Where the rows go: all at the front, or within the first few rows, drawn the same way for
// the list and its yardstick.
std::vector<int32_t> InsertPlaces(int32_t rows, bool irregular)
{
    // The seed is fixed and the generator's output is reduced with a plain remainder, so equal
    // arguments give equal places on every run.
    std::mt19937 random(20261215u);
    std::vector<int32_t> places;
    places.reserve(static_cast<size_t>(rows));
    // Before insert i there are at least i rows, so a place from 0 to i is valid; the bound min(i
    // + 1, 5) keeps within that and stops at the first five places. For i = 0 the remainder by 1
    // gives 0, for i = 2 the place is 0 to 2, and from i = 4 on it is 0 to 4.
    for (int32_t i = 0; i < rows; ++i)
        places.push_back(
            irregular ? static_cast<int32_t>(random() % static_cast<uint32_t>(std::min(i + 1, 5))) : 0);
    return places;
}

// With cells: three columns and a control in each cell of a first row, so that every row
// inserted moves its cells too.
void TimeListInserts(benchmark::State& state, bool withCells)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    // The one flag selects both the cells and the irregular places; a list without cells is filled
    // at place 0 only.
    const std::vector<int32_t> places = InsertPlaces(rows, withCells);
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<IQuiControl> control = MakeControl("list");
        auto* list = dynamic_cast<IQuiList*>(control.Get());
        // Buttons 0 to 2 become the column controls and buttons 3 to 5 the cells of the first row;
        // without cells none are needed.
        std::vector<RefPtr<IQuiControl>> buttons = MakeButtons(withCells ? 6 : 0);
        if (withCells) {
            for (int32_t column = 0; column < 3; ++column)
                list->SetColumnControl(column, buttons[static_cast<size_t>(column)].Get());
            // The row has to exist before row 0 can take cell controls. It is added off the clock
            // and left out of the item count, which covers the inserted rows only.
            list->AppendRow();
            for (int32_t column = 0; column < 3; ++column)
                list->SetCellControl(0, column, buttons[static_cast<size_t>(3 + column)].Get());
        }
        state.ResumeTiming();
        for (int32_t place : places)
            benchmark::DoNotOptimize(list->InsertRow(place));
        state.PauseTiming();
        // The list goes before the buttons, so the buttons are still held here while it is torn
        // down. The pointer list borrows from control and is dead from this point on.
        control = nullptr;
        buttons.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    FreeWidgetRegistry();
}

void TimeVectorInserts(benchmark::State& state, bool irregular)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> places = InsertPlaces(rows, irregular);
    for (auto _ : state) {
        // The vector starts empty without a reserve, so its reallocations are timed along with the
        // shifting.
        std::vector<void*> pointers;
        // An insert at the front moves every pointer already there: 1,000 rows cost 0 + 1 + ... +
        // 999 = 499,500 moves, and ten times the rows cost about a hundred times as many. The
        // address stored is a mere filler and is never followed.
        for (int32_t place : places)
            pointers.insert(pointers.begin() + place, &pointers);
        benchmark::DoNotOptimize(pointers.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ListRowsInsertedAtTheFront(benchmark::State& state)
{
    TimeListInserts(state, false);
}
BENCHMARK(BM_ListRowsInsertedAtTheFront)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VectorPointersInsertedAtTheFront(benchmark::State& state)
{
    TimeVectorInserts(state, false);
}
BENCHMARK(BM_VectorPointersInsertedAtTheFront)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ListRowsWithCellsInsertedNearTheFront(benchmark::State& state)
{
    TimeListInserts(state, true);
}
BENCHMARK(BM_ListRowsWithCellsInsertedNearTheFront)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_VectorPointersInsertedNearTheFront(benchmark::State& state)
{
    TimeVectorInserts(state, true);
}
BENCHMARK(BM_VectorPointersInsertedNearTheFront)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Times fill once per iteration over new buttons and a new target from make; both are
// made and let go outside the timing.
template <typename Target, typename Make, typename Fill>
void TimeFilling(benchmark::State& state, int32_t count, Make make, Fill fill)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<RefPtr<IQuiControl>> buttons = MakeButtons(count);
        Target target = make();
        state.ResumeTiming();
        // Whatever fill creates for itself, such as proxies, argument lists or the vector of
        // parents, is also destroyed before it returns and so falls inside the timing.
        fill(target, buttons);
        state.PauseTiming();
        // Target has to accept nullptr, which lets it go while the buttons are still held and the
        // clock is stopped.
        target = nullptr;
        buttons.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    FreeWidgetRegistry();
}

RefPtr<IQuiControl> MakeTable()
{
    return MakeControl("table");
}

RefPtr<IQuiControl> MakeTree()
{
    return MakeControl("tree");
}

// A new proxy per row, so that every row starts at column 0.
void BM_TableFilledThroughTheProxy(benchmark::State& state)
{
    TimeFilling<RefPtr<IQuiControl>>(
        state, kTableRows * kTableColumns, MakeTable,
        [](RefPtr<IQuiControl>& control, std::vector<RefPtr<IQuiControl>>& buttons) {
            auto* table = dynamic_cast<IQuiTable*>(control.Get());
            // The table starts with its ten columns but no rows; the rows come in through the
            // proxies.
            table->SetTable(0, kTableColumns);
            auto result = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
            size_t next = 0;
            for (int32_t row = 0; row < kTableRows; ++row) {
                // Each proxy is given to the table first and receives its ten buttons afterwards.
                // That makes 1,000 calls on the table and 10,000 on proxies per iteration, while
                // the item count covers the 10,000 buttons only.
                auto proxy = RefPtr<IQuiControl>::Adopt(dynamic_cast<IQuiControl*>(table->ReservedD()));
                control->Call("AddItem", ObjectArgument(proxy.Get()).Get(), result.Get(), nullptr, 0);
                for (int32_t column = 0; column < kTableColumns; ++column)
                    proxy->Call("additem", ObjectArgument(buttons[next++].Get()).Get(), nullptr, nullptr, 0);
            }
        });
}
BENCHMARK(BM_TableFilledThroughTheProxy)->Unit(benchmark::kMillisecond);

// The cells are made by the layout first: SetControl fills made cells only.
void BM_TableFilledThroughSetControl(benchmark::State& state)
{
    TimeFilling<RefPtr<IQuiControl>>(
        state, kTableRows * kTableColumns, MakeTable,
        [](RefPtr<IQuiControl>& control, std::vector<RefPtr<IQuiControl>>& buttons) {
            auto* table = dynamic_cast<IQuiTable*>(control.Get());
            table->SetTable(kTableRows, kTableColumns);
            // This runs inside the timing, so making the 10,000 cells is part of the measured
            // cost.
            dynamic_cast<CLKLayoutTable*>(WidgetFromControl(control.Get()))->EnsureCells();
            size_t next = 0;
            // The buttons are used up row by row: row 2, column 3 takes button 2 * 10 + 3 = 23.
            for (int32_t row = 0; row < kTableRows; ++row) {
                for (int32_t column = 0; column < kTableColumns; ++column)
                    table->SetControl(row, column, buttons[next++].Get());
            }
        });
}
BENCHMARK(BM_TableFilledThroughSetControl)->Unit(benchmark::kMillisecond);

void BM_TreeFilledThroughAddItem(benchmark::State& state)
{
    TimeFilling<RefPtr<IQuiControl>>(
        state, kTreeParents + kTreeChildren, MakeTree,
        [](RefPtr<IQuiControl>& control, std::vector<RefPtr<IQuiControl>>& buttons) {
            auto* tree = dynamic_cast<IQuiTree*>(control.Get());
            // AddItem returns the seat of the new node, which is kept because the children below
            // name their parent by its seat.
            std::vector<IGPWidgetSeat*> parents;
            for (int32_t i = 0; i < kTreeParents; ++i)
                parents.push_back(tree->AddItem(buttons[static_cast<size_t>(i)].Get(), nullptr, false));
            // The children are dealt out in turn, so consecutive ones go to different parents and
            // each parent ends up with 100. Child 2,345 goes under parent 345 and uses button
            // 3,345, since the first 1,000 buttons are the parents.
            for (int32_t i = 0; i < kTreeChildren; ++i)
                tree->AddItem(buttons[static_cast<size_t>(kTreeParents + i)].Get(),
                              parents[static_cast<size_t>(i % kTreeParents)], false);
        });
}
BENCHMARK(BM_TreeFilledThroughAddItem)->Unit(benchmark::kMillisecond);

void BM_TreeLayoutFilledDirectly(benchmark::State& state)
{
    TimeFilling<RefPtr<CLKLayoutTree>>(
        state, kTreeParents + kTreeChildren,
        [] { return RefPtr<CLKLayoutTree>::Adopt(new CLKLayoutTree(1)); },
        [](RefPtr<CLKLayoutTree>& tree, std::vector<RefPtr<IQuiControl>>& buttons) {
            // The shape and order match the AddItem benchmark, with tree nodes in place of seats
            // as parent handles. Turning each button into its widget happens inside the timing.
            std::vector<CWidgetSeatTreeNode*> parents;
            for (int32_t i = 0; i < kTreeParents; ++i)
                parents.push_back(tree->AddNode(WidgetFromControl(buttons[static_cast<size_t>(i)].Get()),
                                                nullptr, INT32_MAX));
            for (int32_t i = 0; i < kTreeChildren; ++i)
                tree->AddNode(WidgetFromControl(buttons[static_cast<size_t>(kTreeParents + i)].Get()),
                              parents[static_cast<size_t>(i % kTreeParents)], INT32_MAX);
        });
}
BENCHMARK(BM_TreeLayoutFilledDirectly)->Unit(benchmark::kMillisecond);

} // namespace
