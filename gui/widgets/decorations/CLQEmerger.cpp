#include "gui/widgets/decorations/CLQEmerger.h"

#include <new>

#include "GP/IGPWidgetSeatPath.h"
#include "common/graphics/CGPPoint.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/registry/CGPEmergerManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/CWidgetSeatEmerger.h"

// note [emerging]
// The emerging widget has no place in its owner's flow. It is arranged in the passes of
// the seat it stands by (the emerger manager calls ArrangeEmerging from that seat's pass):
// the space is the seat's rectangle grown by the place's margins, moved to (0, 0), and the
// emerger seat is placed in it by its alignment and gap and runs its pass as a buddy's
// private seat does (ArrangeSeatInGap), through the emerger's own recorders; the context's
// recorders, rectangle and pass result are put back afterwards.
// When that seat draws, the emerger manager hands the emerger to the window's emerger
// drawer, which draws it after the tree: DrawEmerging builds a draw context of its own at
// the grown rectangle (origin at its corner, clip the rectangle, percents 100/100, the
// caller's state bytes over a style-sheet stack of its own, the emerger's recorders) and
// the emerger seat draws. The grown rectangle is kept: HitTestEmerging tests the point
// there, with the event's origin and recorders set as the draw set them; a hit keeps the
// hit seat's rectangle as the event's saved hit rectangle, a miss puts the event back.
// Nothing of it happens while the emerger is not shown, or is hidden by its seat.

// note [emerger requests]
// Requests from the emerging subtree reach the emerger, whose own owner chain does not
// lead to where the emerging widget is seen:
// - a request with a seat path records the emerger seat in it first;
// - codes 1 to 4 (rectangles and finding one) and 13 (describing a location) end here:
//   the emerging widget's place is not in its owners' coordinates;
// - code 8 (arrangement): with the stop widget set, for the duration, to the common
//   ancestor of the emerger and the reference widget's container, the reference widget's
//   seat and then the emerger's own chain climb to it; then the ancestor takes the request
//   once, so that the shared part of the way is climbed once;
// - code 11 (redraw) is marked to take the rectangles of the seats above instead of its
//   own, and goes to that ancestor;
// - without a reference widget, and for every other code, the widget base's bubbling.

namespace {

CGPEmergerManager* Manager()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetEmergerManager() : nullptr;
}

} // namespace

CLQEmerger::CLQEmerger(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount)
{
    m_seat = RefPtr<CWidgetSeatEmerger>::Adopt(new (std::nothrow) CWidgetSeatEmerger(this, 1));
}

CLQEmerger::CLQEmerger(uint8_t kind, uint32_t initialCount) : CLQWidgetIncarnate(kind, initialCount)
{
    m_seat = RefPtr<CWidgetSeatEmerger>::Adopt(new (std::nothrow) CWidgetSeatEmerger(this, 1));
}

CLQEmerger::CLQEmerger(CLQEmerger& source, uint32_t initialCount) : CLQWidgetIncarnate(source, initialCount)
{
    m_seat = RefPtr<CWidgetSeatEmerger>::Adopt(new (std::nothrow) CWidgetSeatEmerger(this, 1));
}

CLQEmerger::~CLQEmerger()
{
    if (m_seat)
        m_seat->Detach();
}

IQXVObject* CLQEmerger::Clone(uint32_t)
{
    return new (std::nothrow) CLQEmerger(*this, 1);
}

bool CLQEmerger::HasPlaceBit(uint32_t bit) const
{
    return m_place.HasUserBit(bit);
}

void CLQEmerger::SetPlaceBit(uint32_t bit, bool on)
{
    m_place.SetUserBit(bit, on);
}

uint8_t CLQEmerger::GetPlace(IGPWidgetImpl** widget) const
{
    const uint8_t kind = m_place.GetKind();
    if (widget != nullptr)
        *widget = kind == CGPRelativePlace::kKindWidget ? static_cast<IGPWidgetImpl*>(m_place.GetWidget())
                                                        : nullptr;
    return kind;
}

void CLQEmerger::Unlist()
{
    IGPWidgetSeatBase* seat = m_listedSeat;
    m_listedSeat = nullptr;
    if (CGPEmergerManager* manager = seat != nullptr ? Manager() : nullptr)
        manager->Remove(seat, this);
}

void CLQEmerger::SetPlaceRect(const CGPRect& rect)
{
    RefPtr<IGPWidgetImpl> protector(this);
    Unlist();
    m_place.SetRect(rect);
}

void CLQEmerger::SetPlaceWidget(uint8_t kind, IGPWidgetImpl* widget)
{
    RefPtr<IGPWidgetImpl> protector(this);
    Unlist();
    if (kind != CGPRelativePlace::kKindWidget || widget == nullptr) {
        m_place.SetKind(kind);
        return;
    }
    m_place.SetWidget(widget);
    IGPWidgetSeatImpl* seat = widget->GetEnclosingSeat();
    CGPEmergerManager* manager = seat != nullptr ? Manager() : nullptr;
    if (manager == nullptr)
        return;
    if (manager->Add(seat, this))
        m_listedSeat = seat;
}

void CLQEmerger::SetPlaceMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_place.SetMargins(left, top, right, bottom);
}

CGPRect CLQEmerger::Grown(const CGPRect& rect) const
{
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    m_place.GetMargins(left, top, right, bottom);
    CGPRect grown = rect;
    grown.InflateSides(left, top, right, bottom);
    return grown;
}

void CLQEmerger::OnStateChanged(uint32_t code, uint32_t, uint32_t current)
{
    if (code == 8)
        SetPlaceBit(kHidden, current != 0);
}

// See note [emerging].
void CLQEmerger::ArrangeEmerging(bool horizontal, ArrangeContext* record)
{
    if (record == nullptr || !m_seat)
        return;
    const uint8_t direction = horizontal ? 0 : 1;
    CGPRect space = Grown(record->rect);
    space.MoveTo(0, 0);
    const SeatRecorderPair recorders = record->recorders;
    const CGPRect rect = record->rect;
    const int32_t passResult = record->passResult[direction];
    record->recorders.horizontal = &m_recorders[0];
    record->recorders.vertical = &m_recorders[1];
    ArrangeSeatInGap(&space, m_seat.Get(), record, nullptr, direction);
    record->recorders = recorders;
    record->rect = rect;
    record->passResult[direction] = passResult;
}

// See note [emerging].
bool CLQEmerger::DrawEmerging(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (!IsDrawable() || rect == nullptr || context == nullptr || !m_seat)
        return false;
    m_drawn = Grown(*rect);
    CGPStyleSheetStack styles;
    WidgetDrawContext own;
    own.flag = context->flag;
    own.clip = m_drawn;
    own.rect = m_drawn;
    own.origin = CGPPoint(m_drawn.left, m_drawn.top);
    own.surface = surface;
    own.state = context->state;
    own.state.styleSheets = &styles;
    own.recorders.horizontal = &m_recorders[0];
    own.recorders.vertical = &m_recorders[1];
    own.windowContext = context->windowContext;
    own.mouser = context->mouser;
    RefPtr<CWidgetSeatEmerger> seat = m_seat;
    return seat->IGPWidgetSeatBase::Draw(surface, &m_drawn, &own, false);
}

// See note [emerging].
bool CLQEmerger::HitTestEmerging(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (!IsDrawable() || point == nullptr || event == nullptr || !m_seat)
        return false;
    const CGPPoint origin = event->origin;
    const SeatRecorderPair recorders = event->recorders;
    event->origin = CGPPoint(m_drawn.left, m_drawn.top);
    event->recorders.horizontal = &m_recorders[0];
    event->recorders.vertical = &m_recorders[1];
    RefPtr<CWidgetSeatEmerger> seat = m_seat;
    if (seat->IGPWidgetSeatBase::HitTest(point, event, nullptr)) {
        event->savedHitRect = event->rect;
        return true;
    }
    event->origin = origin;
    event->recorders = recorders;
    return false;
}

bool CLQEmerger::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (CLQWidgetIncarnate::OnMouse(point, captureSlot, event))
        return true;
    IGPWidgetImpl* reference = nullptr;
    GetPlace(&reference);
    IGPWidgetSeatImpl* seat = reference != nullptr ? reference->GetEnclosingSeat() : nullptr;
    IGPWidgetSeatPath* path = event != nullptr ? event->seatPath : nullptr;
    if (seat == nullptr || path == nullptr || path->GetCurrent() != static_cast<IQXVObject*>(seat))
        return false;
    path->Next();
    IGPWidget2* owner = seat->GetOwner();
    return owner != nullptr && owner->OnMouseBubble(point, captureSlot, event);
}

IGPWidget2* CLQEmerger::SharedAncestor()
{
    IGPWidgetImpl* reference = nullptr;
    GetPlace(&reference);
    if (reference == nullptr)
        return nullptr;
    IGPWidget2* container = reference->GetParent();
    IGPWidget2* ancestor = CommonAncestorWidget(this, container != nullptr ? container : reference);
    // A reference inside the emerging subtree leads back here: the base's bubbling serves.
    return ancestor != static_cast<IGPWidget2*>(this) ? ancestor : nullptr;
}

void CLQEmerger::BubbleArrange(IGPWidget2* ancestor, CWidgetRequest* request)
{
    IGPWidgetImpl* reference = nullptr;
    GetPlace(&reference);
    IGPWidget2* stop = request->stopWidget;
    request->stopWidget = ancestor;
    if (IGPWidgetSeatImpl* seat = reference->GetEnclosingSeat())
        seat->BubbleRequest(kRequestArrange, request);
    CLQWidgetIncarnate::BubbleRequest(kRequestArrange, request);
    request->stopWidget = stop;
    ancestor->BubbleRequest(kRequestArrange, request);
}

// See note [emerger requests].
void CLQEmerger::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (request->seatPath != nullptr && m_seat)
        request->seatPath->Add(m_seat.Get());
    if ((code >= kRequestRectByPath && code <= kRequestFindRect) || code == kRequestDescribeLocation)
        return;
    IGPWidget2* ancestor = (code == kRequestArrange || code == kRequestRedraw) ? SharedAncestor() : nullptr;
    if (ancestor == nullptr) {
        CLQWidgetIncarnate::BubbleRequest(code, request);
        return;
    }
    RefPtr<IGPWidget2> keep(ancestor);
    if (code == kRequestArrange) {
        BubbleArrange(ancestor, request);
        return;
    }
    request->resetRect = 1;
    request->resetSeatRect = 1;
    ancestor->BubbleRequest(kRequestRedraw, request);
}
