#include "gui/layouts/behaviours/CLQButton.h"

#include <new>

#include "GP/WidgetStateRecord.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

// note [button]
//   input                                   | result
//   left press, moves, release inside       | 1, 6 (OnDragEnd), action, 2, 3
//   the same with act-on-double-click       | 1, 6, 2, 3 without action; the double click acts
//   parents report an enable state != 1     | 1, 6 only: no action, no 2 and so no 3
//   a move past the threshold while pressed | 5 with the mouse bag
//   Enter key-down (enable state 1), or any | action (null, null), 2 without bag; handled
//   key or character of state 1 while the   |
//   window's key handlers ask (access keys) |
// OnDragEnd answers handled unless the button selects on click, so only such a button lets
// the chooser select its seat. The enable state is the mark the parents' seats report
// (state query 32); a chain where no seat answers (0) counts as enabled, or no button in a
// plain tree could ever act.

namespace {

constexpr uint32_t kKeyDownEnter = 0x7F00000D;
// Key-downs and typed characters; the key handlers offer only characters and key-ups, so an
// access key reaches the button as its typed character.
constexpr uint32_t kKeyStateDown = 1;
constexpr uint8_t kButtonDetailDoubleClick = 2;
constexpr uint8_t kButtonEnabledState = 1;

uint8_t ButtonEnableStateOf(uint8_t mark)
{
    return mark == 0 ? kButtonEnabledState : mark;
}

} // namespace

CLQButton::CLQButton(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQMouser(inner, initialCount, kMouserEnabled)
{
    SetIgnorePresses(false);
}

IQXVObject* CLQButton::Clone(uint32_t)
{
    return new (std::nothrow) CLQButton(*this, 1);
}

uint8_t CLQButton::QueryEnableState()
{
    WidgetStateRecord state;
    NotifyParentShort(kNoticeMark, &state, 0);
    return ButtonEnableStateOf(state.mark);
}

bool CLQButton::OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (event != nullptr && event->detail == kButtonDetailDoubleClick && GetActOnDoubleClick())
        OnAction(event, point);
    return CLQMouser::OnMouseButton(point, captureSlot, event);
}

void CLQButton::OnDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                           CMouserTrackInfo* record)
{
    FireMouseEvent(kEventDragMove, previous, point, start, record);
}

bool CLQButton::OnDragEnd(IGPWindow*, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                          CMouserTrackInfo* record)
{
    FireMouseEvent(kEventDragEnd, previous, point, start, record);
    return !GetSelectOnClick();
}

bool CLQButton::OnClickAction(IGPWindow*, CWidgetInputEvent* event, const CGPPoint* point)
{
    if (QueryEnableState() != kButtonEnabledState)
        return true;
    if (!GetActOnDoubleClick())
        OnAction(event, point);
    return false;
}

bool CLQButton::OnKey(uint32_t code, uint32_t, uint32_t state, CWidgetKeyEvent* record)
{
    if (record == nullptr || state != kKeyStateDown ||
        ButtonEnableStateOf(record->state.mark) != kButtonEnabledState)
        return false;
    if (code != kKeyDownEnter && record->dispatch == 0)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    LockRedraw();
    if (IGPWidgetImpl* inner = GetInnerWidget())
        inner->RedrawLater();
    OnAction(nullptr, nullptr);
    FireEvent(this, kEventClick, nullptr, true);
    UnlockRedraw();
    record->handled = 1;
    return true;
}
