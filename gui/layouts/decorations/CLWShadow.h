#pragma once

#include <cstdint>

#include "gui/layouts/decorations/CLQEdgeBase.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/painters/KeptPainterBag.h"

// An edge base whose widths are those of a shadow drawn by its own painter (type
// "shadow") under the wrapped widget. Counted as the widget base; user-interface thread
// only.
class CLWShadow : public CLQEdgeBase, public CGPPainterManager
{
public:
    // wrapped: seated in the private seat (may be null). initialCount as the widget base.
    CLWShadow(IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject
    // An edge-base copy with a fresh painter-manager part.
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // The painter first, with "edge", when a width is not 0; then the wrapped widget. The
    // layers are chosen as note [frame layers] in FrameLayers.cpp says.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // IGPPainterManager
    const char* GetPainterType() override { return "shadow"; }

protected:
    CLWShadow(CLWShadow& source, uint32_t initialCount);
    ~CLWShadow() override = default;

private:
    KeptPainterBag m_bag; // the painter's, not copied by a clone
};
