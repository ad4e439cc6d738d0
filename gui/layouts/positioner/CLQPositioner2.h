#pragma once

#include <cstdint>

#include "gui/layouts/positioner/CLQPositioner.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// The positioner whose "dragger" painter draws a frame from the widget's corner to the
// buddy's offset, and the outline of the buddy while it is dragged. The buddy is draggable
// when made. Counted as the widget base; user-interface thread only.
class CLQPositioner2 : public CLQPositioner, public CGPPainterManager
{
public:
    explicit CLQPositioner2(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    using IGPWidgetImpl::GetPainter;
    CLQPainterManager* GetPainterManager() override { return this; }

    // IGPPainterManager
    const char* GetPainterType() override { return "dragger"; }

protected:
    CLQPositioner2(CLQPositioner2& source, uint32_t initialCount);
    ~CLQPositioner2() override = default;

    // CLQPositioner
    void DrawFrame(IGPSurface* surface, const CGPRect& rect, const CGPRect& place,
                   WidgetDrawContext* context) override;
    void DrawDragFeedback(IGPSurface* surface, const CGPRect& rect, const CGPPoint& previous,
                          const CGPPoint& point, const CGPPoint& start, CMouserTrackInfo* record) override;
    bool HasFrame() override { return true; }
    // With "style" 7 and the painter as its drawer.
    RefPtr<IGPWidgetImpl> MakeDragAgent() override;
};
