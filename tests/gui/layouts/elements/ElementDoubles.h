#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPShapeLimnerObserver.h"
#include "GP/IGPSurface.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/FakeImages.h"

// Doubles for the element widgets' tests.

// A painter of a chosen type that records each draw: the rectangle, the widget, the item
// and the alignment bytes of the parameter bag, and on request the bag itself.
class ElementSpyPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    struct Drawn
    {
        CGPRect rect;
        IGPWidget* widget = nullptr;
        void* item = nullptr;
        bool hasParams = false;
        int8_t horizontal = -1;
        int8_t vertical = -1;
    };

    explicit ElementSpyPainter(const char* type) : CLQPainterImpl(type, type) {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        Drawn drawn;
        drawn.rect = *rect;
        drawn.widget = context->widget;
        drawn.item = context->item;
        drawn.hasParams = context->params != nullptr;
        if (context->params != nullptr && context->params->GetCount() != 0) {
            drawn.horizontal = context->params->GetChar("horz_align");
            drawn.vertical = context->params->GetChar("vert_align");
        }
        draws.push_back(drawn);
        if (keepParams)
            kept.push_back(RefPtr<IBDPropBag>(context->params));
    }

    std::vector<Drawn> draws;
    // When set, each draw's bag is kept, as a painter may keep it past the draw.
    bool keepParams = false;
    std::vector<RefPtr<IBDPropBag>> kept;
};

// A strip of frames: each cut is recorded and answered as a new picture of its size.
class StripBitmap final : public FakeBitmap
{
public:
    StripBitmap(int stripWidth, int stripHeight) : FakeBitmap("IGPBitmap")
    {
        width = stripWidth;
        height = stripHeight;
    }

    IGPBitmap* CreateSubBitmap(int x, int y, int cutWidth, int cutHeight) override
    {
        cuts.push_back(CGPRect(x, y, x + cutWidth, y + cutHeight));
        auto* cut = new FakeBitmap("IGPBitmap");
        cut->width = cutWidth;
        cut->height = cutHeight;
        return cut;
    }

    std::vector<CGPRect> cuts;
};

// Stands in for the shape limner: it records dots and replays each as one pixel at its
// mapped place, (trunc(x * sx) + origin.left, trunc(y * sy) + origin.top); its extent is
// the largest coordinates. Each dot and each clearing tells the observers, as the limner
// tells of each change. It counts what the shape asked of it.
class RecordingLimner
{
public:
    struct Dot
    {
        int x;
        int y;
    };

    void AddRef() { ++m_count; }
    int Release()
    {
        const int remaining = --m_count;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    void AddDot(int x, int y)
    {
        dots.push_back({x, y});
        Tell();
    }
    void Clear()
    {
        ++clears;
        dots.clear();
        Tell();
    }
    void AddObserver(IGPShapeLimnerObserver* observer) { observers.push_back(observer); }
    void RemoveObserver(IGPShapeLimnerObserver* observer)
    {
        observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    }
    void GetExtent(int32_t* width, int32_t* height)
    {
        ++extents;
        int32_t size[2] = {0, 0};
        for (const Dot& dot : dots) {
            size[0] = std::max(size[0], dot.x);
            size[1] = std::max(size[1], dot.y);
        }
        *width = size[0];
        *height = size[1];
    }
    void Replay(IGPSurface* surface, const CGPRect* origin, float sx, float sy)
    {
        scales.push_back({sx, sy});
        for (const Dot& dot : dots)
            surface->SetPixel(static_cast<int>(static_cast<float>(dot.x) * sx) + origin->left,
                              static_cast<int>(static_cast<float>(dot.y) * sy) + origin->top, 0);
    }
    void ResetVisits() { ++changeClears; }

    std::vector<Dot> dots;
    std::vector<IGPShapeLimnerObserver*> observers;
    std::vector<std::pair<float, float>> scales;
    int clears = 0;
    int extents = 0;
    int changeClears = 0;

private:
    void Tell()
    {
        const std::vector<IGPShapeLimnerObserver*> told = observers;
        for (IGPShapeLimnerObserver* observer : told)
            observer->OnLimnerChanged(nullptr);
    }

    int m_count = 1;
};
