#pragma once

#include <cstdint>

#include "gui/layouts/decorations/CLQEdgeBase.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/painters/KeptPainterBag.h"

// An edge base that paints a border of its edge widths through its own painter (type
// "border") and then draws the wrapped widget inside. The painter's bag holds "edge" (the
// four widths), "gridding" and "over_scroller". Counted as the widget base;
// user-interface thread only.
class CLWBorder : public CLQEdgeBase, public CGPPainterManager
{
public:
    // wrapped: seated in the private seat (may be null). initialCount as the widget base.
    CLWBorder(IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject
    // An edge-base copy with a fresh painter-manager part: painter settings are not copied.
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    using IGPWidgetImpl::GetPainter;
    CLQPainterManager* GetPainterManager() override { return this; }
    // See note [border draw] in CLWBorder.cpp.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // IGPPainterManager
    const char* GetPainterType() override { return "border"; }

    // The painter the part makes for this widget with index 0 (borrowed), null without one.
    IGPPainter* GetPainter();

protected:
    CLWBorder(CLWBorder& source, uint32_t initialCount);
    ~CLWBorder() override = default;

private:
    KeptPainterBag m_bag; // the painter's, not copied by a clone
};
