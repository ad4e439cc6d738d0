// Clicks delivered to buttons made by kind name, through the control event adapter to an
// application's counting handler, against the same clicks delivered to the widgets' eventer
// lists with a plain counting eventer (the yardstick); and an action button stepping 1,000
// bound flips against a loop setting the flips' pages directly. The buttons hit are drawn
// from a seeded generator, so no two neighbouring clicks go to the same button.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPWidgetEventer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiControlEvent.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

// Buttons and flips are built before timing starts, and one timed iteration is a whole batch of
// work, not a single call. The click pair runs FireClickPairs over a ButtonRow and differs in what
// listens: a CountingHandler added to the controls or a CountingEventer added to their widgets.
// The flip pair works on equal sets from MakeBoundFlips, stepped through a bound action button or
// set in a plain loop. In all four the objects live in an inner block, so that they are gone
// before FreeWidgetRegistry is called.
constexpr int kButtonCount = 10000;
constexpr int kClickPairs = 100000;
constexpr int kBoundFlips = 1000;
constexpr int kFirings = 10000;
constexpr uint32_t kPressCode = 1;
constexpr uint32_t kClickCode = 2;

class CountingHandler final : public IQuiControlEvent
{
public:
    bool OnPress(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++count;
        return true;
    }
    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++count;
        return true;
    }
    int64_t count = 0;
};

class CountingEventer final : public IGPWidgetEventer
{
public:
    // The id is a constant, so two of these eventers could not be told apart by it; the benchmark
    // puts just one on a widget.
    uint64_t GetId() override { return 0xC11C; }
    bool OnEvent(IGPWidget2*, uint32_t, IBDPropBag*, IQXVObject**) override
    {
        ++count;
        return true;
    }
    int64_t count = 0;
};

// Ten thousand buttons in one box, and the random order of the clicks.
struct ButtonRow
{
    ButtonRow()
    {
        box = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{0}, 1u));
        for (int i = 0; i < kButtonCount; ++i) {
            auto button =
                RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("button", "", nullptr));
            box->InsertChild(WidgetFromControl(button.Get()), false);
            buttons.push_back(button);
        }
        // The seed is fixed, so both click benchmarks visit the buttons in the same order. 100,000
        // draws over 10,000 buttons come to about ten pairs a button.
        std::mt19937 random(20261214);
        std::uniform_int_distribution<int> pick(0, kButtonCount - 1);
        for (int i = 0; i < kClickPairs; ++i)
            order.push_back(pick(random));
    }

    RefPtr<CLKLayoutBox> box;
    std::vector<RefPtr<IQuiControl>> buttons;
    std::vector<int> order;
};

void FireClickPairs(ButtonRow& row)
{
    // Press and click go to the same widget one after the other, so a pass fires 200,000 events.
    // Finding the widget from its control is timed too, equally for both benchmarks.
    for (int index : row.order) {
        IGPWidgetImpl* widget = WidgetFromControl(row.buttons[static_cast<size_t>(index)].Get());
        widget->FireEvent(widget, kPressCode, nullptr, true);
        widget->FireEvent(widget, kClickCode, nullptr, true);
    }
}

void BM_ClicksThroughControlHandlers(benchmark::State& state)
{
    {
        ButtonRow row;
        CountingHandler handler;
        for (RefPtr<IQuiControl>& button : row.buttons)
            button->AddEventHandler(&handler, 0, 2, false);
        for (auto _ : state)
            FireClickPairs(row);
        benchmark::DoNotOptimize(handler.count);
        // The handler is declared after the row and so is destroyed before it; it has to be taken
        // off the buttons while both still exist.
        for (RefPtr<IQuiControl>& button : row.buttons)
            button->RemoveEventHandler(&handler);
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_ClicksThroughControlHandlers)->Unit(benchmark::kMillisecond);

void BM_ClicksThroughWidgetEventers(benchmark::State& state)
{
    {
        ButtonRow row;
        CountingEventer eventer;
        for (RefPtr<IQuiControl>& button : row.buttons)
            WidgetFromControl(button.Get())->AddEventer(&eventer, 2, false);
        for (auto _ : state)
            FireClickPairs(row);
        benchmark::DoNotOptimize(eventer.count);
        // The eventer too is a local that dies before the row, so the widgets must let go of it
        // here.
        for (RefPtr<IQuiControl>& button : row.buttons)
            WidgetFromControl(button.Get())->RemoveEventer(&eventer);
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_ClicksThroughWidgetEventers)->Unit(benchmark::kMillisecond);

std::vector<RefPtr<CLKLayoutFlip>> MakeBoundFlips()
{
    std::vector<RefPtr<CLKLayoutFlip>> flips;
    for (int i = 0; i < kBoundFlips; ++i) {
        auto flip = RefPtr<CLKLayoutFlip>::Adopt(new CLKLayoutFlip(false, false, 1));
        // Pages of irregular counts, so that the page each value shows differs.
        for (int page = 0; page < 2 + i % 5; ++page)
            flip->InsertChild(RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{0}, 1u)).Get(), false);
        flips.push_back(flip);
    }
    return flips;
}

void BM_ActionButtonStepsBoundFlips(benchmark::State& state)
{
    {
        std::vector<RefPtr<CLKLayoutFlip>> flips = MakeBoundFlips();
        auto control =
            RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("action_button", "", nullptr));
        // The kind made above has to implement IQuiActionButton, and its widget has to be a
        // CLQActionButton, since both cast results are used directly.
        IQuiActionButtonBinding* binding = dynamic_cast<IQuiActionButton*>(control.Get())->GetBinding();
        for (RefPtr<CLKLayoutFlip>& flip : flips)
            binding->BindNextWidget(flip.Get(), 1);
        auto* button = dynamic_cast<CLQActionButton*>(WidgetFromControl(control.Get()));
        for (auto _ : state) {
            // 10,000 firings over 1,000 bound flips make ten million flip steps in one iteration,
            // the same number as the direct loop below.
            for (int firing = 0; firing < kFirings; ++firing)
                button->OnAction(nullptr, nullptr);
        }
        benchmark::DoNotOptimize(flips[0]->GetIndex());
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_ActionButtonStepsBoundFlips)->Unit(benchmark::kMillisecond);

void BM_SettingFlipPagesDirectly(benchmark::State& state)
{
    {
        std::vector<RefPtr<CLKLayoutFlip>> flips = MakeBoundFlips();
        // The value keeps rising across iterations instead of starting again, so the flips are
        // handed a new number at each firing.
        int32_t value = 0;
        for (auto _ : state) {
            for (int firing = 0; firing < kFirings; ++firing) {
                ++value;
                for (RefPtr<CLKLayoutFlip>& flip : flips)
                    flip->SetValue(value, true);
            }
        }
        benchmark::DoNotOptimize(flips[0]->GetIndex());
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_SettingFlipPagesDirectly)->Unit(benchmark::kMillisecond);

} // namespace
