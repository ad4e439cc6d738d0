/*
 * Picks the widget that is to take the content when a frame is put around it, or null when nothing
 * should move.
 */
#include "gui/toolkit/content/QuiFraming.h"

#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

namespace {

bool FrameHolds(IGPWidgetImpl* frame, IGPWidgetImpl* widget)
{
    // The walk starts at the widget itself, so a frame used as its own container passes.
    for (IGPWidget2* at = widget; at != nullptr; at = at->GetParent()) {
        if (at == frame)
            return true;
    }
    return false;
}

} // namespace

IGPWidgetImpl* QuiFrameContainerOf(IQuiControl* frame, IQuiControl* container, IGPWidgetImpl* content)
{
    IGPWidgetImpl* frameWidget = WidgetFromControl(frame);
    if (frameWidget == nullptr || content == nullptr)
        return nullptr;
    IGPWidgetImpl* holder = container != nullptr ? WidgetFromControl(container) : frameWidget;
    if (holder == nullptr || !holder->IsContainer() || !FrameHolds(frameWidget, holder))
        return nullptr;
    return content->GetParent() == holder ? nullptr : holder;
}
