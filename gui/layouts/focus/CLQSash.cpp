#include "gui/layouts/focus/CLQSash.h"

#include <new>
#include <utility>
#include <vector>

#include "GP/IGPFocusHolder.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/WatchedWidgetSlot.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/temporaries/CWidgetTempFocusers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"
#include "gui/widgets/temporaries/FocusStamp.h"

// note [sash]
// Pointer input by kind: 2 (buttons) makes the sash the window's current sash and hands
// the inner widget the sash's capture slot seeded with the focused widget, so that a
// focuser pressed inside takes the focus from the focused one; what the slot holds then
// becomes the focused widget. 4 (wheel) goes to the inner widget with a copy of the record
// while pass-to-content is set, else to the focused widget with the record marked as
// passing through a sash. 6 (hit-test probe) goes to the inner widget with a copy whose
// results are copied back. Other kinds go to the inner widget.
//
// Keys: when the window's current sash is another one and the record is not marked, the
// current sash is offered the key first. An active sash then marks the record and offers
// the key to its focused widget; unhandled key-downs move the focus with Tab (Shift+Tab
// backwards), and Shift+O leaves the sash. An inactive sash only takes Shift+I, which makes
// it current and active.
//
// note [tab order]
// The focusers are collected again before a move when something below the sash changed:
// each focuser visited gets the number of focusers collected before it as its group value,
// and the array keeps them sorted by key value, then group value. Forward: from index i to
// i + 1, from the last to 0, and to the last without a focused widget in the list; backward:
// from i to i - 1, from 0 to the last, and to 0 without one. The focused widget's index is
// found by halving on its (key, group) pair, so a move costs O(log n) once collected.

namespace {

constexpr uint32_t kSashNoticeActive = 0x80;
constexpr uint8_t kSashKeyDown = 1;
constexpr uint32_t kSashKeyDownBits = 0x7F000000;

int CompareFocusOrder(CLQFocuser* const* key, CLQFocuser* const* element)
{
    const uint32_t keyA = (*key)->GetKey();
    const uint32_t keyB = (*element)->GetKey();
    if (keyA != keyB)
        return keyA < keyB ? -1 : 1;
    const uint32_t groupA = (*key)->GetGroup();
    const uint32_t groupB = (*element)->GetGroup();
    return (groupA > groupB) - (groupA < groupB);
}

// A letter key as a plain character code or as the key-down of its virtual key (the
// upper-case letter with the key-down bits).
bool IsLetterKey(uint32_t code, char upper)
{
    const auto lowerCode = static_cast<uint32_t>(upper - 'A' + 'a');
    const auto upperCode = static_cast<uint32_t>(upper);
    return code == upperCode || code == lowerCode || code == (kSashKeyDownBits | upperCode);
}

CWidgetTempFocusers* ParkedFocusers()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    return temps != nullptr ? temps->GetFocusers() : nullptr;
}

void TellFocused(IGPWidgetImpl* widget, bool focused)
{
    if (auto* focuser = dynamic_cast<CLQFocuser*>(widget))
        focuser->SetFocused(focused);
}

} // namespace

CLQSash::CLQSash(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount), m_focusers(&CompareFocusOrder)
{
}

CLQSash::CLQSash(CLQSash& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_layerDraw(source.m_layerDraw), m_active(source.m_active),
      m_passToContent(source.m_passToContent), m_focusers(&CompareFocusOrder)
{
}

CLQSash::~CLQSash()
{
    // The window's current-sash field forgets the sash before anything below is released.
    CWidgetRegistry* registry = GetWidgetRegistry();
    if (CWidgetWeakSlots* slots = registry != nullptr ? registry->GetWeakSlots(false) : nullptr)
        slots->ClearWidget(this);
    ClearFocusers();
    SetWatchedWidget(&m_focused, nullptr);
    m_captureSlot = nullptr;
}

IQXVObject* CLQSash::Clone(uint32_t)
{
    return new (std::nothrow) CLQSash(*this, 1);
}

CLQSash* CLQSash::GetCurrentSash(WindowWidgetContext* context)
{
    return context != nullptr ? dynamic_cast<CLQSash*>(context->currentSash) : nullptr;
}

IGPWidgetImpl* CLQSash::FindFocusedWidget(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return nullptr;
    CWidgetRequest request(widget, nullptr, 1);
    widget->BubbleRequest(kRequestFocusedWidget, &request);
    IGPWidgetImpl* focused = request.focused;
    request.Finish();
    return focused;
}

void CLQSash::SetActive(bool active)
{
    const uint8_t value = active ? 1 : 0;
    if (m_active == value)
        return;
    m_active = value;
    RedrawLater();
}

void CLQSash::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if ((code & kSashNoticeActive) != 0) {
        if (record != nullptr)
            static_cast<WidgetStateRecord*>(record)->enabled = m_active;
        code &= ~kSashNoticeActive;
    }
    CLQWidgetIncarnate::NotifyParent(code, record, detail, value);
}

void CLQSash::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestFocusedWidget && request != nullptr) {
        DropStaleFocused();
        request->focused = m_focused;
        return;
    }
    CLQWidgetIncarnate::BubbleRequest(code, request);
}

void CLQSash::OnChildAttached(IGPWidgetImpl* newcomer)
{
    RefPtr<IGPWidgetImpl> protector(this);
    CWidgetTempFocusers* parked = newcomer != nullptr ? ParkedFocusers() : nullptr;
    if (RefPtr<IGPWidgetImpl> focuser = parked != nullptr ? parked->Take(newcomer) : nullptr)
        AddFocuser(focuser.Get());
    m_dirty = 1;
    CLQWidgetIncarnate::OnChildAttached(newcomer);
}

void CLQSash::OnChildDetached(IGPWidgetImpl* widget)
{
    // The detach has already taken the widget's subtree out: a widget that left with it no
    // longer reaches the sash going up.
    if (m_focused != nullptr && (m_focused == widget || !IsInside(m_focused)))
        SetWatchedWidget(&m_focused, nullptr);
    if (m_captureSlot != nullptr && (m_captureSlot == widget || !IsInside(m_captureSlot)))
        m_captureSlot = nullptr;
    m_dirty = 1;
    CLQWidgetIncarnate::OnChildDetached(widget);
}

void CLQSash::AddFocuser(IGPWidgetImpl* focuser)
{
    auto* newcomer = dynamic_cast<IGPFocusHolder*>(focuser);
    if (newcomer == nullptr)
        return;
    DropStaleFocused();
    if (focuser == m_focused)
        return;
    auto* current = dynamic_cast<IGPFocusHolder*>(m_focused);
    if (current != nullptr && IsFocusStampNewer(current->GetFocusStamp(), newcomer->GetFocusStamp()))
        return;
    ChangeFocused(focuser, false);
}

void CLQSash::ChangeFocused(IGPWidgetImpl* widget, bool mark)
{
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> old(m_focused);
    RefPtr<IGPWidgetImpl> added(widget);
    LockRedraw();
    if (old) {
        TellFocused(old.Get(), false);
        old->RedrawLater();
    }
    SetWatchedWidget(&m_focused, widget);
    if (mark)
        TellFocused(widget, true);
    widget->RedrawLater();
    UnlockRedraw();
}

bool CLQSash::IsInside(IGPWidgetImpl* widget)
{
    return widget != this && IsAncestorWidget(widget, this);
}

void CLQSash::DropStaleFocused()
{
    if (m_focused != nullptr && !IsInside(m_focused))
        SetWatchedWidget(&m_focused, nullptr);
}

void CLQSash::BecomeCurrent(WindowWidgetContext* context)
{
    if (context == nullptr)
        return;
    RefPtr<CLQSash> old(GetCurrentSash(context));
    if (old.Get() != this) {
        SetWatchedWidget(&context->currentSash, this);
        if (old)
            old->SetActive(false);
    }
    SetActive(true);
}

// See note [sash].
bool CLQSash::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    RefPtr<IGPWidgetImpl> protector(this);
    switch (event->kind) {
    case kInputButton:
        return OnPress(point, event);
    case kInputWheel:
        return OnWheelInput(point, captureSlot, event);
    case kInputHitProbe:
        return OnProbe(point, captureSlot, event);
    default:
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    }
}

bool CLQSash::OnPress(const CGPPoint* point, CWidgetInputEvent* event)
{
    BecomeCurrent(event->windowContext);
    DropStaleFocused();
    m_captureSlot = m_focused;
    const bool handled = CLQWidgetIncarnate::OnMouse(point, &m_captureSlot, event);
    IGPWidgetImpl* taken = std::exchange(m_captureSlot, nullptr);
    // Only a focuser that took the slot becomes the focused widget.
    if (taken != nullptr && taken != m_focused && dynamic_cast<CLQFocuser*>(taken) != nullptr)
        SetWatchedWidget(&m_focused, taken);
    return handled;
}

bool CLQSash::OnWheelInput(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (m_passToContent != 0) {
        CWidgetInputEvent copy(*event);
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, &copy);
    }
    DropStaleFocused();
    RefPtr<IGPWidgetImpl> focused(m_focused);
    if (!focused)
        return false;
    const uint8_t mark = std::exchange(event->throughSash, uint8_t{1});
    const bool handled = focused->OnMouse(point, captureSlot, event);
    event->throughSash = mark;
    return handled;
}

bool CLQSash::OnProbe(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    CWidgetInputEvent copy(*event);
    const bool handled = CLQWidgetIncarnate::OnMouse(point, captureSlot, &copy);
    event->resultWidget = copy.resultWidget;
    event->resultSeat = copy.resultSeat;
    event->resultThird = copy.resultThird;
    event->savedHitRect = copy.savedHitRect;
    return handled;
}

// See note [sash]. The seats above pass keys on without an answer: a handled key is also
// marked in the record.
bool CLQSash::OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record)
{
    if (record == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    if (!RouteKey(code, flags, state, record))
        return false;
    record->handled = 1;
    return true;
}

bool CLQSash::RouteKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record)
{
    RefPtr<CLQSash> current(GetCurrentSash(record->windowContext));
    if (current && current.Get() != this && record->throughSash == 0 &&
        current->OnKey(code, flags, state, record))
        return true;
    if (m_active == 0) {
        if (state != kSashKeyDown || (flags & kSashShiftFlag) == 0 || !IsLetterKey(code, 'I'))
            return false;
        BecomeCurrent(record->windowContext);
        return true;
    }
    if (OfferToFocused(code, flags, state, record))
        return true;
    return state == kSashKeyDown && OnActiveKeyDown(code, flags);
}

// Typed text goes where keys go: offered to every widget below instead, each edit of the
// window would take the same characters.
bool CLQSash::OnChar(const char* text, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    DropStaleFocused();
    RefPtr<IGPWidgetImpl> focused(m_focused);
    if (record == nullptr || m_active == 0 || !focused)
        return CLQWidgetIncarnate::OnChar(text, record);
    if (!focused->OfferChar(text, record))
        return false;
    record->handled = 1;
    return true;
}

bool CLQSash::OfferToFocused(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record)
{
    DropStaleFocused();
    RefPtr<IGPWidgetImpl> focused(m_focused);
    if (!focused)
        return false;
    const uint8_t mark = std::exchange(record->throughSash, uint8_t{1});
    const bool handled = focused->OfferKey(code, flags, state, record);
    record->throughSash = mark;
    return handled;
}

bool CLQSash::OnActiveKeyDown(uint32_t code, uint32_t flags)
{
    if ((flags & kSashShiftFlag) == 0)
        return code == kSashKeyTab && MoveFocus(true);
    if (IsLetterKey(code, 'O')) {
        SetActive(false);
        return true;
    }
    return code == kSashKeyTab && MoveFocus(false);
}

// See note [tab order].
bool CLQSash::MoveFocus(bool forward)
{
    if (m_dirty != 0) {
        ClearFocusers();
        CollectFocusers();
        m_dirty = 0;
    }
    const int32_t count = m_focusers.GetCount();
    if (count == 0)
        return false;
    const int32_t index = IndexOfFocused();
    int32_t target = 0;
    if (forward)
        target = index < 0 ? count - 1 : (index + 1) % count;
    else
        target = index < 0 ? 0 : (index + count - 1) % count;
    SetFocusIndex(target);
    return true;
}

void CLQSash::CollectFocusers()
{
    IGPWidgetImpl* inner = GetInnerWidget();
    if (inner == nullptr)
        return;
    WidgetVisitRecord record{1, 0, 0, 0, 0};
    inner->Visit(&record, this, 0, 0, 0, 0);
}

bool CLQSash::Enter(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t)
{
    auto* focuser = widget != nullptr && widget->IsTypeOf(kKindFocusBehaviour)
                        ? dynamic_cast<CLQFocuser*>(widget)
                        : nullptr;
    if (focuser == nullptr)
        return true;
    int32_t at = -1;
    // A focuser visited twice keeps its first place.
    if (m_focusers.FindSorted(&focuser, &at) && m_focusers.GetAt(at) == focuser)
        return true;
    focuser->SetGroup(static_cast<uint32_t>(m_focusers.GetCount()));
    const int32_t before = m_focusers.GetCount();
    if (m_focusers.InsertSorted(&focuser) >= 0 && m_focusers.GetCount() > before)
        (void)RefPtr<CLQFocuser>(focuser).Leak();
    return true;
}

void CLQSash::Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                    uintptr_t c, uintptr_t d)
{
    auto* collecting = dynamic_cast<CLQSash*>(visitor);
    if (collecting != nullptr && collecting != this)
        return;
    CLQWidgetIncarnate::Visit(record, visitor, a, b, c, d);
}

int32_t CLQSash::IndexOfFocused() const
{
    auto* focuser = dynamic_cast<CLQFocuser*>(m_focused);
    if (focuser == nullptr)
        return -1;
    int32_t at = -1;
    if (m_focusers.FindSorted(&focuser, &at) && m_focusers.GetAt(at) == focuser)
        return at;
    // Its key or group changed since the collection: look for it in order.
    for (int32_t index = 0; index < m_focusers.GetCount(); ++index) {
        if (m_focusers.GetAt(index) == focuser)
            return index;
    }
    return -1;
}

bool CLQSash::SetFocusIndex(int32_t index)
{
    if (index < 0 || index >= m_focusers.GetCount())
        return false;
    CLQFocuser* focuser = m_focusers.GetAt(index);
    if (focuser == m_focused)
        return false;
    ChangeFocused(focuser, true);
    return true;
}

void CLQSash::ClearFocusers()
{
    // Taken out first: a release may destroy a focuser, which must find the array settled.
    std::vector<RefPtr<CLQFocuser>> released;
    released.reserve(static_cast<size_t>(m_focusers.GetCount()));
    for (int32_t index = m_focusers.GetCount() - 1; index >= 0; --index) {
        released.push_back(RefPtr<CLQFocuser>::Adopt(m_focusers.GetAt(index)));
        m_focusers.RemoveAt(index);
    }
}

bool CLQSash::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return CLQWidgetIncarnate::Draw(surface, context);
    RefPtr<IGPWidgetImpl> protector(this);
    const uint8_t saved = std::exchange(context->state.enabled, m_active);
    const bool drawn = CLQWidgetIncarnate::Draw(surface, context);
    context->state.enabled = saved;
    return drawn;
}

void CLQSash::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangeInner(context, parent, true);
}

void CLQSash::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangeInner(context, parent, false);
}

void CLQSash::ArrangeInner(ArrangeContext* context, ArrangeContext* parent, bool horizontal)
{
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    const uint8_t saved = state != nullptr ? std::exchange(state->enabled, m_active) : 0;
    if (horizontal)
        CLQWidgetIncarnate::DoHorzArrange(context, parent);
    else
        CLQWidgetIncarnate::DoVertArrange(context, parent);
    if (state != nullptr)
        state->enabled = saved;
}
