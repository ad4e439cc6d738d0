/*
 * Starts a platform drag on a button press through StartWidgetDrag, with this object as the drag's
 * callback. Null and non-press events go to the base dragger. Drop and cancel callbacks are passed
 * to the current delegate, while the cursor supplier is set just around the StartWidgetDrag call.
 */
#include "gui/layouts/behaviours/CLQDraggerAdvance.h"

#include <new>

#include "GP/IGPCursorSupplier.h"
#include "GP/IGPWidgetDragger.h"
#include "common/graphics/CGPCursor.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/dragging/StartWidgetDrag.h"

namespace {

constexpr uint8_t kAdvanceDetailPressed = 0;
constexpr int8_t kAdvanceDragCursors = 1;

} // namespace

IQXVObject* CLQDraggerAdvance::Clone(uint32_t)
{
    return new (std::nothrow) CLQDraggerAdvance(*this, 1);
}

bool CLQDraggerAdvance::OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                      CWidgetInputEvent* event)
{
    if (event == nullptr || event->detail != kAdvanceDetailPressed)
        return CLQDragger::OnMouseButton(point, captureSlot, event);
    // Keeps this object alive until the return, since members are still used after the drag.
    RefPtr<IGPWidgetImpl> protector(this);
    // Held locally so OnDragEnded reaches the starting delegate even if SetDelegate replaces it
    // meanwhile.
    RefPtr<IGPWidgetDragger> delegate(GetDelegate());
    m_dragCursors = event->cursorSupplier;
    const int answer = StartWidgetDrag(GetId(), this, delegate.Get(), event);
    m_dragCursors = nullptr;
    // Runs even when the answer is 0.
    if (delegate)
        delegate->OnDragEnded(GetId());
    return answer != 0;
}

void CLQDraggerAdvance::OnDropped(IBDDragData*, uint32_t)
{
    if (RefPtr<IGPWidgetDragger> delegate = GetDelegate())
        delegate->OnDropped(GetId());
}

void CLQDraggerAdvance::OnCancelled(IBDDragData*, uint32_t)
{
    if (RefPtr<IGPWidgetDragger> delegate = GetDelegate())
        delegate->OnCancelled(GetId());
}

void CLQDraggerAdvance::GiveFeedback(IBDDragData*, uint32_t effect, CGPCursor* cursor)
{
    // The mask keeps the two low effect bits: 5 gives 1.
    if (m_dragCursors != nullptr && cursor != nullptr)
        m_dragCursors->FindCursorEx(kAdvanceDragCursors, static_cast<int8_t>(effect & 3), GetId(), cursor);
}
