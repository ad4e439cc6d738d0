#pragma once

#include <cstdint>

#include "GP/IGPDragSourceCallback.h"
#include "gui/layouts/behaviours/CLQDragger.h"

class IGPCursorSupplier;

// The dragger that starts a platform drag-and-drop at a press instead of tracking it
// (default style 6): its delegate fills the payload and chooses the image, and it is the
// drag's callback, telling the delegate that the data was dropped or the drag cancelled,
// then that the drag ended. While the drag runs, the window's cursor supplier gives the
// cursors for the effects (drag cursors (1, effect, widget id)).
class CLQDraggerAdvance : public CLQDragger, public IGPDragSourceCallback
{
public:
    CLQDraggerAdvance(IGPWidgetImpl* inner, uint32_t initialCount)
        : CLQDragger(inner, kDragPlatform, initialCount)
    {
    }

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // Any button's press starts the drag; the rest is the mouser's.
    bool OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;

    // IGPDragSourceCallback
    void OnDropped(IBDDragData* data, uint32_t effect) override;
    void OnCancelled(IBDDragData* data, uint32_t effect) override;
    void GiveFeedback(IBDDragData* data, uint32_t effect, CGPCursor* cursor) override;

protected:
    CLQDraggerAdvance(CLQDraggerAdvance& source, uint32_t initialCount) : CLQDragger(source, initialCount) {}
    ~CLQDraggerAdvance() override = default;

private:
    // The press's cursor supplier while its drag runs; borrowed, null otherwise.
    IGPCursorSupplier* m_dragCursors = nullptr;
};
