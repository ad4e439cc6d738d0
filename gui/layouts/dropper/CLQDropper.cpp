#include "gui/layouts/dropper/CLQDropper.h"

#include <new>

#include "BD/IBDDragData.h"
#include "BD/IBDPropBag.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "GP/WidgetStateRecord.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/PointBeforeRect.h"

// note [dropper]
// Drag input (kind 5) carries the drag data in the event's extra value and the root's drag
// capture slot; its detail is 0 enter, 1 over, 2 leave, 3 drop. The inner widget is offered
// the input first (a nested dropper takes it there); otherwise:
//   enter  the slot takes the dropper; locate and mark; handled
//   over   another dropper in the slot is told OnDragLeave (its marker goes) before the
//          slot takes this one; locate and mark; handled
//   leave  OnDragLeave; the slot is cleared; its answer
//   drop   locate (event 24 once more); event 25 with the same bag; the marker goes; the
//          slot is cleared; handled: the containers offer unhandled input to their
//          children twice, so an unhandled drop would be dropped again
//   other  not handled
// Locate: data that refuses the drop (an empty payload: nothing could be dropped) gets the
// effect 0, other data the dropper's effect. The seats are the inner widget's: the one
// whose content (its margins taken off) holds the point, else the nearest before and after
// the point along the inner widget's direction; "into" marks a point inside the previous
// seat's margins. "seat_parent" is the seat's parent seat; without a seat it is the
// previous seat itself when "into" is set ("near_prev" then null), else the previous
// seat's parent seat.
// A tree's open levels belong to the tree: over a node that shows its level the seats of
// that level are looked at in turn, down to the deepest node under the point. A point on
// the node's own row (before its first child) keeps the node; a point after a child marks
// a place between that level's nodes. A node's row and branch take the dropper's whole
// breadth: a point beside a row, or in the indent before a deeper one, is over it. The
// parent seat of a node is the node holding its level (null at the top).
// Mark (only in a window, with a painter): the seat's rectangle, or between seats a bar 2
// pixels high over the previous seat's bottom edge (the following seat is the next
// sibling here, so the bar never moves below it), inflated by 1 and clipped to the
// dropper's seat; a piece showing that rectangle already stays, else the piece is prepared
// there and the painter draws in it deflated by 1. A dropper that is destroyed while it
// holds the slot clears it: a drag message after it would otherwise tell freed memory that
// the drag left.

struct CLQDropper::DropRecord
{
    explicit DropRecord(const CWidgetInputEvent& from) : event(from) {}

    CWidgetInputEvent event;
    IBDDragData* data = nullptr; // borrowed for the input
    IGPWidgetSeatImpl* seat = nullptr;
    IGPWidgetSeatImpl* previous = nullptr;
    IGPWidgetSeatImpl* next = nullptr;
    bool into = false;
    CGPRect seatRect;
    CGPRect clipRect;
};

namespace {

constexpr uint8_t kDragEnter = 0;
constexpr uint8_t kDragOver = 1;
constexpr uint8_t kDragLeave = 2;
constexpr uint8_t kDragDrop = 3;

IBDDragData* DragDataOf(const CWidgetInputEvent* event)
{
    return event != nullptr && event->kind == kInputDragDrop ? reinterpret_cast<IBDDragData*>(event->extra)
                                                             : nullptr;
}

// The seat that holds the seat's owner; null at the top. A tree node's is the node that
// holds its level.
IGPWidgetSeatImpl* ParentSeatOf(IGPWidgetSeatImpl* seat)
{
    if (auto* node = dynamic_cast<CWidgetSeatTreeNode*>(seat))
        return node->GetParentNode();
    IGPWidget2* owner = seat != nullptr ? seat->GetOwner() : nullptr;
    return owner != nullptr ? owner->GetSeat(false) : nullptr;
}

// The rectangle stretched to the span's extent across the direction (0 rows, 1 columns).
void SpanAcross(uint8_t direction, const CGPRect& span, CGPRect& rect)
{
    if (direction == 0) {
        rect.top = span.top;
        rect.bottom = span.bottom;
    } else if (direction == 1) {
        rect.left = span.left;
        rect.right = span.right;
    }
}

IGPSurface* DropperSurface(WindowWidgetContext* context)
{
    return context != nullptr && context->gpWindow != nullptr ? context->gpWindow->GetSurface() : nullptr;
}

} // namespace

CLQDropper::CLQDropper(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQMouser(inner, initialCount, kMouserEnabled)
{
}

// The copy holds no slot and no marker: those belong to one drag over one widget.
CLQDropper::CLQDropper(CLQDropper& source, uint32_t initialCount)
    : CLQMouser(source, initialCount), CGPPainterManager(source), m_dropEffect(source.m_dropEffect)
{
}

CLQDropper::~CLQDropper()
{
    if (m_dropSlot != nullptr && *m_dropSlot == this)
        *m_dropSlot = nullptr;
}

IQXVObject* CLQDropper::Clone(uint32_t)
{
    return new (std::nothrow) CLQDropper(*this, 1);
}

void CLQDropper::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (context != nullptr && context->gpWindow != nullptr)
        context->gpWindow->EnableDropTarget();
    CLQMouser::DoHorzArrange(context, parent);
}

// See note [dropper].
bool CLQDropper::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr || event->kind != kInputDragDrop)
        return CLQMouser::OnMouse(point, captureSlot, event);
    if (point == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    DropRecord record(*event);
    record.data = DragDataOf(event);
    if (CLQWidgetIncarnate::OnMouse(point, captureSlot, event))
        return true;
    switch (event->detail) {
    case kDragEnter:
    case kDragOver:
        if (event->detail == kDragOver && captureSlot != nullptr && *captureSlot != nullptr &&
            *captureSlot != this) {
            RefPtr<IGPWidgetImpl> other(*captureSlot);
            other->OnDragLeave(point, event);
        }
        TakeSlot(captureSlot);
        (void)Locate(*point, record);
        Mark(record);
        return true;
    case kDragLeave: {
        const bool answer = OnDragLeave(point, event);
        ClearSlot(captureSlot);
        return answer;
    }
    case kDragDrop: {
        RefPtr<IBDPropBag> bag = Locate(*point, record);
        FireEvent(this, kEventDrop, bag.Get(), true);
        EraseMarker(GetWindowContext());
        ClearSlot(captureSlot);
        return true;
    }
    default:
        return false;
    }
}

bool CLQDropper::OnDragLeave(const CGPPoint*, CWidgetInputEvent* event)
{
    // Whoever tells the drag left takes the slot away from this dropper.
    m_dropSlot = nullptr;
    if (IBDDragData* data = DragDataOf(event))
        data->SetKind(0);
    EraseMarker(GetWindowContext());
    return false;
}

void CLQDropper::TakeSlot(IGPWidgetImpl** slot)
{
    if (slot == nullptr)
        return;
    *slot = this;
    m_dropSlot = slot;
}

void CLQDropper::ClearSlot(IGPWidgetImpl** slot)
{
    if (slot != nullptr)
        *slot = nullptr;
    m_dropSlot = nullptr;
}

RefPtr<IBDPropBag> CLQDropper::Locate(const CGPPoint& point, DropRecord& record)
{
    if (record.data != nullptr)
        record.data->SetKind(record.data->IsEmpty() ? 0 : m_dropEffect);
    FindSeats(point, record);
    RefPtr<IBDPropBag> bag = MakeDropBag(point, record);
    FireEvent(this, kEventDragOver, bag.Get(), true);
    return bag;
}

void CLQDropper::FindSeats(const CGPPoint& point, DropRecord& record)
{
    record.clipRect = record.event.rect;
    FindSeatsIn(GetInnerWidget(), point, record);
    // See note [dropper]: down a tree's open levels.
    for (auto* node = dynamic_cast<CWidgetSeatTreeNode*>(record.seat);
         node != nullptr && node->ShowsSubtree(); node = dynamic_cast<CWidgetSeatTreeNode*>(record.seat)) {
        DropRecord level(record.event);
        level.clipRect = record.clipRect;
        FindSeatsIn(node->GetSubtreeWidget(), point, level);
        if (level.seat == nullptr && level.previous == nullptr)
            return;
        record.seat = level.seat;
        record.previous = level.previous;
        record.next = level.next;
        record.into = level.into;
        record.seatRect = level.seatRect;
    }
}

void CLQDropper::FindSeatsIn(IGPWidgetImpl* holder, const CGPPoint& point, DropRecord& record)
{
    IteratorGuard seats(holder != nullptr ? holder->NewSeatIteratorFor(1) : nullptr);
    if (!seats)
        return;
    const uint8_t direction = holder->GetDirection();
    for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
        IGPWidgetImpl* widget = seat != nullptr ? seat->GetWidget() : nullptr;
        if (widget == nullptr || seat->GetDisplay() == kDisplayHidden)
            continue;
        CGPRect whole;
        seat->GetRectInWindow(nullptr, &whole);
        CGPRect content = whole;
        if (!seat->GetIgnoreMargins())
            widget->ApplyMargins(&content);
        // A tree node's row and branch take the dropper's whole breadth.
        CGPRect reach = whole;
        if (dynamic_cast<CWidgetSeatTreeNode*>(seat) != nullptr) {
            SpanAcross(direction, record.clipRect, content);
            SpanAcross(direction, record.clipRect, reach);
        }
        if (content.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
            record.seat = seat;
            record.seatRect = whole;
            record.into = false;
            continue;
        }
        if (record.seat != nullptr || PointBeforeRect(direction, point, content)) {
            record.next = seat;
            break;
        }
        record.previous = seat;
        record.seatRect = whole;
        record.into = reach.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive);
    }
}

RefPtr<IBDPropBag> CLQDropper::MakeDropBag(const CGPPoint& point, const DropRecord& record)
{
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!bag)
        return bag;
    const CWidgetInputEvent& event = record.event;
    const uint8_t type = event.detail;
    const uint8_t button = event.button;
    const auto keys = static_cast<uint16_t>(event.keyState & 0xFFFF);
    IGPWidgetSeatImpl* parent = nullptr;
    IGPWidgetSeatImpl* previous = record.previous;
    if (record.seat != nullptr) {
        parent = ParentSeatOf(record.seat);
    } else if (previous != nullptr && record.into) {
        parent = previous;
        previous = nullptr;
    } else if (previous != nullptr) {
        parent = ParentSeatOf(previous);
    }
    bag->SetPoint("point", point);
    bag->SetByte("type", &type);
    bag->SetByte("button", &button);
    bag->SetWord("key_states", &keys);
    bag->SetObject("data", record.data);
    bag->SetObject("seat", record.seat);
    bag->SetObject("seat_parent", parent);
    bag->SetObject("near_prev", previous);
    bag->SetObject("near_next", record.next);
    return bag;
}

CGPRect CLQDropper::MarkerRect(const DropRecord& record)
{
    CGPRect rect = record.seatRect;
    // Between seats: an insertion bar 2 pixels high over the previous seat's bottom edge
    // (a seat's spacing may be 0, which would leave the painter nothing to draw).
    if (record.seat == nullptr) {
        rect.top = rect.bottom - 1;
        rect.bottom += 1;
    }
    rect.InflateXY(1, 1);
    rect.Intersect(record.clipRect);
    return rect;
}

void CLQDropper::Mark(const DropRecord& record)
{
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = DropperSurface(context);
    IGPWidgetImpl* inner = GetInnerWidget();
    if (surface == nullptr || context->pieceManager == nullptr || GetPainter(0, this) == nullptr)
        return;
    if (record.seat == nullptr && record.previous == nullptr) {
        EraseMarker(context);
        return;
    }
    const CGPRect rect = MarkerRect(record);
    if (rect.IsEmpty() || rect.IsInverted()) {
        EraseMarker(context);
        return;
    }
    if (m_marker && m_marker->IsLinked() && m_marker->GetDrawRect() == rect)
        return;
    WidgetPieceRecord piece(nullptr, rect, rect, rect);
    (void)context->pieceManager->PreparePiece(surface, m_marker, piece);
    if (!m_marker)
        return;
    CGPRect inside = rect;
    inside.DeflateXY(1, 1);
    WidgetStateRecord state;
    DrawWithPainter(surface, inner, &inside, &state, nullptr, nullptr);
    context->pieceManager->Present(surface, &rect);
}

void CLQDropper::EraseMarker(WindowWidgetContext* context)
{
    IGPSurface* surface = DropperSurface(context);
    if (!m_marker || !m_marker->IsLinked() || surface == nullptr || context->pieceManager == nullptr)
        return;
    context->pieceManager->UpdatePiece(surface, m_marker.get(), PieceRestore::Background);
}
