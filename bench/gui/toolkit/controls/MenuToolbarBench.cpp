// The menu and toolbar controls beside their yardsticks, in the same run. A menu of 1,000
// text items built through IQuiMenu::AddTextItem beside the same rows built through
// CLQMenu::AddTextItem on a bare menu widget (the public face; aim: 1.2 times at most). The
// overflow of a toolbar with 1,000 tools of which 10 fit, opened (its menu filled with copies
// of the 990 cut-off tools) and closed, beside a 990-item menu of such copies built directly
// (aim: 1.5 times at most). Captions and tool ids come from a seeded generator.
#include <new>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QUI/IQuiMenu.h"
#include "QUI/IQuiToolbar.h"
#include "bench/gui/toolkit/support/BenchControls.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/controls/common/CQuiMenu.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/popuppers/CQuiPopupperToolbar.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

constexpr int kMenuItems = 1000;
constexpr int kTools = 1000;
constexpr int kToolSize = 10;
constexpr int kToolsThatFit = 10;

std::vector<std::string> Captions()
{
    std::mt19937 random(86);
    std::vector<std::string> captions;
    for (int i = 0; i < kMenuItems; ++i)
        captions.push_back("&Item " + std::to_string(random() % 100000));
    return captions;
}

// A 10 x 10 tool that copies itself, as the overflow menu copies tools.
class BenchTool final : public CLQWidgetRect
{
public:
    BenchTool() : CLQWidgetRect(1) {}

    IQXVObject* Clone(uint32_t) override { return new (std::nothrow) BenchTool(); }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = kToolSize;
        *height = kToolSize;
        return true;
    }

private:
    ~BenchTool() override = default;
};

void BM_MenuControlAddTextItem(benchmark::State& state)
{
    const std::vector<std::string> captions = Captions();
    for (auto _ : state) {
        state.PauseTiming();
        auto control = RefPtr<IQuiControl>::Adopt(CQuiMenu::CreateOver<RecordingTextEngine>(nullptr));
        auto* menu = dynamic_cast<IQuiMenu*>(control.Get());
        state.ResumeTiming();
        for (int i = 0; i < kMenuItems; ++i)
            benchmark::DoNotOptimize(menu->AddTextItem(i + 1, captions[i].c_str(), nullptr, nullptr));
        state.PauseTiming();
        control = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMenuItems);
}
BENCHMARK(BM_MenuControlAddTextItem)->Unit(benchmark::kMillisecond);

void BM_MenuWidgetAddTextItem(benchmark::State& state)
{
    const std::vector<std::string> captions = Captions();
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = RefPtr<CLQMenu>::Adopt(new CLQMenu(0, 1));
        state.ResumeTiming();
        for (int i = 0; i < kMenuItems; ++i)
            benchmark::DoNotOptimize(menu->AddTextItem<RecordingTextEngine>(
                static_cast<uint32_t>(i + 1), captions[i].c_str(), nullptr, nullptr));
        state.PauseTiming();
        menu = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMenuItems);
}
BENCHMARK(BM_MenuWidgetAddTextItem)->Unit(benchmark::kMillisecond);

// A toolbar control of kTools tools arranged in the room of kToolsThatFit.
class CutToolbar
{
public:
    CutToolbar() : m_control(MakeBenchControl("toolbar"))
    {
        for (int i = 0; i < kTools; ++i) {
            auto tool = RefPtr<BenchTool>::Adopt(new BenchTool());
            tool->SetId(static_cast<uint32_t>(i + 1));
            Widget()->InsertChild(tool.Get(), false);
        }
        const CGPRect room(0, 0, kToolSize * kToolsThatFit, kToolSize);
        ArrangeWidget(Widget(), &room, 0, nullptr);
    }
    ~CutToolbar() { FreeWidgetRegistry(); }

    CLQToolbar* Widget() { return dynamic_cast<CLQToolbar*>(WidgetFromControl(m_control.Get())); }
    CQuiPopupperToolbar* Overflow()
    {
        return dynamic_cast<CQuiPopupperToolbar*>(Widget()->GetOverflowButton()->GetPopupService());
    }

private:
    RefPtr<IQuiControl> m_control;
};

void BM_ToolbarOverflowOpen(benchmark::State& state)
{
    CutToolbar toolbar;
    CQuiPopupperToolbar* overflow = toolbar.Overflow();
    auto* menu = dynamic_cast<CLQMenu*>(overflow->GetMenuWidget());
    for (auto _ : state) {
        benchmark::DoNotOptimize(overflow->GetGPPopupper(0, 0, nullptr));
        state.PauseTiming();
        if (menu->GetRowCount() != kTools - kToolsThatFit)
            state.SkipWithError("the overflow menu is not the cut-off tools");
        state.ResumeTiming();
        overflow->Close();
    }
    state.SetItemsProcessed(state.iterations() * (kTools - kToolsThatFit));
}
BENCHMARK(BM_ToolbarOverflowOpen)->Unit(benchmark::kMillisecond);

void BM_MenuOfCopiedTools(benchmark::State& state)
{
    std::vector<RefPtr<IGPWidgetImpl>> tools;
    for (int i = 0; i < kTools - kToolsThatFit; ++i)
        tools.push_back(RefPtr<IGPWidgetImpl>::Adopt(new BenchTool()));
    for (auto _ : state) {
        auto menu = RefPtr<CLQMenu>::Adopt(new CLQMenu(0, 1));
        int32_t row = 0;
        for (const RefPtr<IGPWidgetImpl>& tool : tools) {
            auto copy = RefPtr<IGPWidgetImpl>::Adopt(dynamic_cast<IGPWidgetImpl*>(tool->Clone(0)));
            // Each row carries the id of the tool it copies (11 to 1,000), as the overflow's
            // rows do: a row's mouser registers a non-zero id, which id 0 never did.
            const auto id = static_cast<uint32_t>(kToolsThatFit + row + 1);
            benchmark::DoNotOptimize(menu->InsertItem(id, row++, copy.Get(), nullptr, nullptr));
        }
        menu->RemoveAllChildren(false);
    }
    state.SetItemsProcessed(state.iterations() * (kTools - kToolsThatFit));
}
BENCHMARK(BM_MenuOfCopiedTools)->Unit(benchmark::kMillisecond);

} // namespace
