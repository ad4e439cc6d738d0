#include "gui/layouts/composites/CLQFrame.h"

#include <new>

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/decorations/CLWCover.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/decorations/CLWBackground.h"

// note [frame presses]
// The dragger hands its delegate the frame's seat rectangle and the press in window
// coordinates. The border fills the frame's seat, so its band is tested against a stack
// record whose origin puts the border's local seat rectangle on that window rectangle; the
// caption, deep inside the chain, is tested against the record its own window rectangle
// gives. A frame without a caption moves by nothing: a press off the border starts no
// operation, and the dragger still raises its event 23 at the release.

namespace {

constexpr uint8_t kFrameDefaultStyle = 2;
constexpr int16_t kFrameEdge = 3;
// The cover shows only the wrapped area box, never its own painter.
constexpr uint8_t kFrameCoverVisibility = 2;
constexpr uint8_t kFrameNoSizeType = 9;
constexpr uint8_t kFrameLastOrder = 3;

void FillFrameSeat(IGPWidgetSeatBase* seat)
{
    if (seat == nullptr)
        return;
    seat->SetHorzMode(kModeFill, 0);
    seat->SetVertMode(kModeFill, 0);
}

// The record whose origin carries the widget's local seat rectangle to the window one.
SeatStackRecord FrameRecordAt(IGPWidgetImpl* widget, const CGPRect& windowRect)
{
    CGPRect local;
    ComputeSeatRectLocal(widget, nullptr, &local, nullptr);
    SeatStackRecord record;
    record.origin = CGPPoint(windowRect.left - local.left, windowRect.top - local.top);
    return record;
}

} // namespace

void CLQFrame::CLQFrameDragger::FillDragData(uint32_t, IBDDragData*, uint32_t* allowedEffects)
{
    if (allowedEffects != nullptr)
        *allowedEffects = 0;
}

// See note [frame presses].
uint8_t CLQFrame::CLQFrameDragger::GetStyleForPress(const CGPRect* rect, const CGPPoint* point,
                                                    const CGPPoint*)
{
    if (m_frame == nullptr || rect == nullptr || point == nullptr)
        return 0;
    // A drag type switched off leaves its region to the next one: the border of a frame
    // that is not resizable does nothing, as the body does.
    CLWBorder* border = m_frame->GetBorder();
    if (border != nullptr && m_frame->IsStyleAllowed(kDragResize)) {
        SeatStackRecord record = FrameRecordAt(border, *rect);
        if (border->IsOnBorder(point, &record))
            return kDragResize;
    }
    IGPWidgetImpl* caption = m_frame->GetCaptionWidget();
    if (caption == nullptr)
        return 0;
    CGPRect captionRect;
    caption->GetRectInWindow(nullptr, &captionRect);
    SeatStackRecord record = FrameRecordAt(caption, captionRect);
    return m_frame->IsStyleAllowed(kDragMove) && caption->HitTestPoint(point, &record) ? kDragMove : 0;
}

IGPWidgetImpl* const* CLQFrame::CLQFrameDragger::GetDraggedWidgets(int32_t* count)
{
    if (count != nullptr)
        *count = 0;
    return nullptr;
}

int32_t CLQFrame::CLQFrameDragger::GetWidgetAt(const CGPPoint*, IGPWidgetImpl** widget)
{
    if (widget != nullptr)
        *widget = nullptr;
    return 0;
}

uint8_t CLQFrame::CLQFrameDragger::GetSizeTypeAt(const CGPRect* rect, const CGPPoint* point, const CGPPoint*)
{
    CLWBorder* border = m_frame != nullptr ? m_frame->GetBorder() : nullptr;
    if (border == nullptr || rect == nullptr || point == nullptr)
        return kFrameNoSizeType;
    SeatStackRecord record = FrameRecordAt(border, *rect);
    uint8_t code = kFrameNoSizeType;
    return border->BorderRegionAt(point, &code, &record) ? code : kFrameNoSizeType;
}

CLQFrame::CLQFrame(uint32_t initialCount) : CLQDragger(nullptr, kFrameDefaultStyle, initialCount)
{
    // The box is made vertical at once: direction 0 turned vertical is direction 1.
    auto box = RefPtr<CLKLayoutBox>::Adopt(new (std::nothrow) CLKLayoutBox(1, 1));
    auto cover = RefPtr<CLWCover>::Adopt(new (std::nothrow) CLWCover(1));
    if (!box || !cover)
        return;
    // The caption takes the height it measures and the body the rest: a caption seat that
    // filled too would split the frame in halves with the body.
    box->AppendEmptySeat();
    FillFrameSeat(box->AppendEmptySeat());
    cover->SetVisibility(kFrameCoverVisibility);
    cover->SetWrappedWidget(box.Get());
    auto background = RefPtr<CLWBackground>::Adopt(new (std::nothrow) CLWBackground(cover.Get(), 1));
    if (!background)
        return;
    auto border = RefPtr<CLWBorder>::Adopt(new (std::nothrow) CLWBorder(background.Get(), 1));
    if (!border)
        return;
    border->SetEdgesHV(kFrameEdge, kFrameEdge);
    for (IGPWidgetImpl* decoration :
         {static_cast<IGPWidgetImpl*>(background.Get()), static_cast<IGPWidgetImpl*>(cover.Get()),
          static_cast<IGPWidgetImpl*>(box.Get())})
        FillFrameSeat(decoration->GetSeat(false));
    SetInnerWidget(border.Get());
    m_dragger = RefPtr<CLQFrameDragger>::Adopt(new (std::nothrow) CLQFrameDragger(this));
    SetDelegate(m_dragger.Get());
}

CLQFrame::~CLQFrame()
{
    if (m_dragger)
        m_dragger->Forget();
}

IQXVObject* CLQFrame::Clone(uint32_t)
{
    auto copy = RefPtr<CLQFrame>::Adopt(new (std::nothrow) CLQFrame(1));
    if (!copy)
        return nullptr;
    copy->SetAreaOrder(m_areaOrder);
    for (const bool caption : {true, false}) {
        IGPWidgetImpl* source = caption ? GetCaptionWidget() : GetBodyWidget();
        if (source == nullptr)
            continue;
        auto widget = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(source->Clone(0)));
        if (!widget)
            return nullptr;
        if (caption)
            copy->SetCaptionWidget(widget.Get());
        else
            copy->SetBodyWidget(widget.Get());
    }
    IGPWidgetImpl* result = copy.Get();
    result->AddRef();
    return result;
}

CLWBorder* CLQFrame::GetBorder()
{
    return dynamic_cast<CLWBorder*>(GetInnerWidget());
}

CLWBackground* CLQFrame::GetBackground()
{
    CLWBorder* border = GetBorder();
    return border != nullptr ? dynamic_cast<CLWBackground*>(border->GetWrappedWidget()) : nullptr;
}

CLWCover* CLQFrame::GetCover()
{
    CLWBackground* background = GetBackground();
    return background != nullptr ? dynamic_cast<CLWCover*>(background->GetWrappedWidget()) : nullptr;
}

CLKLayoutBox* CLQFrame::GetAreaBox()
{
    CLWCover* cover = GetCover();
    return cover != nullptr ? dynamic_cast<CLKLayoutBox*>(cover->GetWrappedWidget()) : nullptr;
}

IGPWidgetSeatImpl* CLQFrame::GetCaptionSeat()
{
    CLKLayoutBox* box = GetAreaBox();
    if (box == nullptr)
        return nullptr;
    return CaptionIsFirst() ? box->GetFirstSeat() : box->GetLastSeat();
}

IGPWidgetSeatImpl* CLQFrame::GetBodySeat()
{
    CLKLayoutBox* box = GetAreaBox();
    if (box == nullptr)
        return nullptr;
    return CaptionIsFirst() ? box->GetLastSeat() : box->GetFirstSeat();
}

IGPWidgetImpl* CLQFrame::GetCaptionWidget()
{
    IGPWidgetSeatImpl* seat = GetCaptionSeat();
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPWidgetImpl* CLQFrame::GetBodyWidget()
{
    IGPWidgetSeatImpl* seat = GetBodySeat();
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

void CLQFrame::SetCaptionWidget(IGPWidgetImpl* widget)
{
    CLKLayoutBox* box = GetAreaBox();
    IGPWidgetSeatImpl* seat = GetCaptionSeat();
    if (box != nullptr && seat != nullptr && widget != nullptr)
        box->SetSeatWidget(seat, widget);
}

void CLQFrame::SetBodyWidget(IGPWidgetImpl* widget)
{
    CLKLayoutBox* box = GetAreaBox();
    IGPWidgetSeatImpl* seat = GetBodySeat();
    if (box != nullptr && seat != nullptr && widget != nullptr)
        box->SetSeatWidget(seat, widget);
}

void CLQFrame::SetAreaOrder(uint8_t order)
{
    if (order > kFrameLastOrder || order == m_areaOrder)
        return;
    if (CLKLayoutBox* box = GetAreaBox())
        box->Rearrange(box->GetFirstSeat(), box->GetLastSeat(), m_areaOrder, order);
    m_areaOrder = order;
}
