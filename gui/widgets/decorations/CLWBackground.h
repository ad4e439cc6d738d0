#pragma once

#include <cstdint>

#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/painters/KeptPainterBag.h"

// A buddy that paints a background through its own painter (type "background") and then
// draws the wrapped widget inside it. The painter draws with a bag kept between draws:
// "gridding" (the wrapped widget's gridding interface as an integer handle, 0 without
// one) and "over_scroller" (the byte that GetGridding wrote). Counted as the widget base;
// user-interface thread only.
class CLWBackground : public CLQWidgetBuddy, public CGPPainterManager
{
public:
    // wrapped: seated in the private seat (may be null). initialCount as the widget base.
    CLWBackground(IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject
    // A buddy copy with a fresh painter-manager part: painter settings are not copied.
    IQXVObject* Clone(uint32_t) override;

    // IGPWidget2
    // An opaque background takes over the requests of the widgets inside it, so their
    // redraw starts here; false without a painter.
    bool IsRequestTarget() override;

    // IGPWidgetImpl
    using IGPWidgetImpl::GetPainter;
    CLQPainterManager* GetPainterManager() override { return this; }
    // See note [background draw] in CLWBackground.cpp.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // IGPPainterManager
    const char* GetPainterType() override { return "background"; }

    // The painter the part makes for this widget with index 0 (borrowed), null without one.
    IGPPainter* GetPainter();

protected:
    CLWBackground(CLWBackground& source, uint32_t initialCount);
    ~CLWBackground() override = default;

private:
    // The background through the painter, in the rectangle less the margins.
    void PaintBackground(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context);

    KeptPainterBag m_bag; // the painter's, not copied by a clone
};
