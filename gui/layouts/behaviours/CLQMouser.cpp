/*
 * Turns pointer input on one embodied widget into a mouse state, cursors and events. OnMouse gives
 * the inner widget its turn first while OnMouseBubble tries the mouser first, and both end in
 * Dispatch, which routes by input kind. A left press makes a track record on the stack in
 * TrackPress and passes its address through the window's drag loop, where Begin, Move and End cast
 * it back. State changes go through ChangeState. Drawing, arranging and measuring lend the state
 * to the shared state record for the length of one call.
 */
#include "gui/layouts/behaviours/CLQMouser.h"

#include <new>

#include "GP/IGPCursorSupplier.h"
#include "GP/IGPWidget2Chooser.h"
#include "GP/IGPWindow.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/cursor/CWidgetCursorPlayer.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [mouser]
// One mouser's mouse state ("inside": the point lies in the seat's rectangle):
//
//   from  | input                                      | to                 | events and calls
//   any   | pointer enters, or first move after it     | 1                  | ShowCursor 0; hover timer
//   1     | hover delay elapsed                        | 1                  | code 8
//   0, 1  | left press (tracking starts)               | 2                  | cursor 1; code 1
//   2, 3  | move (once past the threshold)             | 2 in, 3 out        | OnDragMove, DrawDragMove
//   2, 3  | the drag loop ends                         | 1 in, 0 out or     | OnDragEnd; codes 2 and 3
//         |                                            | "disable_mouse_state" | when inside
//   1     | pointer leaves                             | 0                  | timer stopped; cursor back
//
// A loop that ends because the window lost the capture runs no end step: the state stays.
// Every change of state calls OnMouseStateChanged and tells the inner widget (code 0) in an
// arrange batch, then asks a deferred redraw. The input dispatch: buttons (kind 2) unless
// presses are ignored or blocked, after the mouser took the window's pressed slot; pointer
// enter, move and leave (kind 3), the enter after taking the window's mouser slot; the
// wheel (kind 4); nothing else.

namespace {

// The state takes bits 1 to 3 of the mouse options, between the enabled bit and the setting bits:
// state 3 is stored as 0x06.
constexpr uint8_t kMouserStateShift = 1;
constexpr uint8_t kMouserStateMask = 0x0E;
// Shares its byte with the behaviour kind in the lower seven bits, so a write to either must keep
// the other.
constexpr uint8_t kNoPressedCursor = 0x80;
constexpr uint8_t kBehaviourScrolls = 1;
// A notice code with this bit asks the mouse state.
constexpr uint32_t kNoticeMouseState = 0x40;
// One unit of the hover delay, equal to the minimum timer interval the class reports, so a delay
// of 1 is the shortest.
constexpr uint32_t kMouserHoverStepMs = 60;
constexpr uint16_t kMouserHoverTimer = 1;
constexpr uint8_t kMouserButtonLeft = 1;
constexpr uint8_t kMouserButtonRight = 2;
constexpr uint8_t kMouserDetailPress = 0;
constexpr uint8_t kMouserDetailRelease = 1;
constexpr uint8_t kMouserPointerEnter = 0;
constexpr uint8_t kMouserPointerMove = 1;

CWidgetTempMousers* RegistryMousers(bool make)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    if (temps == nullptr)
        return nullptr;
    return make ? temps->GetMousers() : temps->PeekMousers();
}

IGPWindow* MouserWindowOf(const CWidgetInputEvent* event)
{
    return event != nullptr && event->windowContext != nullptr ? event->windowContext->gpWindow : nullptr;
}

// The climb starts at the parent, so a widget does not count as its own ancestor. A null widget or
// a null ancestor gives false.
bool IsMouserAncestorOf(IGPWidgetImpl* ancestor, IGPWidgetImpl* widget)
{
    for (IGPWidget2* up = widget != nullptr ? widget->GetParent() : nullptr; up != nullptr;
         up = up->GetParent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

// A left press does not come here: OnMouseButton tracks it, and Begin shows its cursor. Any button
// but the right one gets the middle kind.
uint8_t PressCursorKind(uint8_t button)
{
    return button == kMouserButtonRight ? kCursorRightPress : kCursorMiddlePress;
}

// Keeps the former owners of widgets that a handler detaches until the end step is over;
// the list is freed only when this step made it.
class FormerParentsKeeper
{
public:
    FormerParentsKeeper()
    {
        CWidgetRegistry* registry = GetWidgetRegistry();
        m_temps = registry != nullptr ? registry->GetTemps() : nullptr;
        // True only if no list was there and making one succeeded. An end step nested in another
        // therefore leaves the outer step's list alone, and the outer one frees it.
        m_made = m_temps != nullptr && m_temps->PeekParents() == nullptr && m_temps->MakeParents() != nullptr;
    }
    ~FormerParentsKeeper()
    {
        if (m_made)
            m_temps->FreeParents();
    }
    FormerParentsKeeper(const FormerParentsKeeper&) = delete;
    FormerParentsKeeper& operator=(const FormerParentsKeeper&) = delete;

private:
    CWidgetTemps* m_temps = nullptr;
    bool m_made = false;
};

// The state record shows the mouser's state for one call and gets its own back after.
class MouseStateFrame
{
public:
    // The old value comes back in the destructor, so nested mousers sharing one record each see
    // their own state and undo it in reverse order. A null record makes the frame do nothing.
    MouseStateFrame(WidgetStateRecord* state, uint8_t shown) : m_state(state)
    {
        if (m_state != nullptr) {
            m_saved = m_state->mouseState;
            m_state->mouseState = shown;
        }
    }
    ~MouseStateFrame()
    {
        if (m_state != nullptr)
            m_state->mouseState = m_saved;
    }
    MouseStateFrame(const MouseStateFrame&) = delete;
    MouseStateFrame& operator=(const MouseStateFrame&) = delete;

private:
    WidgetStateRecord* m_state;
    uint8_t m_saved = 0;
};

} // namespace

// The ignore bit is added whatever the caller passes: options 0x01 become 0x11, an enabled mouser
// that follows the pointer but refuses buttons in Dispatch.
CLQMouser::CLQMouser(IGPWidgetImpl* inner, uint32_t initialCount, uint8_t mouseOptions)
    : CLQWidgetIncarnate(inner, initialCount), m_mouseOptions(mouseOptions | kMouserIgnorePresses)
{
}

CLQMouser::CLQMouser(uint8_t kind, uint32_t initialCount, uint8_t mouseOptions)
    : CLQWidgetIncarnate(kind, initialCount), m_mouseOptions(mouseOptions | kMouserIgnorePresses)
{
}

// Settings follow the source, but the running state does not: options 0x23 (enabled, hovered,
// follows the outer mouser) become 0x21 in the copy.
CLQMouser::CLQMouser(CLQMouser& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_mouseOptions(source.m_mouseOptions),
      m_kindOptions(source.m_kindOptions), m_stateOptions(source.m_stateOptions),
      m_hoverDelay(source.m_hoverDelay)
{
    // A copy is in no window: it neither holds a slot nor runs a timer.
    m_mouseOptions &= ~kMouserStateMask;
    // Only the two timer bits go; the hover-descendants bit and the subclasses' bits are kept.
    m_stateOptions &= ~(kMouserTimer1 | kMouserTimer2);
}

CLQMouser::~CLQMouser()
{
    // Looks the table up with make false, since a dying mouser only has an entry to remove, and
    // there may be no registry left to ask.
    if (CWidgetTempMousers* mousers = RegistryMousers(false))
        mousers->Forget(this);
}

IQXVObject* CLQMouser::Clone(uint32_t)
{
    // A failed allocation gives null instead of an exception, so callers have to check the result.
    return new (std::nothrow) CLQMouser(*this, 1);
}

void CLQMouser::SetCursorSuppressed(bool which, bool suppressed)
{
    if (which)
        PutBit(m_kindOptions, kNoPressedCursor, suppressed);
    else
        PutBit(m_mouseOptions, kMouserNoHoverCursor, suppressed);
}

bool CLQMouser::GetCursorSuppressed(bool which) const
{
    return which ? (m_kindOptions & kNoPressedCursor) != 0 : (m_mouseOptions & kMouserNoHoverCursor) != 0;
}

bool CLQMouser::HasRole(uint32_t role)
{
    if (role == kRoleInMouser)
        return true;
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->HasRole(role);
}

// Id 1 is the hover timer; every other id shares the second bit, so two further timers could not
// be told apart.
bool CLQMouser::IsTimerRunning(uint16_t timerId)
{
    return (m_stateOptions & (timerId == kMouserHoverTimer ? kMouserTimer1 : kMouserTimer2)) != 0;
}

void CLQMouser::SetTimerRunning(uint16_t timerId, bool running)
{
    PutBit(m_stateOptions, timerId == kMouserHoverTimer ? kMouserTimer1 : kMouserTimer2, running);
}

// The timer is stopped before the event goes out, which makes the hover a single shot for each
// start. The mouser holds itself because a hover handler may release it.
void CLQMouser::OnTimer(uint16_t timerId, uint64_t)
{
    RefPtr<IGPWidgetImpl> protector(this);
    StopTimer(nullptr, kMouserHoverTimer);
    OnHoverReset();
    if (timerId == kMouserHoverTimer)
        OnHover();
}

void CLQMouser::OnHover()
{
    if (RefPtr<IGPWidgetImpl> inner = GetInnerWidget())
        inner->FireEvent(inner.Get(), kEventHover, nullptr, true);
}

bool CLQMouser::IsCursorSuppressed(uint8_t, uint8_t kind)
{
    return GetCursorSuppressed(kind != kCursorHover);
}

// When the kind is suppressed or no supplier is present, the cursor already showing is left as it
// is. The mouser's own id takes part in the lookup.
void CLQMouser::ShowCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind)
{
    if (event == nullptr || event->cursorSupplier == nullptr || IsCursorSuppressed(which, kind))
        return;
    CGPCursor cursor;
    event->cursorSupplier->FindCursorEx(static_cast<int8_t>(which), static_cast<int8_t>(kind), GetId(),
                                        &cursor);
    if (event->windowContext != nullptr && event->windowContext->cursorPlayer)
        event->windowContext->cursorPlayer->Play(MouserWindowOf(event), cursor);
}

// Neither the kind nor the suppression setting is looked at: whatever the player shows for this
// window is stopped.
void CLQMouser::RestoreCursor(CWidgetInputEvent* event, uint8_t, uint8_t)
{
    if (event != nullptr && event->windowContext != nullptr && event->windowContext->cursorPlayer)
        event->windowContext->cursorPlayer->Stop(MouserWindowOf(event));
}

bool CLQMouser::PrepareTrack(CGPRect*, const CGPPoint*, CMouserTrackInfo*)
{
    return true;
}

bool CLQMouser::OnWheel(const CGPPoint*, CWidgetInputEvent* event)
{
    IGPWidgetImpl* inner = GetInnerWidget();
    if (event == nullptr || GetMouseBehaviour() != kBehaviourScrolls || inner == nullptr)
        return false;
    // The sign is turned round, so a wheel delta of 3 scrolls by -3, and the same amount is passed
    // for both directions.
    const auto amount = static_cast<float>(-event->wheelDelta);
    return inner->ScrollBy(amount, amount, true);
}

void CLQMouser::RedrawForState()
{
    if (IGPWidgetImpl* inner = GetInnerWidget())
        inner->RedrawLater();
    else
        RedrawLater();
}

// Asking for the current state does nothing unless redraw is set; then only the redraw is asked
// and no one is told of a change.
void CLQMouser::ChangeState(uint8_t state, bool redraw)
{
    const uint8_t old = GetMouseState();
    if (state != old) {
        RefPtr<IGPWidgetImpl> protector(this);
        // The new state is stored before anyone is told, so a handler that reads GetMouseState
        // sees it. Options 0x21 with state 2 become 0x25.
        m_mouseOptions =
            static_cast<uint8_t>((m_mouseOptions & ~kMouserStateMask) | ((state & 7) << kMouserStateShift));
        OnMouseStateChanged(old, state);
        if (RefPtr<IGPWidgetImpl> inner = GetInnerWidget()) {
            BeginArrangeBatch();
            inner->OnStateChanged(0, old, state);
            EndArrangeBatch(false);
        }
    } else if (!redraw) {
        return;
    }
    RedrawForState();
}

// Code 0 carries a mouse state from an enclosing mouser's ChangeState. A follower that takes it on
// runs its own ChangeState, which tells its inner widget in turn; values above 3 are ignored.
void CLQMouser::OnStateChanged(uint32_t code, uint32_t, uint32_t current)
{
    if (code != 0) {
        CLQWidgetIncarnate::OnStateChanged(code, 0, current);
        return;
    }
    // An enclosing mouser's state: only a follower takes it on.
    if ((m_mouseOptions & kMouserFollowOuter) != 0 && current <= kMousePressedOut)
        ChangeState(static_cast<uint8_t>(current), false);
}

bool CLQMouser::InsideSeat(const CGPPoint& point, const CGPRect& seatRect)
{
    return seatRect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive);
}

// The inner widget is asked before the enabled check, so disabling a mouser does not cut off the
// widgets inside it.
bool CLQMouser::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr || point == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    if (OfferMouseToInner(point, captureSlot, event))
        return true;
    // Tested after the inner widget's turn because its handlers may have disabled the mouser or
    // taken the inner widget away.
    if (!IsEnabled() || (NeedsInnerWidget() && GetInnerWidget() == nullptr))
        return false;
    return Dispatch(point, captureSlot, event);
}

// Input coming up from below meets the mouser first. If it is disabled, lacks a needed inner
// widget or does not handle the input, the base class still gets it.
bool CLQMouser::OnMouseBubble(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr || point == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    if (IsEnabled() && !(NeedsInnerWidget() && GetInnerWidget() == nullptr) &&
        Dispatch(point, captureSlot, event))
        return true;
    return CLQWidgetIncarnate::OnMouseBubble(point, captureSlot, event);
}

bool CLQMouser::Dispatch(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    switch (event->kind) {
    case kInputButton:
        // Both refusals come before the capture is set, so a refused press does not touch the
        // window's pressed slot.
        if ((m_mouseOptions & kMouserIgnorePresses) != 0 || event->pressesBlocked != 0)
            return false;
        SetCaptureWidget(point, event);
        return OnMouseButton(point, captureSlot, event);
    case kInputPointer:
        if (event->detail == kMouserPointerEnter) {
            TakeMouserSlot(captureSlot, point, event);
            return OnMouseEnter(point, event);
        }
        if (event->detail == kMouserPointerMove) {
            // A move that newly takes the slot stands in for a missed enter. On later moves the
            // slot already names this mouser, so the enter step is not repeated.
            if (TakeMouserSlot(captureSlot, point, event))
                OnMouseEnter(point, event);
            return OnMouseMove(point, event);
        }
        return event->detail == kPointerLeave && OnMouseLeave(point, event);
    case kInputWheel:
        return OnWheel(point, event);
    default:
        return false;
    }
}

// True only when the slot changed hands in this call. A missing slot, one already held, an outer
// holder that a follower defers to and a failed registry entry all give false.
bool CLQMouser::TakeMouserSlot(IGPWidgetImpl** slot, const CGPPoint* point, CWidgetInputEvent* event)
{
    if (slot == nullptr || *slot == this)
        return false;
    // Evicting an enclosing holder would send it a leave and drop the very state this follower
    // copies from it.
    if ((m_mouseOptions & kMouserFollowOuter) != 0 && *slot != nullptr && IsMouserAncestorOf(*slot, this))
        return false;
    if (*slot != nullptr) {
        // The old holder is kept alive by a reference while it handles the leave, since its
        // handlers may release it and it is still needed to remove its entry. The slot is then
        // emptied, so it names no one if recording the new mouser fails.
        RefPtr<IGPWidgetImpl> holder(*slot);
        holder->OnMouseLeave(point, event);
        if (CWidgetTempMousers* mousers = RegistryMousers(false))
            mousers->Forget(holder.Get());
        *slot = nullptr;
    }
    CWidgetTempMousers* mousers = RegistryMousers(true);
    // Without its registry entry a slot could outlive the mouser: then it is not taken.
    if (mousers == nullptr || !mousers->Record(this, slot))
        return false;
    *slot = this;
    return true;
}

bool CLQMouser::OnMouseEnter(const CGPPoint*, CWidgetInputEvent* event)
{
    ShowCursor(event, 0, kCursorHover);
    // Redraw is forced because the mouser may already be in the hover state, for example after a
    // click that ended inside.
    ChangeState(kMouseHover, true);
    OnHoverReset();
    // Zero and negative delays start no timer. A delay of 8 waits 480 ms, and the largest, 127,
    // waits 7620 ms.
    if (const int8_t delay = GetHoverDelay(); delay > 0 && event != nullptr)
        (void)StartTimer(event->windowContext, static_cast<uint32_t>(delay) * kMouserHoverStepMs,
                         kMouserHoverTimer);
    // A follower reports the input as not handled, which lets an enclosing mouser react to it too.
    return (m_mouseOptions & kMouserFollowOuter) == 0;
}

bool CLQMouser::OnMouseMove(const CGPPoint* point, CWidgetInputEvent* event)
{
    OnPointerMove(point, event, 0, 0);
    return (m_mouseOptions & kMouserFollowOuter) == 0;
}

// Also called by another mouser that takes the slot. The timer is stopped first so no hover event
// can follow the return to the normal state; a null event is allowed and only skips the cursor.
bool CLQMouser::OnMouseLeave(const CGPPoint*, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    StopTimer(event != nullptr ? event->windowContext : nullptr, kMouserHoverTimer);
    ChangeState(kMouseNormal, false);
    OnHoverReset();
    RestoreCursor(event, 0, kCursorHover);
    return (m_mouseOptions & kMouserFollowOuter) == 0;
}

bool CLQMouser::OnMouseButton(const CGPPoint* point, IGPWidgetImpl**, CWidgetInputEvent* event)
{
    if (event == nullptr || point == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    if (event->button == kMouserButtonLeft && event->detail == kMouserDetailPress) {
        // A zero flag means no mouser has tracked this press yet. Otherwise one further in has
        // already run the drag loop and passed the press on, so a second loop would be wrong: this
        // mouser only checks whether the release point lies in its own rectangle and runs its
        // click action.
        if (event->passOn == 0)
            TrackPress(point, event);
        else if (InsideSeat(event->lastTracked, event->rect))
            OnClickAction(MouserWindowOf(event), event, point);
    } else if (event->detail == kMouserDetailPress) {
        // Other buttons only change the cursor; they raise no event and leave the mouse state
        // alone.
        ShowCursor(event, 0, PressCursorKind(event->button));
    } else if (event->detail == kMouserDetailRelease) {
        RestoreCursor(event, 0, PressCursorKind(event->button));
    }
    // With pass-on set the result is false and the flag 1, so an outer mouser gets the same press
    // but does not track it again. Without it the press stops here and the flag is cleared.
    const bool passOn = (m_mouseOptions & kMouserPassOn) != 0;
    event->passOn = passOn ? 1 : 0;
    return !passOn;
}

void CLQMouser::TrackPress(const CGPPoint* point, CWidgetInputEvent* event)
{
    // The record lives on this stack frame and the loop's callbacks reach it by address, so it
    // must not be used after this call returns.
    CMouserTrackInfo record(event);
    record.seatOrigin = event->origin;
    record.seatRect = event->rect;
    record.pressPoint = *point;
    record.lastPoint = *point;
    CGPRect rect = event->rect;
    // The rectangle handed out is a copy; an override that wants another seat rectangle has to
    // write it into the record. Refusing leaves the event's last tracked point unchanged.
    if (!PrepareTrack(&rect, point, &record))
        return;
    if (IGPWindow* window = MouserWindowOf(event))
        window->TrackDrag(point->x, point->y, this, reinterpret_cast<uintptr_t>(&record), 0);
    // The record's piece leaves the window's list with the record.
    event->lastTracked = record.lastPoint;
}

RefPtr<IBDPropBag> CLQMouser::MakeMouseBag(const CMouserTrackInfo* record, const CGPPoint& previous,
                                           const CGPPoint& point, const CGPPoint& start, bool inMe)
{
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!bag)
        return nullptr;
    bag->SetPoint("seat_origin", record->seatOrigin);
    bag->SetRect("seat_rect", record->seatRect);
    bag->SetPoint("old_point", previous);
    bag->SetPoint("point", point);
    bag->SetPoint("origin", start);
    bag->SetBool("in_me", &inMe);
    return bag;
}

// Whether the point is inside is worked out here from the record's seat rectangle. If the bag
// cannot be made, the event is still raised with a null bag.
void CLQMouser::FireMouseEvent(uint32_t code, const CGPPoint& previous, const CGPPoint& point,
                               const CGPPoint& start, CMouserTrackInfo* record)
{
    if (record == nullptr)
        return;
    RefPtr<IBDPropBag> bag =
        MakeMouseBag(record, previous, point, start, InsideSeat(point, record->seatRect));
    FireEvent(this, code, bag.Get(), true);
}

// The mouser's own source wins and leaves *clicked alone, so callers must set it to null
// beforehand.
IGPWidget2Chooser* CLQMouser::GetChooser(IGPWidgetImpl** clicked)
{
    if (IGPWidget2Chooser* own = GetSelectionSource())
        return own;
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetChildChooser(reinterpret_cast<uintptr_t>(this),
                                                       reinterpret_cast<uintptr_t>(clicked))
                             : nullptr;
}

bool CLQMouser::Begin(IGPWindow*, const CGPPoint& start, uintptr_t value1, uintptr_t)
{
    CMouserTrackInfo* record = TrackRecord(value1);
    if (record == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    ShowCursor(record->event, 0, kCursorLeftPress);
    LockRedraw();
    ChangeState(kMousePressedIn, true);
    // The target is held by reference because a press handler may detach it. The press is raised
    // even when no bag could be made.
    if (RefPtr<IGPWidgetImpl> target = GetEventTarget()) {
        RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (bag)
            bag->SetPoint("point", start);
        target->FireEvent(target.Get(), kEventPress, bag.Get(), true);
    }
    UnlockRedraw();
    return true;
}

bool CLQMouser::Move(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                     const CGPPoint& start, uintptr_t value1, uintptr_t)
{
    CMouserTrackInfo* record = TrackRecord(value1);
    if (record == nullptr)
        return false;
    // Distances are measured per axis and either one is enough: with a threshold of 4, a move of
    // (3, 3) is held back and one of (4, 0) starts the drag.
    const int32_t dx = point.x > start.x ? point.x - start.x : start.x - point.x;
    const int32_t dy = point.y > start.y ? point.y - start.y : start.y - point.y;
    // The threshold holds the drag back until it starts; then every move counts, also one
    // that comes back to the press point.
    if (!record->moved && dx < record->threshold && dy < record->threshold)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    record->moved = true;
    // Without an inner widget the pointer counts as outside wherever it is.
    const bool inside = GetInnerWidget() != nullptr && InsideSeat(point, record->seatRect);
    LockRedraw();
    ChangeState(inside ? kMousePressedIn : kMousePressedOut, false);
    OnDragMove(window, previous, point, start, record);
    UnlockRedraw();
    // Direct drawing comes after the redraw lock is released, while OnDragMove runs under it.
    DrawDragMove(window, previous, point, start, record);
    return false;
}

void CLQMouser::End(IGPWindow* window, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
                    uintptr_t value1, uintptr_t)
{
    if (CMouserTrackInfo* record = TrackRecord(value1))
        EndTracking(window, last, end, start, record);
}

// A widget named by the chooser replaces the target both for the selection and for the events that
// follow. With no target, the mouser's own seat is selected; with no chooser or no seat, nothing
// is.
IGPWidgetImpl* CLQMouser::SelectOnClick(IGPWidgetImpl* target)
{
    IGPWidgetImpl* clicked = nullptr;
    IGPWidget2Chooser* chooser = GetChooser(&clicked);
    if (clicked != nullptr)
        target = clicked;
    IGPWidgetSeatImpl* seat = target != nullptr ? target->GetEnclosingSeat() : GetEnclosingSeat();
    if (chooser != nullptr && seat != nullptr)
        chooser->Select(seat, true);
    return target;
}

void CLQMouser::EndTracking(IGPWindow* window, const CGPPoint& last, const CGPPoint& end,
                            const CGPPoint& start, CMouserTrackInfo* record)
{
    // The mouser and its owners stay alive to the end of the step, whatever the handlers
    // detach or release.
    RefPtr<IGPWidgetImpl> protector(this);
    // TrackPress copies this into the event after the loop, which is how an outer mouser learns
    // where the press ended.
    record->lastPoint = end;
    const bool inMe = InsideSeat(end, record->seatRect);
    RefPtr<IBDPropBag> bag = MakeMouseBag(record, last, end, start, inMe);
    // Put in as false so that a click handler can set it to true in the same bag; it is read back
    // once the click has been raised.
    const bool disable = false;
    if (bag)
        bag->SetBool("disable_mouse_state", &disable);
    CLQObjectList kept;
    // Done before any handler runs, since afterwards the parent chain may already be broken. The
    // same list undoes it below.
    HoldAncestors(true, &kept);
    bool raised = false;
    RefPtr<IGPWidgetImpl> target;
    {
        FormerParentsKeeper formerParents;
        LockRedraw();
        RedrawForState();
        BeginArrangeBatch();
        const bool handled = OnDragEnd(window, last, end, start, record);
        target = GetEventTarget();
        if (inMe) {
            // A drag that OnDragEnd handled skips the selection but can still raise a click; only
            // OnClickAction can hold that back.
            if (!handled)
                target = SelectOnClick(target.Get());
            if (!OnClickAction(window, record->event, &end) && target) {
                target->FireEvent(target.Get(), kEventClick, bag.Get(), true);
                raised = true;
            }
        }
        const bool disabled = bag && bag->GetBool("disable_mouse_state");
        // The inside test is repeated because the hooks receive the record and may have changed
        // its seat rectangle. A disabled state gives normal even with the pointer inside.
        const uint8_t state = !disabled && InsideSeat(end, record->seatRect) ? kMouseHover : kMouseNormal;
        ChangeState(state, false);
        EndArrangeBatch(false);
        UnlockRedraw();
        // Runs after the arrange batch and the redraw lock are closed, unlike OnDragEnd, which
        // works within both.
        AfterDragEnd(window, last, end, start, record);
        if (state == kMouseHover)
            ShowCursor(record->event, 0, kCursorHover);
        else
            RestoreCursor(record->event, 0, kCursorLeftPress);
    }
    HoldAncestors(false, &kept);
    // Comes last, after the former parents and ancestors are let go, and only if the click was
    // raised: a press released outside gives neither event. The target's reference keeps it valid.
    if (raised)
        target->FireEvent(target.Get(), kEventRelease, bag.Get(), true);
}

// With the option set, a mouser further in that holds the slot makes this one show hover, even
// over its own stored state, which does not change.
uint8_t CLQMouser::ShownState(IGPWidgetImpl* currentMouser)
{
    if ((m_stateOptions & kMouserHoverDescendants) != 0 && currentMouser != nullptr &&
        currentMouser != this && IsMouserAncestorOf(this, currentMouser))
        return kMouseHover;
    return GetMouseState();
}

// The bit is answered here and removed, so code 0x41 goes on as 0x01. With a null record it cannot
// be answered and the code is passed on whole. A null detail means the current mouser is looked
// up.
void CLQMouser::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if ((code & kNoticeMouseState) != 0 && record != nullptr) {
        auto* mouser = static_cast<IGPWidgetImpl*>(detail);
        if (mouser == nullptr)
            mouser = GetCurrentMouser();
        static_cast<WidgetStateRecord*>(record)->mouseState = ShownState(mouser);
        code &= ~kNoticeMouseState;
    }
    CLQWidgetIncarnate::NotifyParent(code, record, detail, value);
}

bool CLQMouser::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    // Must stay a named local: its destructor puts the state back, so it has to live until the
    // base class has drawn.
    MouseStateFrame frame(context != nullptr ? &context->state : nullptr,
                          ShownState(context != nullptr ? context->mouser : nullptr));
    return CLQWidgetIncarnate::Draw(surface, context);
}

void CLQMouser::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // Arranging uses the mouser's own state, not the shown one, so a hover borrowed from a
    // descendant changes the drawing but not the layout.
    MouseStateFrame frame(context != nullptr ? context->state : nullptr, GetMouseState());
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
}

void CLQMouser::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    MouseStateFrame frame(context != nullptr ? context->state : nullptr, GetMouseState());
    CLQWidgetIncarnate::DoVertArrange(context, parent);
}

void CLQMouser::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Measures under the same state as both arrange steps, so a style that depends on the mouse
    // gives sizes that agree with them.
    MouseStateFrame frame(context != nullptr ? context->state : nullptr, GetMouseState());
    CLQWidgetIncarnate::MeasureSize(context, width, height);
}
