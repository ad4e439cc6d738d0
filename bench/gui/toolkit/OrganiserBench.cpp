// The organiser controls' two searches for work that is already done:
// - SupplyRoomScroll: a supply room over 100,000 demanders of 4 kinds, scrolled one row per
//   iteration through a window of 50, each step asking all 50 shown demanders for their
//   widgets as drawing does; the room reuses its recent and pooled buttons. Yardstick
//   MakeEveryDrawScroll: the same scrolling against a supplier that makes a new button for
//   every draw and lets the demander's previous one go.
// - FindOverlay: one of 1,000 announced overlays found by name through the toolkit's overlay
//   manager, the names drawn from a seeded generator. Yardstick FindOverlayYardstick: the
//   same names looked up by location key in a std::unordered_map.
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPWidgetSupplier.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlSupplier.h"
#include "QUI/IQuiOverlayManager.h"
#include "QUI/IQuiSupplyRoom.h"
#include "QUI/OverlayLocation.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/layouts/composition/CLOSupplyRoom.h"
#include "gui/layouts/overlay/CLOOverlay.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

constexpr int kDemanderCount = 100000;
constexpr int kShownRows = 50;
constexpr int kItemKinds = 4;
constexpr int kOverlayCount = 1000;

IQuiControl* MakeButton()
{
    return GetToolkitObject()->CreateControlByKind("button", "", nullptr);
}

// The application's supplier of a reusing room: buttons, renumbered when reused.
class ButtonSupplier final : public IQuiControlSupplier
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    IQuiControl* CreateControl(IQuiControl*) override { return MakeButton(); }
    void UpdateControl(IQuiControl* item, IQuiControl* control) override { control->SetID(item->GetID()); }
    bool MeasureItem(IQuiControl*, int32_t*, int32_t*) override { return false; }
};

// The yardstick's supplier: a new button for every draw; the demander lets its old one go.
class MakeEveryDrawSupplier final : public IGPWidgetSupplier
{
public:
    bool IsSet() override { return true; }
    bool Measure(IGPWidgetImpl*, int32_t*, int32_t*) override { return false; }
    IGPWidgetImpl* GetWidget(IGPWidgetImpl* demander) override
    {
        auto* asking = static_cast<CLODemander*>(demander);
        auto button = RefPtr<IQuiControl>::Adopt(MakeButton());
        button->SetID(ControlFromWidget(demander, false)->GetID());
        asking->SetHeldControl(button.Get());
        return WidgetFromControl(button.Get());
    }
};

// Holds the demanders as their parent, below a supply-room widget.
class BenchHolder final : public CLQWidgetRect
{
public:
    BenchHolder() : CLQWidgetRect(1) {}
    IQXVObject* Clone(uint32_t) override { return nullptr; }
};

class DemanderRows
{
public:
    explicit DemanderRows(IGPWidgetImpl* room) : m_holder(MakeRef<BenchHolder>())
    {
        m_holder->SetParent(room);
        m_rows.reserve(kDemanderCount);
        for (int index = 0; index < kDemanderCount; ++index) {
            auto demander =
                RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("demander", "", nullptr));
            demander->SetID(index + 1);
            auto* widget = static_cast<CLODemander*>(WidgetFromControl(demander.Get()));
            widget->SetReuseKey(static_cast<uint8_t>(index % kItemKinds));
            widget->SetParent(m_holder.Get());
            m_rows.push_back(demander);
        }
    }
    ~DemanderRows()
    {
        for (const RefPtr<IQuiControl>& row : m_rows)
            WidgetFromControl(row.Get())->SetParent(nullptr);
        m_rows.clear();
        m_holder->SetParent(nullptr);
    }

    // One row further down, then every shown row asks for its widget.
    void Step()
    {
        m_top = (m_top + 1) % (kDemanderCount - kShownRows);
        for (int row = 0; row < kShownRows; ++row) {
            IQXVObjectIterator* children = WidgetFromControl(m_rows[m_top + row].Get())->NewChildIterator(0);
            if (children != nullptr) {
                children->First(0);
                benchmark::DoNotOptimize(children->GetCurrent());
                children->Destroy();
            }
        }
    }

private:
    RefPtr<BenchHolder> m_holder;
    std::vector<RefPtr<IQuiControl>> m_rows;
    size_t m_top = 0;
};

void SupplyRoomScroll(benchmark::State& state)
{
    ButtonSupplier supplier;
    {
        auto room =
            RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("supply_room", "", nullptr));
        dynamic_cast<IQuiSupplyRoom*>(room.Get())->SetSupplier(&supplier);
        DemanderRows rows(WidgetFromControl(room.Get()));
        for (auto _ : state)
            rows.Step();
        state.SetItemsProcessed(state.iterations() * kShownRows);
    }
    FreeWidgetRegistry();
}
BENCHMARK(SupplyRoomScroll);

void MakeEveryDrawScroll(benchmark::State& state)
{
    MakeEveryDrawSupplier supplier;
    {
        auto room = MakeRef<CLOSupplyRoom>(&supplier, 1u);
        DemanderRows rows(room.Get());
        for (auto _ : state)
            rows.Step();
        state.SetItemsProcessed(state.iterations() * kShownRows);
    }
    FreeWidgetRegistry();
}
BENCHMARK(MakeEveryDrawScroll);

// 1,000 overlays named "overlay<n>", announced to the widget side, outside any window.
class AnnouncedOverlays
{
public:
    AnnouncedOverlays()
    {
        CGPOverlayManager* widgetSide = GetWidgetRegistry()->GetOverlayManager();
        // The toolkit's manager is its interface, as an application reaches it.
        m_manager = reinterpret_cast<IQuiOverlayManager*>(GetToolkitObject()->GetOverlayManager());
        for (int index = 0; index < kOverlayCount; ++index) {
            auto overlay = RefPtr<CLOOverlay>::Adopt(new CLOOverlay(nullptr, 1));
            m_names.push_back("overlay" + std::to_string(index));
            overlay->SetName(m_names.back().c_str());
            widgetSide->AnnounceSecond({}, overlay.Get());
            m_overlays.push_back(overlay);
        }
    }

    IQuiOverlayManager* m_manager;
    std::vector<std::string> m_names;
    std::vector<RefPtr<CLOOverlay>> m_overlays;
};

OverlayLocation NamedLocation(const std::string& name)
{
    return OverlayLocation{false, "", "", 0, "", name.c_str(), 0};
}

// The location key of a named overlay without plug-in, window or path.
std::string NamedKey(const std::string& name)
{
    return "n/::::" + name;
}

void FindOverlay(benchmark::State& state)
{
    {
        AnnouncedOverlays overlays;
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, kOverlayCount - 1);
        for (auto _ : state) {
            const OverlayLocation location =
                NamedLocation(overlays.m_names[static_cast<size_t>(pick(random))]);
            benchmark::DoNotOptimize(overlays.m_manager->FindOverlay(&location));
        }
    }
    FreeWidgetRegistry();
}
BENCHMARK(FindOverlay);

void FindOverlayYardstick(benchmark::State& state)
{
    {
        AnnouncedOverlays overlays;
        std::unordered_map<std::string, CLOOverlay*> byKey;
        for (size_t index = 0; index < overlays.m_overlays.size(); ++index)
            byKey.emplace(NamedKey(overlays.m_names[index]), overlays.m_overlays[index].Get());
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, kOverlayCount - 1);
        for (auto _ : state) {
            // The key is built for each lookup, as the manager is given a location.
            auto found = byKey.find(NamedKey(overlays.m_names[static_cast<size_t>(pick(random))]));
            benchmark::DoNotOptimize(found != byKey.end() ? ControlFromWidget(found->second, false)
                                                          : nullptr);
        }
    }
    FreeWidgetRegistry();
}
BENCHMARK(FindOverlayYardstick);

} // namespace
