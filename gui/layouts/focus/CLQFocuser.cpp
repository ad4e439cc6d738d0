#include "gui/layouts/focus/CLQFocuser.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWidgetVisiter.h"
#include "gui/layouts/focus/CLQSash.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/temporaries/FocusStamp.h"

// note [focuser press]
// A button input while the focus is not suppressed:
// 1. Without focus-on-press (bit 27), except for a double click, the inner widget gets the
//    input with the presses-blocked flag set, so that no mouser inside reacts to it, and
//    its answer is the focuser's.
// 2. Otherwise the focuser takes the capture slot the input carries; a different focuser
//    in it loses the focus and is redrawn.
// 3. A focuser not yet focused gains the focus and is redrawn; without a capture slot it
//    is handed up (AddFocuser), and the holder above takes the focus from the one before.
// 4. The inner widget gets the input.
// Other input, and any input while the focus is suppressed, goes straight to step 4.
//
// note [focus mark]
// Draw shows the visible focus in the context's focus byte while the inner widget draws,
// with the context's flag set and its focus rectangle and clip emptied, so that the inner
// widget may name the rectangle to mark (and clear the flag to draw the focus itself).
// When the flag is still set, there is an inner widget, the focus is visible and the mark
// is wanted (bit 26), the painter draws over the focus rectangle, or the widget's
// rectangle when that is empty, inside the focus clip when one was set. The flag is set
// and both rectangles emptied again for the widgets drawn after it.

namespace {

constexpr uint32_t kNoticeFocusQuery = 0x04;
constexpr uint8_t kFocusKeyDown = 1;
constexpr uint8_t kFocusDoubleClick = 2;

uint32_t g_focusCounter = 0;

void SetFocusByte(ArrangeContext* context, uint8_t value, uint8_t* saved)
{
    if (context == nullptr || context->state == nullptr)
        return;
    *saved = context->state->focus;
    context->state->focus = value;
}

void RestoreFocusByte(ArrangeContext* context, uint8_t saved)
{
    if (context != nullptr && context->state != nullptr)
        context->state->focus = saved;
}

void ClearFocusRects(WidgetDrawContext* context)
{
    context->flag = 1;
    context->focusRect = CGPRect();
    context->focusClip = CGPRect();
}

} // namespace

CLQFocuser::CLQFocuser(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount)
{
}

CLQFocuser::CLQFocuser(CLQFocuser& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), CGPPainterManager(source),
      m_focus(source.m_focus & ~(kFocuserFocused | kFocuserStampMask)), m_group(source.m_group)
{
}

IQXVObject* CLQFocuser::Clone(uint32_t)
{
    return new (std::nothrow) CLQFocuser(*this, 1);
}

uint32_t CLQFocuser::TakeFocusStamp()
{
    uint32_t next = g_focusCounter + 1;
    if (next > kFocusStampMax)
        next = 1;
    g_focusCounter = next;
    return next;
}

void CLQFocuser::SetFocusCounter(uint32_t value)
{
    g_focusCounter = value;
}

void CLQFocuser::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if ((code & kNoticeFocusQuery) != 0) {
        if (record != nullptr)
            static_cast<WidgetStateRecord*>(record)->focus = IsFocusVisible() ? 1 : 0;
        code &= ~kNoticeFocusQuery;
    }
    CLQWidgetIncarnate::NotifyParent(code, record, detail, value);
}

// A change is told as SetFocused tells it, so that the inner widget and the subscribers of
// 26 and 27 learn of a focus taken through the key handlers; a gain while not suppressed is
// then handed up.
void CLQFocuser::RequestFocus(bool focus)
{
    if (focus == IsFocused())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    SetFocused(focus);
    if (focus && !IsSuppressed())
        AddFocuser(this);
}

void CLQFocuser::SetFocused(bool focused)
{
    RefPtr<IGPWidgetImpl> protector(this);
    PutFocusBit(kFocuserFocused, focused);
    if (focused)
        Stamp();
    if (RefPtr<IGPWidgetImpl> inner = GetInnerWidget())
        inner->OnFocusChanged(focused);
    RaiseFocusEvent(focused);
}

void CLQFocuser::RaiseFocusEvent(bool gained)
{
    const uint32_t code = gained ? kEventFocusGained : kEventFocusLost;
    if (RefPtr<IGPWidgetImpl> inner = GetInnerWidget())
        inner->FireEvent(inner.Get(), code, nullptr, true);
    else
        FireEvent(this, code, nullptr, true);
}

void CLQFocuser::SetSuppressed(bool suppressed)
{
    const bool was = IsSuppressed();
    PutFocusBit(kFocuserSuppressed, suppressed);
    if (suppressed || !was || !IsFocused())
        return;
    Stamp();
    AddFocuser(this);
}

void CLQFocuser::SetKey(uint8_t key)
{
    const uint8_t old = GetKey();
    if (old == key)
        return;
    m_group = (m_group & ~0xFFu) | key;
    OnKeyValueChanged(old, key);
}

void CLQFocuser::OnKeyValueChanged(uint8_t, uint8_t)
{
    for (IGPWidget2* up = GetParent(); up != nullptr; up = up->GetParent()) {
        if (auto* sash = dynamic_cast<CLQSash*>(up)) {
            sash->OnFocusChanged(true);
            return;
        }
    }
}

void CLQFocuser::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    uint8_t saved = 0;
    SetFocusByte(context, IsFocusVisible() ? 1 : 0, &saved);
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
    RestoreFocusByte(context, saved);
}

void CLQFocuser::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    uint8_t saved = 0;
    SetFocusByte(context, IsFocusVisible() ? 1 : 0, &saved);
    CLQWidgetIncarnate::DoVertArrange(context, parent);
    RestoreFocusByte(context, saved);
}

// See note [focuser press].
bool CLQFocuser::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr || event->kind != kInputButton || IsSuppressed())
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    RefPtr<IGPWidgetImpl> protector(this);
    if (!GetFocusOnPress() && event->detail != kFocusDoubleClick) {
        const uint8_t blocked = event->pressesBlocked;
        event->pressesBlocked = 1;
        const bool handled = CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
        event->pressesBlocked = blocked;
        return handled;
    }
    return PressFocus(point, captureSlot, event);
}

bool CLQFocuser::PressFocus(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (captureSlot != nullptr && *captureSlot != this) {
        RefPtr<IGPWidgetImpl> previous = *captureSlot;
        *captureSlot = this;
        if (auto* focuser = dynamic_cast<CLQFocuser*>(previous.Get())) {
            focuser->SetFocused(false);
            focuser->RedrawLater();
        }
    }
    if (!IsFocused()) {
        SetFocused(true);
        RedrawLater();
        // Without a sash's slot the focus holder above (the window) is told, so that the
        // focuser focused before loses the focus.
        if (captureSlot == nullptr)
            AddFocuser(this);
    }
    return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
}

bool CLQFocuser::OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record)
{
    if (record != nullptr && record->dispatch != 0 && state == kFocusKeyDown) {
        RequestFocus(true);
        return true;
    }
    RefPtr<IGPWidgetImpl> inner = GetInnerWidget();
    return inner && HoldsFocus() && (record == nullptr || record->askedFirst != this) &&
           inner->OfferKey(code, flags, state, record);
}

bool CLQFocuser::OnChar(const char* text, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> inner = GetInnerWidget();
    return inner && HoldsFocus() && inner->OfferChar(text, record);
}

// See note [focus mark].
bool CLQFocuser::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return CLQWidgetIncarnate::Draw(surface, context);
    RefPtr<IGPWidgetImpl> protector(this);
    const uint8_t savedFocus = context->state.focus;
    context->state.focus = IsFocusVisible() ? 1 : 0;
    ClearFocusRects(context);
    CLQWidgetIncarnate::Draw(surface, context);
    if (context->flag != 0 && GetInnerWidget() != nullptr && IsFocusVisible() && GetDrawMark())
        DrawMark(surface, context);
    context->state.focus = savedFocus;
    ClearFocusRects(context);
    return GetInnerWidget() != nullptr;
}

void CLQFocuser::DrawMark(IGPSurface* surface, WidgetDrawContext* context)
{
    CGPRect mark = context->focusRect;
    if (mark.IsEmpty()) {
        mark = context->seatRect;
        mark.Offset(context->origin.x, context->origin.y);
    }
    GPClipToken* clip = PushSurfaceClip(surface, &context->focusClip, !context->focusClip.IsEmpty());
    DrawWithPainter(surface, this, &mark, &context->state, nullptr, nullptr);
    if (clip != nullptr)
        surface->EndClip(clip);
}

void CLQFocuser::Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d)
{
    IGPWidgetImpl::Visit(record, visitor, a, b, c, d);
}

void CLQFocuser::VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                               uintptr_t c, uintptr_t d)
{
    CLQWidgetIncarnate::Visit(record, visitor, a, b, c, d);
}
