#include "GP/IGPPainter.h"
#include "GP/WidgetStateRecord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/PointBeforeRect.h"

// note [seat hit test]
// The seat records itself in the event as the seat under test. Nothing is hit without a
// widget in the seat's place (the alert widget put there, else the seated one), without a
// surface in the event, in display state 2, for a seat hidden on an axis (not drawn, and
// left at the rectangle it last stood at by the passes), or for a seat of pass mode 3
// outside the event's second layer. The seat's rectangle in window coordinates is its rectangle
// through the event's recorders moved by the event's origin; the point is tested against
// it less the widget's margins (unless the seat ignores them), and, when the widget has a
// painter, against the painter's own shape. The event notes whether the point lies before
// the seat along the owner's direction (0 compares x, 1 compares y, others never). On a
// hit the whole rectangle becomes the event's rectangle and its corner the event's origin,
// so that the widget's children are tested from there.

namespace {

// The seated widget takes the input within the seat's state frame, unless the state then
// reads display 2.
template <typename Offer>
void OfferInStateFrame(IGPWidgetSeatBase* seat, CWidgetKeyEvent* record, Offer offer)
{
    RefPtr<IGPWidgetImpl> widget(seat->GetWidget());
    if (!widget || record == nullptr)
        return;
    WidgetStateRecord saved;
    const uint8_t enabled = seat->FillStateForSeat(&record->state, &saved);
    if (record->state.display != kDisplayHidden)
        offer(widget.Get());
    seat->RestoreStateForSeat(&record->state, &saved, enabled);
}

} // namespace

// Every seat a hit test passes asks: the manager is looked into only while it lists an
// alert, and never made here.
IGPWidgetImpl* IGPWidgetSeatBase::GetWidgetInPlace()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CGPAlertManager* alerts = registry != nullptr ? registry->PeekAlertManager() : nullptr;
    IGPWidgetImpl* alert = alerts != nullptr && !alerts->IsEmpty() ? alerts->Get(this) : nullptr;
    return alert != nullptr ? alert : GetWidget();
}

// See note [seat hit test].
bool IGPWidgetSeatBase::HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out)
{
    if (event == nullptr)
        return false;
    event->testedSeat = AsPlaced();
    return HitTestWidget(GetWidgetInPlace(), point, event, out);
}

bool IGPWidgetSeatBase::HitTestWidget(IGPWidgetImpl* widget, const CGPPoint* point, CWidgetInputEvent* event,
                                      CGPRect* out)
{
    if (widget == nullptr || point == nullptr || event == nullptr || event->surface == nullptr ||
        GetDisplay() == kDisplayHidden || IsHidden(true) || IsHidden(false) ||
        (GetPassMode() == 3 && event->secondLayer == 0))
        return false;
    ArrangeContext frame;
    frame.recorders = event->recorders;
    CGPRect whole;
    GetRect(&whole, &frame, widget, 1);
    whole.Offset(event->origin.x, event->origin.y);
    CGPRect inner = whole;
    if (!GetIgnoreMargins())
        widget->ApplyMargins(&inner);
    event->beforeSeat =
        PointBeforeRect(GetOwner() != nullptr ? GetOwner()->GetDirection() : 6, *point, inner) ? 1 : 0;
    if (!inner.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive))
        return false;
    IGPPainter* painter = widget->GetPainter(0, nullptr);
    if (painter != nullptr && !painter->HitTest(widget, &inner, point->x, point->y))
        return false;
    event->rect = whole;
    event->origin = CGPPoint(whole.left, whole.top);
    if (out != nullptr)
        *out = whole;
    return true;
}

// The seat answers no key or text itself: the widget's answer is kept in the record's handled
// byte, which ends the offer to the widgets after it (IGPWidgetImpl::OfferKey).
bool IGPWidgetSeatBase::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    OfferInStateFrame(this, record, [&](IGPWidgetImpl* widget) {
        if (widget->OnKey(code, flags, extra, record))
            record->handled = 1;
    });
    return false;
}

bool IGPWidgetSeatBase::OnText(const char* text, CWidgetKeyEvent* record)
{
    OfferInStateFrame(this, record, [&](IGPWidgetImpl* widget) {
        if (widget->OnChar(text, record))
            record->handled = 1;
    });
    return false;
}
