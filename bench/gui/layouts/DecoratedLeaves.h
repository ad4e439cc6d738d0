#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// What the decoration and fold benchmarks draw: 10 000 empty leaves of irregular sizes and
// places, each wrapped in a background and that in a border (edges 1 to 3), drawn by the
// default painters onto a memory surface that clips as a real one does.

inline constexpr int kDecoratedLeaves = 10000;
inline constexpr int kDecoratedWidth = 1024;
inline constexpr int kDecoratedHeight = 768;

// The memory surface with a clip stack: fills are cut to the innermost clip, and a region
// fill fills each of its rectangles. It counts the fills that wrote pixels and their area.
class ClippingMemorySurface final : public MemorySurface
{
public:
    ClippingMemorySurface() : MemorySurface(kDecoratedWidth, kDecoratedHeight, 0) {}

    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override
    {
        if (!m_clips.empty()) {
            const CGPRect& clip = m_clips.back();
            left = std::max(left, clip.left);
            top = std::max(top, clip.top);
            right = std::min(right, clip.right);
            bottom = std::min(bottom, clip.bottom);
        }
        if (right > left && bottom > top) {
            ++fills;
            area += static_cast<int64_t>(right - left) * (bottom - top);
        }
        MemorySurface::FillRect(left, top, right, bottom, brush);
    }
    void FillRegion(const CGPRectList* region, const CGPBrush* brush) override
    {
        for (const CGPRectListNode* node = region->GetHead(); node != nullptr; node = node->next)
            FillRect(node->rect.left, node->rect.top, node->rect.right, node->rect.bottom, brush);
    }
    bool HasClip() override { return !m_clips.empty(); }
    GPClipToken* BeginClipRegion(const CGPRectList* region, bool) override
    {
        CGPRect bounds;
        region->GetBounds(bounds);
        if (!m_clips.empty())
            bounds.Intersect(m_clips.back());
        m_clips.push_back(bounds);
        // A token only tells EndClip that a clip was pushed; it is never read through.
        return reinterpret_cast<GPClipToken*>(&m_clips.back());
    }
    void EndClip(GPClipToken*) override
    {
        if (!m_clips.empty())
            m_clips.pop_back();
    }

    // What the fills covered, to show that both sides of a comparison do the same work.
    int64_t fills = 0;
    int64_t area = 0;

private:
    std::vector<CGPRect> m_clips;
};

class DecoratedBenchLeaf final : public CLQWidgetRect
{
public:
    DecoratedBenchLeaf() : CLQWidgetRect(1) {}

private:
    ~DecoratedBenchLeaf() override = default;
};

// The leaves, their borders (each arranged in its rectangle) and the painters they share.
class DecoratedLeaves
{
public:
    DecoratedLeaves()
    {
        std::mt19937 random(56);
        std::uniform_int_distribution<int> width(12, 80);
        std::uniform_int_distribution<int> height(16, 48);
        std::uniform_int_distribution<int> edge(1, 3);
        for (int i = 0; i < kDecoratedLeaves; ++i) {
            const int w = width(random);
            const int h = height(random);
            std::uniform_int_distribution<int> x(0, kDecoratedWidth - w);
            std::uniform_int_distribution<int> y(0, kDecoratedHeight - h);
            const CGPRect rect(0, 0, w, h);
            const CGPPoint origin(x(random), y(random));
            RefPtr<CLWBackground> background =
                RefPtr<CLWBackground>::Adopt(new CLWBackground(MakeRef<DecoratedBenchLeaf>().Get(), 1));
            background->SetFirstProvider(&m_backgroundPainter);
            RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(new CLWBorder(background.Get(), 1));
            border->SetFirstProvider(&m_borderPainter);
            const auto e = static_cast<int16_t>(edge(random));
            border->SetEdgesHV(e, e);
            for (CLQWidgetBuddy* buddy : {static_cast<CLQWidgetBuddy*>(border.Get()),
                                          static_cast<CLQWidgetBuddy*>(background.Get())}) {
                buddy->GetPrivateSeat()->SetHorzMode(7, 0);
                buddy->GetPrivateSeat()->SetVertMode(7, 0);
            }
            ArrangeWidget(border.Get(), &rect, 0, nullptr);
            rects.push_back(rect);
            origins.push_back(origin);
            inners.push_back(CGPRect(origin.x + e, origin.y + e, origin.x + w - e, origin.y + h - e));
            backgrounds.push_back(background);
            borders.push_back(border);
        }
    }
    DecoratedLeaves(const DecoratedLeaves&) = delete;
    DecoratedLeaves& operator=(const DecoratedLeaves&) = delete;
    ~DecoratedLeaves()
    {
        for (size_t i = 0; i < borders.size(); ++i) {
            borders[i]->SetFirstProvider(nullptr);
            backgrounds[i]->SetFirstProvider(nullptr);
        }
        borders.clear();
        backgrounds.clear();
        FreeWidgetRegistry();
    }

    // Draws each widget at its leaf's place, as a seat would.
    template <typename Widget>
    void DrawAll(ClippingMemorySurface& surface, const std::vector<RefPtr<Widget>>& widgets)
    {
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, kDecoratedWidth, kDecoratedHeight);
        for (size_t i = 0; i < widgets.size(); ++i) {
            context.seatRect = rects[i];
            context.origin = origins[i];
            widgets[i]->Draw(&surface, &context);
        }
    }

    std::vector<CGPRect> rects;    // each leaf's rectangle, from (0, 0)
    std::vector<CGPPoint> origins; // where it is drawn
    std::vector<CGPRect> inners;   // its background's rectangle on the surface
    std::vector<RefPtr<CLWBackground>> backgrounds;
    std::vector<RefPtr<CLWBorder>> borders;

private:
    CLQBorderPainterDefault m_borderPainter;
    CLQBackgroundPainterDefault m_backgroundPainter;
};

// The fills and pixels of one iteration, as counters beside the time.
template <typename State> void ReportFills(State& state, const ClippingMemorySurface& surface)
{
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["fills"] = static_cast<double>(surface.fills) / rounds;
    state.counters["pixels"] = static_cast<double>(surface.area) / rounds;
}

// One benchmark body: the bordered leaves drawn as they are, no wrapper around them.
template <typename State> void DrawBorderedLeavesBody(State& state)
{
    DecoratedLeaves leaves;
    ClippingMemorySurface surface;
    for (auto _ : state) {
        leaves.DrawAll(surface, leaves.borders);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDecoratedLeaves);
    ReportFills(state, surface);
}
