// The choice and value controls beside their yardsticks: a group of 1,000 radios checked one
// after another through the radio control, beside the widget-level radio chooser choosing
// the same seats directly; and 100,000 spin steps through the spin buttons' listener path
// into an edit, beside the same numbers written with snprintf into a buffer. The edit stands
// on the tests' engine without its call log, which would grow by every step and dominate.
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiRadio.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/controls/common/CQuiRadio.h"
#include "gui/controls/common/CQuiSpin.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/QuietTextEngine.h"

namespace {

constexpr int kRadioCount = 1000;
constexpr int kSpinSteps = 100000;

// 1,000 radios in a row, all of one chooser.
struct RadioGroupFixture
{
    RadioGroupFixture()
    {
        chooser = RefPtr<CQuiRadioChooser>::Adopt(NewQuiRadioChooser());
        row = MakeRef<CLKLayoutBox>(0, 1u);
        for (int index = 0; index < kRadioCount; ++index) {
            radios.push_back(RefPtr<IQuiControl>::Adopt(CQuiRadio::Create(nullptr)));
            dynamic_cast<IQuiRadio*>(radios.back().Get())->SetRadioChooser(chooser.Get());
            seats.push_back(row->InsertChild(WidgetFromControl(radios.back().Get()), false));
        }
    }
    ~RadioGroupFixture()
    {
        for (const RefPtr<IQuiControl>& radio : radios)
            dynamic_cast<IQuiRadio*>(radio.Get())->SetRadioChooser(nullptr);
        chooser->Select(nullptr);
        row->RemoveAllChildren(false);
    }

    RefPtr<CQuiRadioChooser> chooser;
    RefPtr<CLKLayoutBox> row;
    std::vector<RefPtr<IQuiControl>> radios;
    std::vector<IGPWidgetSeatImpl*> seats;
};

void BM_RadioControlsCheckedInTurn(benchmark::State& state)
{
    {
        RadioGroupFixture group;
        for (auto _ : state) {
            for (const RefPtr<IQuiControl>& radio : group.radios)
                dynamic_cast<IQuiRadio*>(radio.Get())->SetChecked(true);
        }
        state.SetItemsProcessed(state.iterations() * kRadioCount);
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_RadioControlsCheckedInTurn);

void BM_RadioChooserSelectsInTurn(benchmark::State& state)
{
    {
        RadioGroupFixture group;
        CWidgetRadioChooser* chooser = RadioWidgetChooserOf(group.chooser.Get());
        for (auto _ : state) {
            for (IGPWidgetSeatImpl* seat : group.seats)
                chooser->Select(seat, true);
        }
        state.SetItemsProcessed(state.iterations() * kRadioCount);
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_RadioChooserSelectsInTurn);

void BM_SpinStepsIntoAnEdit(benchmark::State& state)
{
    {
        auto control = RefPtr<IQuiControl>::Adopt(MakeSpinWithEdit<QuietTextEngine>());
        auto* spin = static_cast<CLQSpin*>(WidgetFromControl(control.Get()));
        for (auto _ : state) {
            for (int step = 0; step < kSpinSteps; ++step)
                spin->Step(true);
        }
        state.SetItemsProcessed(state.iterations() * kSpinSteps);
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_SpinStepsIntoAnEdit);

void BM_IntegerStepsWithSnprintf(benchmark::State& state)
{
    char text[16];
    int value = 0;
    for (auto _ : state) {
        for (int step = 0; step < kSpinSteps; ++step) {
            ++value;
            std::snprintf(text, sizeof text, "%d", value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSpinSteps);
}
BENCHMARK(BM_IntegerStepsWithSnprintf);

} // namespace
