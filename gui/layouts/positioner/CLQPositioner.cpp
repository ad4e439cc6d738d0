/*
 * Lays out and draws an inner widget together with a second one, the buddy, which sits in a
 * position seat and can be dragged with the mouse. InnerRect is the common source of geometry: the
 * arrange passes, drawing and mouse hit-testing go through it, so they agree on where the inner
 * widget stands. The buddy's placement, offset and flags live in the seat, and the accessors here
 * only forward to it. PrepareTrack starts a buddy drag by setting the seat's dragging bit; the
 * later drag methods test that bit to tell a buddy drag from an ordinary one, and DrawParts leaves
 * the buddy out while it is set.
 */
#include "gui/layouts/positioner/CLQPositioner.h"

#include <algorithm>
#include <new>

#include "GP/IGPSeatRecorder.h"
#include "GP/IGPWidgetVisiter.h"
#include "GP/IGPWindow.h"
#include "common/graphics/GPCoord.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQDebug.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/drawing/CLQDrawAgent.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/requests/CWidgetRequest.h"

QXV_DEBUG_CHANNEL("layouts")

// note [positioner]
// Room of the buddy on an axis, with s its measured size there, by the seat's alignment on
// that axis: centre (2, 7) takes s / 2 at the near side and s - s / 2 at the far side; far
// (3) takes s at the far side; any other takes s at the near side. Only placement mode 0
// takes room: mode 1 moves the buddy by its offset over the inner widget, and the larger
// modes float it centred on its offset, as they are left out of the measured size too.
//
// Each pass: the inner widget runs it in the positioner's rectangle less the margins and
// the room; then the position seat is sized in the rectangle less the margins, aligned,
// moved by its place step (CWidgetSeatPosition::PlaceOn) and its own pass runs. Drawing
// follows: the inner widget in its room, then (unless the buddy is being dragged) the
// second variant's frame and the buddy.
//
// A drag of a draggable buddy: the press must lie within the buddy's measured size centred
// on the widget's corner moved by the offset, inflated by 1 (anywhere with drag-anywhere);
// every move shows the buddy centred on the pointer in a window drawing piece and makes the
// offset the pointer less the widget's corner; the release keeps it there and leaves the
// last frame on the screen. The dragging bit lasts as long as the press's track record, so
// a drag whose capture was lost does not leave the buddy hidden.

namespace {

constexpr uint8_t kPlacementWithRoom = 0;
// The last mode whose buddy counts in the measured size: MeasureSize compares with <=, so modes 0
// and 1 add the buddy and 2 upwards do not.
constexpr uint8_t kPlacementMeasured = 1;

// Held by the track record of a buddy drag: the seat's dragging bit goes when the record
// does, however the drag ended.
class PositionDragMark final : public CLQRefCountImpl<PositionDragMark, CLQObjectImpl<IQXVObject>>
{
public:
    // Setting the bit here ties it to the object's life: a drag is marked from the moment the mark
    // exists, before the record holds it.
    explicit PositionDragMark(CWidgetSeatPosition* seat) : m_seat(seat)
    {
        m_seat->PutBits(kPositionDragging, true);
    }

private:
    // Gives the counting base access to m_count and to the private destructor, which keeps other
    // code from deleting a mark that is still referenced.
    friend class CLQRefCountImpl<PositionDragMark, CLQObjectImpl<IQXVObject>>;
    ~PositionDragMark() { m_seat->PutBits(kPositionDragging, false); }

    // The first reference belongs to the creator; PrepareTrack adopts it instead of adding one.
    int m_count = 1;
    // Counted, so that the destructor still has a seat to clear the bit on when the positioner
    // goes before the track record.
    RefPtr<CWidgetSeatPosition> m_seat;
};

// Axis 0 is horizontal and reads x; the other value, 1, reads y. The same numbering runs through
// the passes and TakeRoom.
int32_t PositionerCoordOf(const CGPPoint& point, uint8_t axis)
{
    return axis == 0 ? point.x : point.y;
}

// A drag's offset: the largest int would read back as no offset, so it stops one below.
int32_t PositionerOffsetLess(int32_t value, int32_t origin)
{
    // The subtraction is done in 64 bits, so a point and an origin far apart cannot overflow
    // before the clamp.
    return std::min(ClampToCoord(static_cast<int64_t>(value) - origin), kPositionUnset - 1);
}

CGPPoint PositionerPointLess(const CGPPoint& point, const CGPPoint& origin)
{
    return CGPPoint(PositionerOffsetLess(point.x, origin.x), PositionerOffsetLess(point.y, origin.y));
}

// The inner widget then the buddy, passing over a missing one.
class PositionerChildIterator final : public CLQObjectIterator
{
public:
    PositionerChildIterator(IGPWidgetImpl* inner, IGPWidgetImpl* buddy) : m_items{inner, buddy} {}

    void First(uint32_t) override { m_index = From(0); }
    // Calling this at the end only raises the index further; IsEnd and GetCurrent compare with 2
    // and still report the end.
    void Next() override { m_index = From(m_index + 1); }
    bool IsEnd(uint32_t) override { return m_index >= 2; }
    void* GetCurrent() override { return m_index < 2 ? m_items[m_index] : nullptr; }

private:
    size_t From(size_t index) const
    {
        // With no inner widget but a buddy, First lands on index 1; with neither it lands on 2,
        // the end.
        while (index < 2 && m_items[index] == nullptr)
            ++index;
        return index;
    }

    IGPWidgetImpl* m_items[2]; // borrowed
    // Starts at the end, so GetCurrent answers null until First has been called.
    size_t m_index = 2;
};

// The event's place (origin and rectangle, window coordinates) moved onto the inner
// widget's for the scope: the inner widget hit-tests its children from where it stands.
class InnerEventPlace
{
public:
    // inner: the inner widget's rectangle inside the positioner's, from its corner.
    InnerEventPlace(CWidgetInputEvent* event, const CGPRect& inner)
        : m_event(event), m_origin(event->origin), m_rect(event->rect)
    {
        // With the event's origin at (100, 50) and an inner rectangle starting at (10, 5), the
        // inner widget sees its origin at (110, 55).
        event->origin = CGPPoint(AddCoord(m_origin.x, inner.left), AddCoord(m_origin.y, inner.top));
        if (!m_rect.IsNull()) {
            // The inner rectangle is relative to the positioner's corner, so it is shifted by the
            // saved rectangle's corner: (10, 5, 180, 95) in an event rectangle at (100, 50)
            // becomes (110, 55, 280, 145). A null rectangle stays as it came.
            event->rect = inner;
            event->rect.Offset(m_rect.left, m_rect.top);
        }
    }
    // The event belongs to the caller, which goes on using it with the positioner's own place; the
    // destructor restores that on every way out of the scope.
    ~InnerEventPlace()
    {
        m_event->origin = m_origin;
        m_event->rect = m_rect;
    }
    // Not copyable, since a copy would write the saved place back a second time, at the end of its
    // own life.
    InnerEventPlace(const InnerEventPlace&) = delete;
    InnerEventPlace& operator=(const InnerEventPlace&) = delete;

private:
    CWidgetInputEvent* m_event;
    CGPPoint m_origin;
    CGPRect m_rect;
};

// The format must take exactly two integers, the left and right edges; top and bottom are not
// traced.
void TracePositionerLine(const char* format, const CGPRect& rect)
{
    if (LQDebugChannelHere::s_channel.IsOn())
        DebugPrint(true, format, rect.left, rect.right);
}

} // namespace

CLQPositioner::CLQPositioner(uint32_t initialCount)
    : CLQMouser(static_cast<IGPWidgetImpl*>(nullptr), initialCount, kMouserEnabled),
      m_seat(MakeRef<CWidgetSeatPosition>(this, 1u))
{
    SetIgnorePresses(false);
}

CLQPositioner::CLQPositioner(CLQPositioner& source, uint32_t initialCount)
    : CLQMouser(source, initialCount), m_margins{source.m_margins[0], source.m_margins[1],
                                                 source.m_margins[2], source.m_margins[3]}
{
    // CountInsetsReachingOut takes the state before and after a change. A copy goes from false to
    // its margins' state, SetOptions from old to new, and the destructor back to false, so a
    // widget's share is taken away again when it goes.
    CountInsetsReachingOut(false, InsetsReachOut(m_margins));
    // The clone gets a seat of its own, bound to it and not to the source, so moving one buddy
    // leaves the other's offset alone. CloneFor's reference is adopted, not added to.
    if (source.m_seat)
        m_seat = RefPtr<CWidgetSeatPosition>::Adopt(
            static_cast<CWidgetSeatPosition*>(source.m_seat->CloneFor(this)));
}

CLQPositioner::~CLQPositioner()
{
    CountInsetsReachingOut(InsetsReachOut(m_margins), false);
    if (m_seat) {
        // The seat can outlive this widget, for one through the PositionDragMark of a drag still
        // on record, so it is emptied here and not merely let go.
        m_seat->ClearChild();
        m_seat.Reset();
    }
}

IQXVObject* CLQPositioner::Clone(uint32_t)
{
    // The word passed in is ignored. The clone starts with one reference for the caller; null when
    // memory runs out.
    return new (std::nothrow) CLQPositioner(*this, 1);
}

void CLQPositioner::SetBuddyWidget(IGPWidgetImpl* widget)
{
    // Held for the call, in case exchanging the buddy leads to this widget's release.
    RefPtr<IGPWidgetImpl> protector(this);
    if (m_seat)
        m_seat->SetWidget(widget);
}

IGPWidgetImpl* CLQPositioner::GetBuddyWidget() const
{
    return m_seat ? m_seat->GetWidget() : nullptr;
}

void CLQPositioner::SetDraggable(bool draggable)
{
    // The flags are kept in the seat: without one, setting does nothing and the getters answer
    // false.
    if (m_seat)
        m_seat->PutBits(kPositionDraggable, draggable);
}

bool CLQPositioner::IsDraggable() const
{
    return m_seat && m_seat->TestBits(kPositionDraggable);
}

void CLQPositioner::SetDragAnywhere(bool anywhere)
{
    if (m_seat)
        m_seat->PutBits(kPositionDragAnywhere, anywhere);
}

bool CLQPositioner::IsDragAnywhere() const
{
    return m_seat && m_seat->TestBits(kPositionDragAnywhere);
}

void CLQPositioner::SetPlacement(uint8_t mode)
{
    if (m_seat)
        m_seat->SetPlacement(mode);
}

uint8_t CLQPositioner::GetPlacement() const
{
    return m_seat ? m_seat->GetPlacement() : 0;
}

void CLQPositioner::SetOffset(int32_t x, int32_t y)
{
    if (m_seat)
        m_seat->SetOffset(x, y);
}

void CLQPositioner::GetOffset(int32_t* x, int32_t* y) const
{
    // Without a seat both coordinates read kPositionUnset, the value that stands for no offset,
    // and not 0, which is a real offset.
    if (x != nullptr)
        *x = m_seat ? m_seat->GetOffsetX() : kPositionUnset;
    if (y != nullptr)
        *y = m_seat ? m_seat->GetOffsetY() : kPositionUnset;
}

void CLQPositioner::SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    // Has to be read before the margins are overwritten, as the count below needs the old state as
    // well as the new.
    const bool before = InsetsReachOut(m_margins);
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    CountInsetsReachingOut(before, InsetsReachOut(m_margins));
}

IQXVObjectIterator* CLQPositioner::NewChildIterator(uint32_t flag)
{
    // For a non-zero behaviour kind the base decides what is listed, and the buddy is not added to
    // it.
    if (GetBehaviourKind() != 0)
        return CLQMouser::NewChildIterator(flag);
    // The iterator borrows both widgets, so they must stay in place while it is in use. Null when
    // memory runs out.
    return new (std::nothrow) PositionerChildIterator(GetInnerWidget(), GetBuddyWidget());
}

void CLQPositioner::Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                          uintptr_t c, uintptr_t d)
{
    if (visitor == nullptr)
        return;
    // Visitors run outside code, so this widget is held throughout, and the buddy is held below
    // while it is visited.
    RefPtr<IGPWidgetImpl> protector(this);
    // The base goes first, then the buddy with the same arguments, unless the visitor stopped in
    // between.
    CLQMouser::Visit(record, visitor, a, b, c, d);
    if (RefPtr<IGPWidgetImpl> buddy = GetBuddyWidget(); buddy && !visitor->IsStopped())
        buddy->Visit(record, visitor, a, b, c, d);
}

CGPRect CLQPositioner::InnerPlace(const CWidgetInputEvent* event)
{
    const CGPRect& rect = event->rect;
    // Only the size of the event's rectangle is used. Moving it to (0, 0) makes the result
    // relative to the positioner's corner, as InnerEventPlace expects.
    return InnerRect(CGPRect(0, 0, rect.Width(), rect.Height()), nullptr);
}

IGPWidgetImpl* CLQPositioner::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return CLQMouser::ChildAt(point, deep, event);
    // The argument is worked out before the guard changes the event; InnerPlace reads event->rect
    // and would otherwise see the inner rectangle and take the margins off twice.
    InnerEventPlace place(event, InnerPlace(event));
    return CLQMouser::ChildAt(point, deep, event);
}

bool CLQPositioner::OfferMouseToInner(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                      CWidgetInputEvent* event)
{
    if (event == nullptr)
        return CLQMouser::OfferMouseToInner(point, captureSlot, event);
    InnerEventPlace place(event, InnerPlace(event));
    return CLQMouser::OfferMouseToInner(point, captureSlot, event);
}

uint8_t CLQPositioner::GetDirection()
{
    // What is answered as the direction is the seat's placement mode, or 0 without a seat.
    return GetPlacement();
}

void CLQPositioner::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    // A redraw asked for from inside is turned into one for the whole positioner: the buddy may
    // lie over the inner widget, and redrawing one of them alone could spoil the overlap. Other
    // requests pass on unchanged.
    if (code == kRequestRedraw && request != nullptr) {
        request->target = this;
        request->seat = nullptr;
        request->resetRect = 1;
        request->retargeted = 1;
    }
    CLQMouser::BubbleRequest(code, request);
}

void CLQPositioner::ApplyMargins(CGPRect* rect)
{
    // Margins are signed and in the order left, top, right, bottom; a negative one moves its side
    // outwards.
    if (rect != nullptr)
        rect->DeflateSides(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
}

CGPPoint CLQPositioner::MeasureBuddy(ArrangeContext* context)
{
    if (!m_seat || m_seat->GetWidget() == nullptr)
        return CGPPoint();
    // Drawing and mouse handling measure outside an arrange pass and have no context to give, so a
    // fresh one serves for the call.
    ArrangeContext own;
    int32_t size[2] = {0, 0};
    m_seat->MeasureSeat(context != nullptr ? context : &own, &size[0], &size[1]);
    return CGPPoint(size[0], size[1]);
}

void CLQPositioner::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Measured into locals, because the caller may pass null for a side it does not want.
    int32_t size[2] = {0, 0};
    CLQMouser::MeasureSize(context, &size[0], &size[1]);
    if (GetPlacement() <= kPlacementMeasured) {
        // The buddy adds to both sides, whatever its alignment: an inner widget of 200 x 100 with
        // a buddy of 40 x 20 measures 240 x 120.
        const CGPPoint buddy = MeasureBuddy(context);
        size[0] = AddCoord(size[0], buddy.x);
        size[1] = AddCoord(size[1], buddy.y);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

void CLQPositioner::TakeRoom(uint8_t axis, const CGPPoint& buddySize, CGPRect* rect)
{
    if (GetPlacement() != kPlacementWithRoom || !m_seat)
        return;
    const int32_t size = PositionerCoordOf(buddySize, axis);
    // References to the two edges on this axis, so the cases below change the rectangle directly
    // and serve both axes.
    int32_t& near = axis == 0 ? rect->left : rect->top;
    int32_t& far = axis == 0 ? rect->right : rect->bottom;
    // On a span of 0 to 100 with a buddy of 25, centre leaves 12 to 87, far leaves 0 to 75 and
    // near leaves 25 to 100. A near buddy of 120 would leave 120 to 100, which is closed up below
    // to an empty span at 120.
    switch (m_seat->GetAlign(axis == 0)) {
    case kAlignCentre:
    case kAlignCentreNotBeyond:
        near = AddCoord(near, size / 2);
        far = AddCoord(far, -static_cast<int64_t>(size - size / 2));
        break;
    case kAlignEnd:
        far = AddCoord(far, -static_cast<int64_t>(size));
        break;
    default:
        near = AddCoord(near, size);
        break;
    }
    // A buddy larger than the rectangle leaves the inner widget nothing, not less.
    if (far < near)
        far = near;
}

CGPRect CLQPositioner::InnerRect(const CGPRect& rect, ArrangeContext* context)
{
    CGPRect inner = rect;
    ApplyMargins(&inner);
    // Only mode 0 needs the size, as TakeRoom returns at once in the others; this spares them the
    // measuring.
    const CGPPoint buddy = GetPlacement() == kPlacementWithRoom ? MeasureBuddy(context) : CGPPoint();
    // Room is taken on both axes: in a rectangle of 200 x 100 without margins, a buddy of 40 x 20
    // aligned near on both leaves the inner widget (40, 20, 200, 100), below and to the right of
    // it.
    TakeRoom(0, buddy, &inner);
    TakeRoom(1, buddy, &inner);
    return inner;
}

void CLQPositioner::RunPass(ArrangeContext* context, ArrangeContext* parent, uint8_t axis)
{
    // Without a context there is no rectangle to divide, so the base runs alone and the buddy is
    // not arranged.
    if (context == nullptr) {
        axis == 0 ? CLQMouser::DoHorzArrange(context, parent) : CLQMouser::DoVertArrange(context, parent);
        return;
    }
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect original = context->rect;
    CGPRect content = original;
    // The buddy is placed in the positioner's own coordinates, from (0, 0), while the inner
    // widget's rectangle keeps the coordinates of the context. DrawParts adds the corner back to
    // the buddy's place.
    content.MoveTo(0, 0);
    ApplyMargins(&content);
    // The base arranges the inner widget in whatever rectangle the context holds, so it is
    // narrowed for that call only.
    context->rect = InnerRect(original, context);
    axis == 0 ? CLQMouser::DoHorzArrange(context, parent) : CLQMouser::DoVertArrange(context, parent);
    // Put back before the buddy's step, which gets the same context, and for the caller, which
    // still expects the positioner's rectangle there.
    context->rect = original;
    ArrangeBuddy(content, context, parent, axis);
}

void CLQPositioner::ArrangeBuddy(const CGPRect& content, ArrangeContext* context, ArrangeContext* parent,
                                 uint8_t axis)
{
    // A reference of its own keeps the seat through the calls below, even if m_seat were changed
    // by them.
    RefPtr<CWidgetSeatPosition> seat = m_seat;
    if (!seat || seat->GetWidget() == nullptr)
        return;
    // The positioner's pass result is its inner widget's: the buddy's step keeps it.
    const int32_t passResult[2] = {context->passResult[0], context->passResult[1]};
    const int32_t length = SizeSeatInSpace(seat.Get(), axis, content, context);
    const int32_t aligned = AlignInSpace(seat->GetAlign(axis == 0), axis, length, content, 0);
    // Without a recorder for the axis the place is not noted, but the buddy's own pass runs all
    // the same.
    if (IGPSeatRecorder* recorder = RecorderOf(context, axis))
        recorder->Place(seat.Get(), seat->PlaceOn(axis, aligned, length), length);
    axis == 0 ? seat->DoHorzArrange(context, parent) : seat->DoVertArrange(context, parent);
    // If the inner widget's pass left 180 and 90 and the buddy's wrote 40 and 20 over them, the
    // caller still reads 180 and 90.
    context->passResult[0] = passResult[0];
    context->passResult[1] = passResult[1];
}

void CLQPositioner::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunPass(context, parent, 0);
}

void CLQPositioner::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunPass(context, parent, 1);
}

bool CLQPositioner::DrawParts(IGPSurface* surface, const CGPRect& rect, WidgetDrawContext* context,
                              bool viaRect, const CGPRect* innerRect)
{
    RefPtr<IGPWidgetImpl> protector(this);
    // Origin and seat rectangle are changed for each child in turn, so both are kept here and
    // restored at the end for the caller's further drawing.
    const CGPPoint origin = context->origin;
    const CGPRect seatRect = context->seatRect;
    bool drawn = false;
    // The two entry points differ only here: DrawInRect hands the base a rectangle, while Draw
    // reads its place from the context, which therefore has to be moved onto the inner rectangle
    // first.
    if (viaRect) {
        drawn = CLQMouser::DrawInRect(surface, innerRect, context);
    } else {
        context->origin = CGPPoint(innerRect->left, innerRect->top);
        context->seatRect = CGPRect(0, 0, innerRect->Width(), innerRect->Height());
        drawn = CLQMouser::Draw(surface, context);
    }
    RefPtr<CWidgetSeatPosition> seat = m_seat;
    if (seat && seat->GetWidget() != nullptr && !seat->TestBits(kPositionDragging)) {
        // The buddy is placed against the whole positioner, not the inner widget's room, so the
        // context goes back to the full rectangle.
        context->origin = CGPPoint(rect.left, rect.top);
        context->seatRect = CGPRect(0, 0, rect.Width(), rect.Height());
        ArrangeContext frame;
        // Only the recorders are carried over, so that GetRect can look up the place noted in the
        // arrange passes.
        frame.recorders = context->recorders;
        CGPRect place;
        seat->GetRect(&place, &frame, seat->GetWidget(), 1);
        place.Offset(rect.left, rect.top);
        DrawFrame(surface, rect, place, context);
        // A copy, as the context itself is handed to the same call and its clip could change under
        // the pointer.
        const CGPRect clip = context->clip;
        // The seat's Draw stands first on purpose: with the operands swapped, the buddy would be
        // skipped whenever the inner widget had drawn something.
        drawn = seat->Draw(surface, &clip, context, false) || drawn;
    }
    context->origin = origin;
    context->seatRect = seatRect;
    return drawn;
}

bool CLQPositioner::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    CGPRect rect = context->seatRect;
    // The seat rectangle is relative to the origin: (0, 0, 200, 100) at origin (100, 50) becomes
    // (100, 50, 300, 150), the form DrawInRect is given from the start.
    rect.Offset(context->origin.x, context->origin.y);
    const CGPRect inner = InnerRect(rect, nullptr);
    return DrawParts(surface, rect, context, false, &inner);
}

bool CLQPositioner::DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    const CGPRect inner = InnerRect(*rect, nullptr);
    return DrawParts(surface, *rect, context, true, &inner);
}

CGPRect CLQPositioner::CentredAt(const CGPPoint& size, const CGPPoint& point)
{
    // A size of 25 x 11 centred on (100, 50) gives (88, 45, 113, 56). Right and bottom are counted
    // from left and top, so the size stays exact and an odd unit falls on the far side.
    const int32_t left = AddCoord(point.x, -static_cast<int64_t>(size.x / 2));
    const int32_t top = AddCoord(point.y, -static_cast<int64_t>(size.y / 2));
    return CGPRect(left, top, AddCoord(left, size.x), AddCoord(top, size.y));
}

RefPtr<IGPWidgetImpl> CLQPositioner::MakeDragAgent()
{
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new (std::nothrow) CLQDrawAgent(GetInnerWidget(), nullptr, 0));
    // Null when memory runs out; the drag then goes on without feedback, as DrawDragMove returns
    // early, and OnDragEnd still sets the offset.
    if (agent)
        agent->SetOwner(this);
    return RefPtr<IGPWidgetImpl>(agent.Get());
}

bool CLQPositioner::PrepareTrack(CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record)
{
    // Ordinary tracking stays with the base. Past this line the seat is known to exist, because
    // IsDraggable is false without one.
    if (!IsDraggable() || point == nullptr || record == nullptr)
        return CLQMouser::PrepareTrack(rect, point, record);
    if (!IsDragAnywhere()) {
        const CGPPoint offset(m_seat->OffsetOn(0), m_seat->OffsetOn(1));
        const CGPPoint centre(AddCoord(record->seatOrigin.x, offset.x),
                              AddCoord(record->seatOrigin.y, offset.y));
        // With the corner at (100, 50), an offset of (30, 10) and a buddy of 20 x 10, the centre
        // is (130, 60) and the rectangle (120, 55, 140, 65), which grows to (119, 54, 141, 66). A
        // press outside it starts no drag.
        CGPRect grab = CentredAt(MeasureBuddy(nullptr), centre);
        grab.InflateXY(1, 1);
        if (!grab.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive))
            return false;
    }
    // Creating the mark already sets the dragging bit, so this comes after the hit test: a refused
    // press must not hide the buddy.
    auto mark = RefPtr<PositionDragMark>::Adopt(new (std::nothrow) PositionDragMark(m_seat.Get()));
    if (!mark)
        return false;
    // Slot 1 only keeps the mark alive with the record; slot 0 holds the agent that DrawDragMove
    // reads back.
    record->objects[1] = mark.Get();
    // The track rectangle in the positioner's own coordinates.
    record->rect = record->seatRect;
    record->rect.Offset(-record->seatOrigin.x, -record->seatOrigin.y);
    record->objects[0] = MakeDragAgent().Get();
    return true;
}

void CLQPositioner::OnDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                               const CGPPoint& start, CMouserTrackInfo* record)
{
    // While the buddy is dragged the move raises no event; DrawDragMove shows it instead.
    if (!m_seat || !m_seat->TestBits(kPositionDragging))
        FireMouseEvent(kEventDragMove, previous, point, start, record);
}

void CLQPositioner::DrawDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                                 const CGPPoint& start, CMouserTrackInfo* record)
{
    RefPtr<CWidgetSeatPosition> seat = m_seat;
    auto* agent = static_cast<IGPWidgetImpl*>(static_cast<IGPWidget2*>(record->objects[0].Get()));
    WindowWidgetContext* context = record->event != nullptr ? record->event->windowContext : nullptr;
    IGPSurface* surface =
        context != nullptr && context->gpWindow != nullptr ? context->gpWindow->GetSurface() : nullptr;
    // Besides the missing parts, a move to the same point ends here, which saves a needless
    // redraw. The offset then stays as it was.
    if (!seat || !seat->TestBits(kPositionDragging) || agent == nullptr || surface == nullptr ||
        context->pieceManager == nullptr || point == previous)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPPoint size = MeasureBuddy(nullptr);
    CGPRect feedback = CentredAt(size, point);
    // Without a frame the feedback grows by 2 on each side, so a buddy of 40 x 20 gets a piece of
    // 44 x 24.
    if (!HasFrame())
        feedback.InflateXY(2, 2);
    // The pointer becomes the buddy's centre, wherever inside the buddy it was pressed: a pointer
    // at (150, 80) with the corner at (100, 50) gives the offset (50, 30).
    const CGPPoint offset = PositionerPointLess(point, record->seatOrigin);
    seat->SetOffset(offset.x, offset.y);
    seat->SetOwnRect(CentredAt(size, offset));
    TracePositionerLine("DrawDragMove l=%d  r=%d\n", feedback);
    WidgetPieceRecord piece(agent, feedback, feedback, feedback);
    // The piece has to be prepared before anything is drawn for this move and presented after the
    // last drawing. It stays in the record from move to move, and AfterDragEnd finishes it.
    context->pieceManager->PreparePiece(surface, record->piece, piece);
    // Drawn before the buddy, so that the buddy comes out on top.
    DrawDragFeedback(surface, feedback, previous, point, start, record);
    WidgetDrawContext draw;
    draw.clip = feedback;
    draw.rect = feedback;
    // The seat's own rectangle was set relative to the positioner's corner; with the origin at
    // that corner it falls around the pointer, inside the feedback rectangle.
    draw.origin = record->seatOrigin;
    draw.surface = surface;
    draw.windowContext = context;
    seat->Draw(surface, &feedback, &draw, false);
    context->pieceManager->Present(surface, &feedback);
}

bool CLQPositioner::OnDragEnd(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                              const CGPPoint& start, CMouserTrackInfo* record)
{
    RefPtr<CWidgetSeatPosition> seat = m_seat;
    if (!seat || !seat->TestBits(kPositionDragging)) {
        // An ordinary drag, or a positioner without a seat, reports its end as an event.
        FireMouseEvent(kEventDragEnd, previous, point, start, record);
        return true;
    }
    // Worked out again from the release point, since the last move may not have reached
    // DrawDragMove's update or may have ended elsewhere.
    const CGPPoint offset = PositionerPointLess(point, record->seatOrigin);
    const CGPPoint size = MeasureBuddy(nullptr);
    seat->SetOffset(offset.x, offset.y);
    seat->SetOwnRect(CentredAt(size, offset));
    TracePositionerLine("OnDragEnd l=%d  r=%d\n", CentredAt(size, point));
    // Cleared now and not left to the mark, which lasts as long as the track record: a redraw in
    // between has to show the buddy at its new place.
    seat->PutBits(kPositionDragging, false);
    return true;
}

void CLQPositioner::AfterDragEnd(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&,
                                 CMouserTrackInfo* record)
{
    WindowWidgetContext* context = record->event != nullptr ? record->event->windowContext : nullptr;
    // There is no piece when no move was drawn, as after a press and release on the same spot.
    if (!record->piece || context == nullptr || context->gpWindow == nullptr ||
        context->pieceManager == nullptr)
        return;
    // The kept frame already shows the buddy where it was dropped; restoring what lay beneath
    // would wipe it off until the next redraw.
    context->pieceManager->UpdatePiece(context->gpWindow->GetSurface(), record->piece.get(),
                                       PieceRestore::KeepFrame);
}
