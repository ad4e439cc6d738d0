#include "gui/layouts/decorations/FrameLayers.h"

#include <cstdint>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// note [frame layers]
//   A painted frame draws two layers in a fixed order, its painter and the wrapped widget
//   (which comes first depends on the frame). m is the children mode taken from the
//   context, v the visibility mode.
//   m = 1 skips the first layer, m = 2 the second; m = 3 draws the painter only with
//   option bit 2; v = 1 skips the wrapped widget, v = 2 the painter.

FrameLayers ChooseFrameLayers(CLQWidgetRect* frame, WidgetDrawContext* context, PainterLayer painterLayer)
{
    FrameLayers layers;
    if (frame == nullptr || context == nullptr)
        return layers;
    const uint8_t visibility = frame->GetVisibility();
    const uint8_t mode = frame->TakeChildrenMode(context);
    const bool painterFirst = painterLayer == PainterLayer::First;
    const bool firstSkipped = mode == 1;
    const bool secondSkipped = mode == 2;
    layers.painter = visibility != 2 && !(painterFirst ? firstSkipped : secondSkipped) &&
                     !(mode == 3 && !frame->GetOption2());
    layers.widget = visibility != 1 && !(painterFirst ? secondSkipped : firstSkipped);
    return layers;
}

namespace {

struct GriddingKeys
{
    int64_t handle = 0;
    bool over = false;
};

GriddingKeys ReadGridding(IGPWidgetImpl* wrapped)
{
    uint8_t overScroller = 0;
    IGPGridding* gridding = wrapped != nullptr ? wrapped->GetGridding(&overScroller) : nullptr;
    return {static_cast<int64_t>(reinterpret_cast<uintptr_t>(gridding)), overScroller != 0};
}

RefPtr<CLQBDPropBag> MakeGriddingBagOf(const GriddingKeys& keys)
{
    const int64_t handle = keys.handle;
    const bool over = keys.over;
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        bag->SetInt64("gridding", &handle);
        bag->SetBool("over_scroller", &over);
    }
    return bag;
}

bool SameEdge(const CGPEdge& a, const CGPEdge& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

RefPtr<CLQBDPropBag> MakeGriddingBag(IGPWidgetImpl* wrapped)
{
    return MakeGriddingBagOf(ReadGridding(wrapped));
}

FrameBag::FrameBag() = default;
FrameBag::~FrameBag() = default;

CLQBDPropBag* FrameBag::WithEdge(const CGPEdge& edge)
{
    return Refresh(false, 0, false, edge);
}

CLQBDPropBag* FrameBag::WithGriddingAndEdge(IGPWidgetImpl* wrapped, const CGPEdge& edge)
{
    const GriddingKeys keys = ReadGridding(wrapped);
    return Refresh(true, keys.handle, keys.over, edge);
}

// A changed value makes a new bag rather than rewriting the kept one, so that the painter
// gets the names in the same order as from a bag made for the draw.
CLQBDPropBag* FrameBag::Refresh(bool gridded, int64_t gridding, bool over, const CGPEdge& edge)
{
    if (m_bag && m_gridded == gridded && m_gridding == gridding && m_over == over && SameEdge(m_edge, edge))
        return m_bag.Get();
    m_bag = gridded ? MakeGriddingBagOf({gridding, over}) : MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!m_bag)
        return nullptr;
    m_bag->SetEdge("edge", edge);
    m_gridded = gridded;
    m_gridding = gridding;
    m_over = over;
    m_edge = edge;
    return m_bag.Get();
}
