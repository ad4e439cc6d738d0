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

RefPtr<CLQBDPropBag> MakeGriddingBag(IGPWidgetImpl* wrapped)
{
    uint8_t overScroller = 0;
    IGPGridding* gridding = wrapped != nullptr ? wrapped->GetGridding(&overScroller) : nullptr;
    const int64_t handle = static_cast<int64_t>(reinterpret_cast<uintptr_t>(gridding));
    const bool over = overScroller != 0;
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        bag->SetInt64("gridding", &handle);
        bag->SetBool("over_scroller", &over);
    }
    return bag;
}
