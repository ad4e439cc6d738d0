/*
 * Fills the draw context once, at construction, so a later change of the seat's enabled state does
 * not reach it.
 */
#include "gui/widgets/pieces/PieceDrawContext.h"

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

PieceDrawContext::PieceDrawContext(IGPSurface* surface, IGPWidgetImpl* drawer, const CGPRect& clip,
                                   uint8_t value)
{
    context.flag = value;
    context.clip = clip;
    context.rect = clip;
    context.surface = surface;
    // These point into this object, so a copy of context must not outlive it.
    context.recorders.horizontal = &m_horizontal;
    context.recorders.vertical = &m_vertical;
    IGPWidgetSeatImpl* seat = drawer != nullptr ? drawer->GetSeat(true) : nullptr;
    const uint8_t enabled = seat != nullptr ? static_cast<uint8_t>(seat->GetWindowEnableUp()) : 1;
    context.state.enabled = enabled;
    context.state.inheritedEnabled = enabled;
}
