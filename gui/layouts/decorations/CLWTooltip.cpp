#include "gui/layouts/decorations/CLWTooltip.h"

#include <algorithm>
#include <limits>

#include "GP/IGPPopupper.h"
#include "GP/IGPPopupperProvider.h"
#include "GP/IGPWindow.h"
#include "QXV/IQXVObject.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"

// note [tooltip]
//   event                                    | effect
//   pointer enters                           | the position noted; timer 1 starts (360 ms)
//   pointer moves                            | the position noted
//   timer 1 fires, no tip shown              | the window's tooltip popupper, asked for this
//                                            | widget, starts at the pointer plus the
//                                            | offsets; timer 2 starts with the hide delay
//                                            | x 1000 ms; event 8 is never raised
//   any timer fires, tip shown               | first the hide check: unless the keep bit is
//                                            | set and the pointer is over the tip, timer 2
//                                            | stops and the tip closes
//   any timer fires, tip closed by another   | timer 2 stops and the popup is let go: the
//                                            | window shows one tip, and its tooltip
//                                            | popupper closes one tip for the next
//   pointer leaves                           | timer 1 stops; with hide delay 0 the tip
//                                            | closes (no timer would ever hide it)
//   detached from its parent, or destroyed   | both timers stop whatever their marks and the
//                                            | tip closes
// The window's timer list holds a reference to a widget whose timer runs: without the
// last row a removed tooltip would tick on, its tip open, until its window closed, and a
// destroyed one would be freed under the list.

namespace {

// A popupper without a running mark is taken as open until this tooltip closes it.
bool IsPopupRunning(IGPPopupper* popupper)
{
    auto* shared = dynamic_cast<IGPPopupperImpl*>(popupper);
    return popupper != nullptr && (shared == nullptr || shared->IsRunning());
}

int32_t TipCoordinate(int32_t pointer, int8_t offset)
{
    const int64_t sum = int64_t{pointer} + offset;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

CLWTooltip::CLWTooltip() : CLQWidgetPopup(nullptr, 1, kMouserEnabled)
{
    SetHoverDelay(kTooltipHoverDelay);
}

CLWTooltip::CLWTooltip(CLWTooltip& source, uint32_t initialCount)
    : CLQWidgetPopup(source, initialCount), m_offsetX(source.m_offsetX), m_offsetY(source.m_offsetY),
      m_hideDelay(source.m_hideDelay), m_tip(source.m_tip)
{
}

IQXVObject* CLWTooltip::Clone(uint32_t)
{
    return static_cast<IGPWidgetImpl*>(new (std::nothrow) CLWTooltip(*this, 1));
}

void CLWTooltip::GetOffset(int8_t* x, int8_t* y) const
{
    if (x != nullptr)
        *x = m_offsetX;
    if (y != nullptr)
        *y = m_offsetY;
}

void CLWTooltip::Destroy()
{
    // The timer list's node may hold the last reference: the one taken here keeps its
    // removal from freeing the tooltip before the destruction does.
    AddRef();
    StopTimers();
    CloseTip();
    CLQWidgetPopup::Destroy();
}

IGPWidget2* CLWTooltip::SetParent(IQXVObject* owner)
{
    // Stopping the timers may drop the last reference the window's timer list held.
    RefPtr<IGPWidgetImpl> protector(this);
    if (owner == nullptr) {
        StopTimers();
        CloseTip();
    }
    return CLQWidgetPopup::SetParent(owner);
}

void CLWTooltip::StopTimers()
{
    StopTimer(nullptr, kTooltipHoverTimer);
    StopTimer(nullptr, kTooltipHideTimer);
}

void CLWTooltip::CloseTip()
{
    if (RefPtr<IGPPopupper> tip = std::move(m_openTip))
        (void)tip->Close(0);
}

bool CLWTooltip::OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (point != nullptr)
        m_pointer = *point;
    return CLQWidgetPopup::OnMouseEnter(point, event);
}

bool CLWTooltip::OnMouseMove(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (point != nullptr)
        m_pointer = *point;
    return CLQWidgetPopup::OnMouseMove(point, event);
}

bool CLWTooltip::OnMouseLeave(const CGPPoint* point, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const bool taken = CLQWidgetPopup::OnMouseLeave(point, event);
    if (m_hideDelay == 0)
        CloseTip();
    return taken;
}

// See note [tooltip].
void CLWTooltip::OnTimer(uint16_t timerId, uint64_t tick)
{
    RefPtr<IGPWidgetImpl> protector(this);
    HideCheck();
    CLQWidgetPopup::OnTimer(timerId, tick);
}

bool CLWTooltip::IsTipShown() const
{
    return IsPopupRunning(m_openTip.Get());
}

void CLWTooltip::HideCheck()
{
    if (!m_openTip)
        return;
    if (!IsPopupRunning(m_openTip.Get())) {
        StopTimer(nullptr, kTooltipHideTimer);
        m_openTip.Reset();
        return;
    }
    if ((GetMouseBehaviour() & kTooltipKeepOverTip) != 0) {
        // The tip may be a window of its own: only the cursor's screen position tells.
        WindowWidgetContext* context = GetWindowContext();
        if (context != nullptr && context->gpWindow != nullptr) {
            CGPPoint cursor;
            context->gpWindow->GetCursorPos(&cursor, false);
            if (m_openTip->Contains(cursor))
                return;
        }
    }
    StopTimer(nullptr, kTooltipHideTimer);
    CloseTip();
}

void CLWTooltip::OnHover()
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (m_openTip)
        return;
    IGPPopupper* opened = nullptr;
    if (!OpenPopup(&opened) || opened == nullptr)
        return;
    m_openTip = RefPtr<IGPPopupper>(opened);
    (void)StartTimer(nullptr, uint32_t{m_hideDelay} * 1000u, kTooltipHideTimer);
}

IGPPopupper* CLWTooltip::GetPopupper(IGPWindow** window, CGPRect* rect, WindowWidgetContext** context)
{
    WindowWidgetContext* own = GetWindowContext();
    // The provider may let go of this widget's last outside reference.
    RefPtr<IQXVObject> holder(own != nullptr ? own->tooltipPopupper.Get() : nullptr);
    auto* provider = dynamic_cast<IGPPopupperProvider*>(holder.Get());
    if (provider == nullptr)
        return nullptr;
    if (window != nullptr)
        *window = own->gpWindow;
    if (rect != nullptr) {
        const int32_t x = TipCoordinate(m_pointer.x, m_offsetX);
        const int32_t y = TipCoordinate(m_pointer.y, m_offsetY);
        *rect = CGPRect(x, y, x, y);
    }
    if (context != nullptr)
        *context = own;
    return provider->GetGPPopupper(0, 0, this);
}
