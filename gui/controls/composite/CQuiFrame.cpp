/*
 * Exposes a frame widget as a control: its decorations, caption and body are reached as controls
 * or seats, its switches as plain values. Each call fetches the widget again through the owner; if
 * it is not a frame, getters answer null, false or 0 and setters do nothing. Widgets are turned
 * into controls on the way out and controls into widgets on the way in. Resizing and offset
 * dragging both go through one pair of helpers, which differ only in the drag type they are given.
 */
#include "gui/controls/composite/CQuiFrame.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/controls/decorations/CQuiBorder.h"
#include "gui/controls/decorations/CQuiCover.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The drag types the frame's switches stand for.
constexpr uint8_t kFrameResizeType = 3;
constexpr uint8_t kFrameOffsetType = 4;

} // namespace

IQuiControl* CQuiFrame::Create(IBDValueList*)
{
    // A failed allocation arrives at AttachNewControl as null instead of throwing.
    return AttachNewControl<CQuiFrame>(new (std::nothrow) CLQFrame(1));
}

CQuiFrame::CQuiFrame(CLQFrame* widget)
{
    AttachWidget(widget);
}

bool CQuiFrame::IsDragTypeAllowed(uint8_t type)
{
    CLQFrame* frame = Frame();
    return frame != nullptr && frame->IsStyleAllowed(type);
}

void CQuiFrame::AllowDragType(uint8_t type, bool allow)
{
    // The frame's own answer is dropped, so a caller who must know whether the change took hold
    // has to read it back through IsDragTypeAllowed.
    if (CLQFrame* frame = Frame())
        (void)frame->AllowStyle(type, allow);
}

IQuiControl* CQuiFrame::Impl::GetBorder()
{
    CLQFrame* frame = m_owner->Frame();
    // The wrapper class is named here because this part is known to be a border; the caption and
    // body may hold other kinds of widget, so they go through ControlFromWidget, which is given no
    // class.
    return frame != nullptr ? PartControlOf<CQuiBorder>(frame->GetBorder(), "border", "frame_border")
                            : nullptr;
}

IQuiControl* CQuiFrame::Impl::GetBackground()
{
    CLQFrame* frame = m_owner->Frame();
    return frame != nullptr
               ? PartControlOf<CQuiBackground>(frame->GetBackground(), "background", "frame_background")
               : nullptr;
}

IQuiControl* CQuiFrame::Impl::GetCover()
{
    CLQFrame* frame = m_owner->Frame();
    return frame != nullptr ? PartControlOf<CQuiCover>(frame->GetCover(), "cover", "frame_cover") : nullptr;
}

IGPWidgetSeat* CQuiFrame::Impl::GetCaptionSeat()
{
    CLQFrame* frame = m_owner->Frame();
    return frame != nullptr ? frame->GetCaptionSeat() : nullptr;
}

IQuiControl* CQuiFrame::Impl::GetCaptionControl()
{
    CLQFrame* frame = m_owner->Frame();
    return frame != nullptr ? ControlFromWidget(frame->GetCaptionWidget(), false) : nullptr;
}

void CQuiFrame::Impl::SetCaptionControl(IQuiControl* control)
{
    CLQFrame* frame = m_owner->Frame();
    // A null control is ignored and the present caption stays, so this call cannot be used to
    // empty the caption.
    if (frame != nullptr && control != nullptr)
        frame->SetCaptionWidget(WidgetFromControl(control));
}

IGPWidgetSeat* CQuiFrame::Impl::GetBodySeat()
{
    CLQFrame* frame = m_owner->Frame();
    return frame != nullptr ? frame->GetBodySeat() : nullptr;
}

IQuiControl* CQuiFrame::Impl::GetBodyControl()
{
    CLQFrame* frame = m_owner->Frame();
    return frame != nullptr ? ControlFromWidget(frame->GetBodyWidget(), false) : nullptr;
}

void CQuiFrame::Impl::SetBodyControl(IQuiControl* control)
{
    CLQFrame* frame = m_owner->Frame();
    // As with the caption, null leaves the present body in place.
    if (frame != nullptr && control != nullptr)
        frame->SetBodyWidget(WidgetFromControl(control));
}

uint8_t CQuiFrame::Impl::GetCaptionSide()
{
    CLQFrame* frame = m_owner->Frame();
    // The side is the frame's area order, untranslated in both directions. A 0 can therefore be a
    // real order or the sign of a missing frame.
    return frame != nullptr ? frame->GetAreaOrder() : 0;
}

void CQuiFrame::Impl::SetCaptionSide(uint8_t side)
{
    if (CLQFrame* frame = m_owner->Frame())
        frame->SetAreaOrder(side);
}

bool CQuiFrame::Impl::IsResizable()
{
    return m_owner->IsDragTypeAllowed(kFrameResizeType);
}

void CQuiFrame::Impl::SetResizable(bool resizable)
{
    // Passes type 3 alone; offset dragging is asked for separately, as type 4.
    m_owner->AllowDragType(kFrameResizeType, resizable);
}

bool CQuiFrame::Impl::IsOffsetDragEnabled()
{
    return m_owner->IsDragTypeAllowed(kFrameOffsetType);
}

void CQuiFrame::Impl::SetOffsetDragEnabled(bool enabled)
{
    m_owner->AllowDragType(kFrameOffsetType, enabled);
}

bool CQuiFrame::Impl::GetDeltaFromOrigin()
{
    CLQFrame* frame = m_owner->Frame();
    // The flag is the frame's relative mode with the same sense: true here is true there.
    return frame != nullptr && frame->IsRelativeMode();
}

void CQuiFrame::Impl::SetDeltaFromOrigin(bool fromOrigin)
{
    if (CLQFrame* frame = m_owner->Frame())
        frame->SetRelativeMode(fromOrigin);
}
