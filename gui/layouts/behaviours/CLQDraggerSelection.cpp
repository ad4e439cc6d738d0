#include "gui/layouts/behaviours/CLQDraggerSelection.h"

#include <new>

#include "GP/IGPPainter.h"
#include "GP/IGPWidget2Chooser.h"
#include "GP/PainterContext.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [selection dragger]
// Drawing: after the inner widget, every seat the chooser selected is recorded with its
// rectangle in the window, and the painter draws a sizing frame around it ("is_widget",
// "style" 5, "sizer_out" 7, "sizable_r" and "sizable_b" while the seat's width and height
// are fixed). A press on a recorded rectangle grown by the handles takes that seat and the
// handle under the point as the size type (9 inside); elsewhere the press has style 5 and
// size type 9. At the end a taken seat gets the resized rectangle's width and height as
// fixed sizes; without one the chooser selects the seat under the press alone. Either way
// the dragger asks for arrangement.

namespace {

constexpr uint8_t kSelectionFixedArrange = 1;

} // namespace

IQXVObject* CLQDraggerSelection::Clone(uint32_t)
{
    return new (std::nothrow) CLQDraggerSelection(*this, 1);
}

IGPWidgetSeatImpl* CLQDraggerSelection::SelectedSeatAt(const CGPPoint& point, CGPRect* rect)
{
    IGPWidgetImpl* clicked = nullptr;
    IGPWidget2Chooser* chooser = GetChooser(&clicked);
    IQXVObjectIterator* chosen = chooser != nullptr ? chooser->NewIterator() : nullptr;
    if (chosen == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* found = nullptr;
    for (chosen->First(0); found == nullptr && !chosen->IsEnd(0); chosen->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(chosen->GetCurrent());
        const std::vector<CGPRect>* rects = m_selection.Find(reinterpret_cast<uintptr_t>(seat));
        for (size_t i = 0; rects != nullptr && i < rects->size() && found == nullptr; ++i) {
            CGPRect grown = (*rects)[i];
            grown.InflateXY(kSizerHandle, kSizerHandle);
            if (grown.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
                found = seat;
                *rect = (*rects)[i];
            }
        }
    }
    chosen->Destroy();
    return found;
}

uint8_t CLQDraggerSelection::GetSizeTypeAt(const CGPPoint* point, CWidgetInputEvent*)
{
    CGPRect rect;
    if (point == nullptr || SelectedSeatAt(*point, &rect) == nullptr)
        return kSizeNone;
    return static_cast<uint8_t>(SizerHandleAt(rect, *point, kSizerHandle));
}

void CLQDraggerSelection::ChooseStyle(const CGPRect*, const CGPPoint* point, CMouserTrackInfo* record)
{
    record->style = kDragSelectionResize;
    record->sizeType = kSizeNone;
    CGPRect rect;
    if (IGPWidgetSeatImpl* seat = SelectedSeatAt(*point, &rect)) {
        record->value = reinterpret_cast<uintptr_t>(seat);
        record->rect = rect;
        record->sizeType = static_cast<uint8_t>(SizerHandleAt(rect, *point, kSizerHandle));
    }
}

void CLQDraggerSelection::ComputeSelectionRect(uint8_t sizeType, const CGPPoint& point, CGPRect* rect,
                                               CMouserTrackInfo* record)
{
    if (record->value == 0)
        return;
    *rect = record->rect;
    ApplySizeType(sizeType, point, SeatLimits(reinterpret_cast<IGPWidgetSeatImpl*>(record->value)), rect);
}

IGPWidgetSeatImpl* CLQDraggerSelection::PressedSeat(const CGPPoint& point, CWidgetInputEvent* event)
{
    IGPWidgetImpl* inner = GetInnerWidget();
    if (inner == nullptr || event == nullptr)
        return nullptr;
    // The hit test moves the event to the seat it hits: it is put back.
    const CGPPoint origin = event->origin;
    const CGPRect rect = event->rect;
    IGPWidgetImpl* child = inner->ChildAt(&point, false, event);
    event->origin = origin;
    event->rect = rect;
    return child != nullptr && child != inner ? child->GetEnclosingSeat() : nullptr;
}

bool CLQDraggerSelection::ApplySelectionResize(uint8_t sizeType, const CGPPoint& point, bool final,
                                               CMouserTrackInfo* record)
{
    if (!final)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    if (auto* seat = reinterpret_cast<IGPWidgetSeatImpl*>(record->value)) {
        CGPRect rect = record->rect;
        ApplySizeType(sizeType, point, SeatLimits(seat), &rect);
        seat->SetHorzMode(kSelectionFixedArrange, rect.Width());
        seat->SetVertMode(kSelectionFixedArrange, rect.Height());
    } else {
        IGPWidgetImpl* clicked = nullptr;
        IGPWidget2Chooser* chooser = GetChooser(&clicked);
        IGPWidgetSeatImpl* pressed = PressedSeat(record->pressPoint, record->event);
        if (chooser != nullptr) {
            chooser->BeginBatch();
            chooser->Clear(true);
            if (pressed != nullptr)
                chooser->Select(pressed, true);
            chooser->EndBatch(GetInnerWidget());
        }
    }
    (void)RequestArrange();
    return true;
}

bool CLQDraggerSelection::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const bool drawn = CLQDragger::Draw(surface, context);
    m_selection.Clear();
    IGPWidgetImpl* clicked = nullptr;
    IGPWidget2Chooser* chooser = GetChooser(&clicked);
    IQXVObjectIterator* chosen = chooser != nullptr ? chooser->NewIterator() : nullptr;
    if (chosen == nullptr)
        return drawn;
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    for (chosen->First(0); !chosen->IsEnd(0); chosen->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(chosen->GetCurrent());
        CGPRect rect;
        seat->GetRectInWindow(nullptr, &rect);
        if (rect.IsEmpty() || !m_selection.Add(reinterpret_cast<uintptr_t>(seat), rect) || !bag ||
            surface == nullptr)
            continue;
        const bool yes = true;
        const int8_t style = kDragSelectionResize;
        const int8_t out = kSizerHandle;
        const bool sizableRight = seat->GetArrangeType(0) == kSelectionFixedArrange;
        const bool sizableBottom = seat->GetArrangeType(1) == kSelectionFixedArrange;
        bag->SetBool("is_widget", &yes);
        bag->SetChar("style", &style);
        bag->SetChar("sizer_out", &out);
        bag->SetBool("sizable_r", &sizableRight);
        bag->SetBool("sizable_b", &sizableBottom);
        if (IGPPainter* painter = GetPainter(0, nullptr)) {
            PainterContext painting{0, GetInnerWidget(), context != nullptr ? &context->state : nullptr,
                                    nullptr, bag.Get()};
            painter->Draw(surface, &rect, &painting);
        }
    }
    chosen->Destroy();
    return drawn;
}
