#include "gui/layouts/behaviours/CLQDragger.h"

#include <new>

#include "GP/IGPCursorSupplier.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWidget2Chooser.h"
#include "GP/IGPWindow.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/choosers/SelectionKeys.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/cursor/CWidgetCursorPlayer.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/drawing/CLQDrawAgent.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [drag styles]
//   style | move step (live)                        | end step                       | answers
//   1 pan | the inner widget scrolls by the motion since the previous point        | false
//   2 band| the chooser's selection cleared and the inner widget's SelectInRect of the
//         | band (normalised, in the inner widget's coordinates), in one change   | SelectInRect's
//   3     | the seat rectangle with the size type applied, as the parent's MoveChildSeat
//         |                                                                          | false
//   4     | the seat rectangle moved by GetChildMove's motion, to MoveChildSeat     | false
//   5     | ApplySelectionResize                                                     | its answer
// Styles 3 and 4 change no seat at the end unless a move step ran: a release within the
// threshold is a plain click (the frame's caption). The band applies its selection at every
// step, so the selection follows the band live (a layout takes the flag as "apply"). After
// the end step event 23 comes from the dragger, then the mouser's click step. A style the
// mask forbids draws no feedback and still runs. Other styles apply nothing. Style 4's
// feedback is the moved rectangle as the parent's AdjustChildMove keeps it, and its bag's
// "direction" and "is_splitter" are the move record's kind and whether a layout answered
// the move (a splitter's or a box's bar); other styles tell direction 7, not a bar.
//
// note [carried seats]
// A move (style 4) may move other seats than the dragger's own, as its delegate says at the
// press, so that an application drags several controls at once:
//   1. The delegate's widget at the press point (GetWidgetAt): when it answers a result
//      other than 0 with a widget that has a seat, that widget's seat is moved in place of
//      the dragger's own (a dragger over a layout of controls moves the pressed control).
//   2. The delegate's dragged widgets (GetDraggedWidgets): each one with a seat that is not
//      moved already is carried along.
// Every moved seat starts where it stood at the press and follows the pointer's motion as
// its own parent layout allows it (GetChildMove), handed at each step to that layout's
// MoveChildSeat with its widget as the mover. The feedback follows the first seat. Without
// a delegate the dragger moves its own seat alone.

namespace {

constexpr int8_t kCursorsDrag = 1;
constexpr int8_t kCursorsSizing = 2;

CGPRect DragBandOf(const CGPPoint& start, const CGPPoint& point)
{
    CGPRect band(start.x, start.y, point.x, point.y);
    band.Normalize();
    return band;
}

// The window rectangle in the seat owner's coordinates. The offset comes from where the
// seat stands now, in both coordinates: a live step that moved the seat has moved it in both,
// whereas the press's window rectangle would add that move again at every later step.
CGPRect DragRectInParent(IGPWidgetImpl* widget, const CGPRect& windowRect)
{
    CGPRect local;
    GetWidgetSeatRect(widget, &local);
    CGPRect inWindow;
    widget->GetRectInWindow(nullptr, &inWindow);
    CGPRect rect = windowRect;
    rect.Offset(local.left - inWindow.left, local.top - inWindow.top);
    return rect;
}

} // namespace

CLQDragger::CLQDragger(IGPWidgetImpl* inner, uint8_t style, uint32_t initialCount)
    : CLQMouser(inner, initialCount, kMouserEnabled)
{
    SetIgnorePresses(false);
    SetMouseBehaviour((style & 0x80) != 0 ? 0 : style);
}

CLQDragger::CLQDragger(CLQDragger& source, uint32_t initialCount)
    : CLQMouser(source, initialCount), CGPPainterManager(source), m_styleMask(source.m_styleMask),
      m_delegate(source.m_delegate)
{
}

IQXVObject* CLQDragger::Clone(uint32_t)
{
    return new (std::nothrow) CLQDragger(*this, 1);
}

bool CLQDragger::AllowStyle(int32_t style, bool allow)
{
    if (style < 1 || style > 29)
        return false;
    const uint32_t bit = 1u << style;
    m_styleMask = allow ? (m_styleMask | bit) : (m_styleMask & ~bit);
    return true;
}

bool CLQDragger::IsStyleAllowed(int32_t style) const
{
    return style >= 1 && style <= 29 && (m_styleMask & (1u << style)) != 0;
}

void CLQDragger::SetRelativeMode(bool relative)
{
    m_styleMask = relative ? (m_styleMask | kRelativeBit) : (m_styleMask & ~kRelativeBit);
}

CGPRect CLQDragger::SeatLimits(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr)
        return CGPRect(0, 0, INT32_MAX, INT32_MAX);
    return CGPRect(seat->GetMinSize(0), seat->GetMinSize(1), seat->GetMaxSize(0), seat->GetMaxSize(1));
}

void CLQDragger::ApplySizeType(uint8_t sizeType, const CGPPoint& point, const CGPRect& limits, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    const auto within = [](int64_t size, int32_t minimum, int32_t maximum) {
        return size >= minimum && size <= maximum;
    };
    const bool left = sizeType == kSizeLeft || sizeType == kSizeTopLeft || sizeType == kSizeBottomLeft;
    const bool right = sizeType == kSizeRight || sizeType == kSizeTopRight || sizeType == kSizeBottomRight;
    const bool top = sizeType == kSizeTop || sizeType == kSizeTopLeft || sizeType == kSizeTopRight;
    const bool bottom =
        sizeType == kSizeBottom || sizeType == kSizeBottomLeft || sizeType == kSizeBottomRight;
    if (left && within(static_cast<int64_t>(rect->right) - point.x, limits.left, limits.right))
        rect->left = point.x;
    if (right && within(static_cast<int64_t>(point.x) - rect->left, limits.left, limits.right))
        rect->right = point.x;
    if (top && within(static_cast<int64_t>(rect->bottom) - point.y, limits.top, limits.bottom))
        rect->top = point.y;
    if (bottom && within(static_cast<int64_t>(point.y) - rect->top, limits.top, limits.bottom))
        rect->bottom = point.y;
}

bool CLQDragger::IsCursorSuppressed(uint8_t which, uint8_t)
{
    return GetCursorSuppressed(which == 1);
}

void CLQDragger::ShowCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind)
{
    if (which == 0 && kind == kCursorLeftPress)
        CLQMouser::ShowCursor(event, kCursorsDrag, 0);
    else
        CLQMouser::ShowCursor(event, which, kind);
}

uint8_t CLQDragger::GetSizeTypeAt(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (!m_delegate || point == nullptr || event == nullptr)
        return kSizeNone;
    RefPtr<IGPWidgetDragger> delegate = m_delegate;
    return delegate->GetSizeTypeAt(&event->rect, point, &event->origin);
}

void CLQDragger::OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t moveFlag, uint8_t)
{
    const uint8_t style = GetDefaultStyle();
    if ((style != kDragResize && style != kDragSelectionResize) || moveFlag == 1 || event == nullptr ||
        event->cursorSupplier == nullptr)
        return;
    const uint8_t sizeType = GetSizeTypeAt(point, event);
    CGPCursor cursor;
    if (event->cursorSupplier->FindCursorEx(kCursorsSizing, static_cast<int8_t>(sizeType + 1), GetId(),
                                            &cursor) &&
        event->windowContext != nullptr && event->windowContext->cursorPlayer)
        event->windowContext->cursorPlayer->Play(event->windowContext->gpWindow, cursor);
}

void CLQDragger::ChooseStyle(const CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record)
{
    record->style = GetDefaultStyle();
    record->sizeType = kSizeNone;
    if (!m_delegate || record->style == kDragPlatform)
        return;
    RefPtr<IGPWidgetDragger> delegate = m_delegate;
    record->style = delegate->GetStyleForPress(rect, point, &record->seatOrigin);
    record->threshold = delegate->GetThreshold(record->style);
    if (record->style == kDragResize)
        record->sizeType = delegate->GetSizeTypeAt(rect, point, &record->seatOrigin);
}

bool CLQDragger::PrepareTrack(CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record)
{
    if (rect == nullptr || point == nullptr || record == nullptr)
        return false;
    ChooseStyle(rect, point, record);
    CollectMovedSeats(*point, record);
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        const auto style = static_cast<int8_t>(record->style);
        const auto sizeType = static_cast<int8_t>(record->sizeType);
        bag->SetChar("style", &style);
        bag->SetChar("size_type", &sizeType);
    }
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new (std::nothrow) CLQDrawAgent(GetInnerWidget(), bag.Get(), 0));
    if (agent) {
        agent->SetDrawer(GetPainter(0, nullptr));
        agent->SetOwner(this);
    }
    record->objects[0] = agent.Get();
    return true;
}

// See note [carried seats].
void CLQDragger::CollectMovedSeats(const CGPPoint& point, CMouserTrackInfo* record)
{
    m_movedSeats.clear();
    if (record->style != kDragMove)
        return;
    RefPtr<IGPWidgetDragger> delegate = m_delegate;
    if (!delegate)
        return;
    // The dragger's own seat stands as a null widget: the dragger holds no reference to itself.
    const auto add = [this](IGPWidgetImpl* widget, const CGPRect& pressRect) {
        for (const MovedSeat& moved : m_movedSeats)
            if (moved.widget.Get() == widget)
                return;
        m_movedSeats.push_back(MovedSeat{RefPtr<IGPWidgetImpl>(widget), pressRect});
    };
    const auto addWithSeat = [this, record, &add](IGPWidgetImpl* widget) {
        if (widget == this) {
            add(nullptr, record->seatRect);
            return;
        }
        if (widget == nullptr || widget->GetEnclosingSeat() == nullptr)
            return;
        CGPRect pressRect;
        widget->GetRectInWindow(nullptr, &pressRect);
        add(widget, pressRect);
    };
    IGPWidgetImpl* pressed = nullptr;
    if (delegate->GetWidgetAt(&point, &pressed) != 0)
        addWithSeat(pressed);
    if (m_movedSeats.empty())
        add(nullptr, record->seatRect);
    int32_t count = 0;
    IGPWidgetImpl* const* carried = delegate->GetDraggedWidgets(&count);
    // Copied: the array stays valid only until the delegate is asked again.
    const std::vector<IGPWidgetImpl*> widgets = carried != nullptr && count > 0
                                                    ? std::vector<IGPWidgetImpl*>(carried, carried + count)
                                                    : std::vector<IGPWidgetImpl*>();
    for (IGPWidgetImpl* widget : widgets)
        addWithSeat(widget);
}

ChildMoveRecord CLQDragger::MotionOf(IGPWidgetImpl* widget, const CGPPoint& previous, const CGPPoint& point,
                                     const CGPPoint& start)
{
    ChildMoveRecord motion;
    const CGPPoint& from = IsRelativeMode() ? previous : start;
    const auto seat = reinterpret_cast<uintptr_t>(widget->GetEnclosingSeat());
    const auto a = reinterpret_cast<uintptr_t>(&from);
    const auto b = reinterpret_cast<uintptr_t>(&point);
    const auto out = reinterpret_cast<uintptr_t>(&motion);
    if (widget == this) {
        GetChildMove(seat, a, b, out, 0);
        return motion;
    }
    IGPWidget2* parent = widget->GetParent();
    if (parent != nullptr && parent->GetChildMove(seat, a, b, out, 0) && motion.handled != 0)
        return motion;
    motion.kind = kChildMoveBoth;
    motion.dx = ClampToCoord(static_cast<int64_t>(point.x) - from.x);
    motion.dy = ClampToCoord(static_cast<int64_t>(point.y) - from.y);
    return motion;
}

bool CLQDragger::GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e)
{
    auto* motion = reinterpret_cast<ChildMoveRecord*>(record);
    if (motion == nullptr)
        return false;
    if (CLQMouser::GetChildMove(seat, from, to, record, e) && motion->handled != 0)
        return true;
    const auto* a = reinterpret_cast<const CGPPoint*>(from);
    const auto* b = reinterpret_cast<const CGPPoint*>(to);
    motion->kind = kChildMoveBoth;
    motion->dx = a != nullptr && b != nullptr ? b->x - a->x : 0;
    motion->dy = a != nullptr && b != nullptr ? b->y - a->y : 0;
    return true;
}

bool CLQDragger::Pan(const CGPPoint& previous, const CGPPoint& point, bool final)
{
    if (IGPWidgetImpl* inner = GetInnerWidget())
        inner->ScrollBy(static_cast<float>(point.x - previous.x), static_cast<float>(point.y - previous.y),
                        final);
    return false;
}

bool CLQDragger::RubberBand(const CGPPoint& point, const CGPPoint& start, bool, CMouserTrackInfo* record)
{
    RefPtr<IGPWidgetImpl> inner = GetInnerWidget();
    if (!inner)
        return false;
    CGPRect band = DragBandOf(start, point);
    band.Offset(-record->seatOrigin.x, -record->seatOrigin.y);
    IGPWidgetImpl* clicked = nullptr;
    IGPWidget2Chooser* chooser = GetChooser(&clicked);
    if (chooser != nullptr) {
        chooser->BeginBatch();
        // See note [adding to a selection].
        if (!AddsToSelection(record->event))
            chooser->Clear(true);
    }
    const bool taken = inner->SelectInRect(&band, record->event, true);
    if (chooser != nullptr)
        chooser->EndBatch(inner.Get());
    return taken;
}

void CLQDragger::MoveSeatOf(IGPWidgetImpl* widget, const CGPRect& windowRect, bool final,
                            CMouserTrackInfo* record)
{
    IGPWidget2* parent = widget->GetParent();
    if (parent == nullptr)
        return;
    SeatStackRecord seatRecord;
    seatRecord.origin = record->seatOrigin;
    seatRecord.rect = record->seatRect;
    const CGPRect rect = DragRectInParent(widget, windowRect);
    parent->MoveChildSeat(&seatRecord, &rect, widget, IsRelativeMode(), final);
}

// See note [carried seats]. Each seat is moved with a reference held: a layout that
// rearranges may release a widget that a later seat's layout still needs.
bool CLQDragger::MoveSeats(const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start, bool final,
                           CMouserTrackInfo* record)
{
    std::vector<MovedSeat> seats = m_movedSeats;
    if (seats.empty())
        seats.push_back(MovedSeat{nullptr, record->seatRect});
    for (const MovedSeat& moved : seats) {
        IGPWidgetImpl* widget = moved.widget ? moved.widget.Get() : this;
        const ChildMoveRecord motion = MotionOf(widget, previous, point, start);
        CGPRect rect = moved.pressRect;
        rect.Offset(motion.dx, motion.dy);
        MoveSeatOf(widget, rect, final, record);
    }
    return false;
}

bool CLQDragger::ApplyStyle(const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                            bool final, CMouserTrackInfo* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    switch (record->style) {
    case kDragPan:
        return Pan(previous, point, final);
    case kDragRubberBand:
        return RubberBand(point, start, final, record);
    case kDragResize: {
        CGPRect rect = record->seatRect;
        ApplySizeType(record->sizeType, point, SeatLimits(GetEnclosingSeat()), &rect);
        MoveSeatOf(this, rect, final, record);
        return false;
    }
    case kDragMove:
        return MoveSeats(previous, point, start, final, record);
    case kDragSelectionResize:
        return ApplySelectionResize(record->sizeType, point, final, record);
    default:
        return false;
    }
}

void CLQDragger::OnDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                            const CGPPoint& start, CMouserTrackInfo* record)
{
    ApplyStyle(previous, point, start, false, record);
}

bool CLQDragger::OnDragEnd(IGPWindow*, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                           CMouserTrackInfo* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const bool seatStyle = record->style == kDragResize || record->style == kDragMove;
    const bool taken = seatStyle && !record->moved ? false : ApplyStyle(previous, point, start, true, record);
    RaiseDragEvent(point, record);
    return taken;
}

void CLQDragger::RaiseDragEvent(const CGPPoint& point, CMouserTrackInfo* record)
{
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        const CWidgetInputEvent* event = record->event;
        const uint8_t type = event != nullptr ? event->detail : 0;
        const uint8_t button = event != nullptr ? event->button : 0;
        const auto keys = static_cast<uint16_t>(event != nullptr ? event->keyState & 0xFFFF : 0);
        bag->SetPoint("point", point);
        bag->SetByte("type", &type);
        bag->SetByte("button", &button);
        bag->SetWord("key_states", &keys);
    }
    FireEvent(this, kEventDrag, bag.Get(), true);
}

CGPRect CLQDragger::AdjustedByParent(IGPWidgetImpl* widget, const CGPRect& windowRect)
{
    IGPWidget2* parent = widget->GetParent();
    if (parent == nullptr)
        return windowRect;
    CGPRect local = DragRectInParent(widget, windowRect);
    const CGPPoint shift(windowRect.left - local.left, windowRect.top - local.top);
    if (!parent->AdjustChildMove(reinterpret_cast<uintptr_t>(widget), reinterpret_cast<uintptr_t>(&local), 0,
                                 0))
        return windowRect;
    local.Offset(shift.x, shift.y);
    return local;
}

CGPRect CLQDragger::FeedbackRect(const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                                 CMouserTrackInfo* record, ChildMoveRecord* motion)
{
    CGPRect rect = DragBandOf(start, point);
    switch (record->style) {
    case kDragRubberBand: {
        IGPWidgetImpl* clicked = nullptr;
        IGPWidget2Chooser* chooser = GetChooser(&clicked);
        if (chooser != nullptr && !chooser->IsMultiple())
            return CGPRect();
        rect.Intersect(record->seatRect);
        return rect;
    }
    case kDragResize:
        rect = record->seatRect;
        ApplySizeType(record->sizeType, point, SeatLimits(GetEnclosingSeat()), &rect);
        return rect;
    case kDragMove: {
        // The first moved seat, the dragger's own when none was collected.
        IGPWidgetImpl* led =
            m_movedSeats.empty() || !m_movedSeats.front().widget ? this : m_movedSeats.front().widget.Get();
        *motion = MotionOf(led, previous, point, start);
        rect = m_movedSeats.empty() ? record->seatRect : m_movedSeats.front().pressRect;
        rect.Offset(motion->dx, motion->dy);
        return AdjustedByParent(led, rect);
    }
    case kDragSelectionResize:
        rect = CGPRect();
        ComputeSelectionRect(record->sizeType, point, &rect, record);
        return rect;
    default:
        return rect;
    }
}

void CLQDragger::DrawDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                              const CGPPoint& start, CMouserTrackInfo* record)
{
    auto* agent = static_cast<CLQDrawAgent*>(static_cast<IGPWidget2*>(record->objects[0].Get()));
    WindowWidgetContext* context = record->event != nullptr ? record->event->windowContext : nullptr;
    IGPSurface* surface =
        context != nullptr && context->gpWindow != nullptr ? context->gpWindow->GetSurface() : nullptr;
    if (!IsStyleAllowed(record->style) || agent == nullptr || surface == nullptr ||
        context->pieceManager == nullptr)
        return;
    // A parent that answered the move (a splitter or a box sash) makes this a bar's drag.
    ChildMoveRecord motion;
    const CGPRect rect = FeedbackRect(previous, point, start, record, &motion);
    if (rect.IsEmpty() || rect.IsInverted())
        return;
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!bag)
        return;
    const auto style = static_cast<int8_t>(record->style);
    const auto sizeType = static_cast<int8_t>(record->sizeType);
    const auto direction = static_cast<int8_t>(motion.kind);
    const bool splitter = motion.handled != 0;
    bag->SetChar("style", &style);
    bag->SetChar("size_type", &sizeType);
    bag->SetChar("direction", &direction);
    bag->SetBool("is_splitter", &splitter);
    bag->SetPoint("old_point", previous);
    bag->SetPoint("point", point);
    bag->SetPoint("origin", start);
    agent->SetState(WidgetStateRecord(), bag.Get());
    WidgetPieceRecord piece(agent, rect, rect, rect);
    context->pieceManager->PreparePiece(surface, record->piece, piece);
    agent->DrawInRect(surface, &rect, nullptr);
    context->pieceManager->Present(surface, &rect);
}

void CLQDragger::AfterDragEnd(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&,
                              CMouserTrackInfo* record)
{
    m_movedSeats.clear();
    WindowWidgetContext* context = record->event != nullptr ? record->event->windowContext : nullptr;
    if (!IsStyleAllowed(record->style) || !record->piece || context == nullptr ||
        context->gpWindow == nullptr || context->pieceManager == nullptr)
        return;
    context->pieceManager->UpdatePiece(context->gpWindow->GetSurface(), record->piece.get(),
                                       PieceRestore::Background);
}
