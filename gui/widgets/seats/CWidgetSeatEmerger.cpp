/*
 * Stands in for an emerging widget: drawing and hit tests go on to the emerger, and the rectangle
 * comes from the pass recorders. Each use of the back pointer tests it first, since Detach clears
 * it while others may still hold the seat.
 */
#include "gui/widgets/seats/CWidgetSeatEmerger.h"

#include "GP/IGPSeatRecorder.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/decorations/CLQEmerger.h"

CWidgetSeatEmerger::CWidgetSeatEmerger(CLQEmerger* emerger, uint32_t count)
    : IGPWidgetSeatImpl(emerger, count), m_emerger(emerger)
{
    SetStateOverride(kSpecialSeatStateOverride);
}

void CWidgetSeatEmerger::GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl*, uint32_t)
{
    if (out == nullptr || context == nullptr)
        return;
    *out = CGPRect();
    if (IGPSeatRecorder* horizontal = context->recorders.horizontal)
        horizontal->GetSpan(this, &out->left, &out->right);
    if (IGPSeatRecorder* vertical = context->recorders.vertical)
        vertical->GetSpan(this, &out->top, &out->bottom);
}

IGPWidgetImpl* CWidgetSeatEmerger::GetWidget()
{
    return m_emerger != nullptr ? m_emerger->GetInnerWidget() : nullptr;
}

bool CWidgetSeatEmerger::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool)
{
    // Holds the emerger for the length of the call, so that it outlives whatever its own drawing
    // sets off.
    RefPtr<IGPWidgetImpl> emerger(m_emerger);
    return emerger && m_emerger->DrawEmerging(surface, clip, context);
}

bool CWidgetSeatEmerger::HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out)
{
    RefPtr<IGPWidgetImpl> emerger(m_emerger);
    if (!emerger || !m_emerger->HitTestEmerging(point, event))
        return false;
    if (out != nullptr)
        *out = event->rect;
    return true;
}

void CWidgetSeatEmerger::Detach()
{
    // Forgotten first, so that whatever ClearChild sets off already gets null from GetWidget.
    m_emerger = nullptr;
    ClearChild();
}
