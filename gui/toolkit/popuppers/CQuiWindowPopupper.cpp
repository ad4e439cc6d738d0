/*
 * Drives a popup window through the popupper interface: Start records the open state and the
 * anchor before it shows the window, and Close shuts the window before it clears that state. Both
 * hold counted references for the length of the call, because showing or closing can run code that
 * lets go of either object.
 */
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"

#include "GP/IGPWindow.h"
#include "common/graphics/CGPPoint.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"

bool CQuiWindowPopupper::Contains(const CGPPoint& point)
{
    IGPWindow* native = m_window != nullptr ? m_window->GetGPWindow() : nullptr;
    if (native == nullptr)
        return false;
    CGPRect rect;
    m_window->GetContentRect(&rect);
    native->ClientToScreenRect(&rect);
    return rect.PtInRect(point.x, point.y, CGPRect::Edges::Inclusive);
}

int32_t CQuiWindowPopupper::Start(IGPWindow* owner, const CGPRect* anchorRect)
{
    if (m_window == nullptr)
        return 0;
    RefPtr<CQuiWindowPopupper> protector(this);
    IGPPopupperImpl::Start(owner, anchorRect);
    // A caller's rectangle is in the owner's client coordinates; the popup window is placed
    // on the screen.
    m_hasAnchor = anchorRect != nullptr;
    m_anchorRect = anchorRect != nullptr ? *anchorRect : CGPRect();
    // With the owner's client origin at (100, 50) on the screen, an anchor corner of (10, 20) is
    // kept as (110, 70).
    if (m_hasAnchor && owner != nullptr)
        owner->ClientToScreenRect(&m_anchorRect);
    RefPtr<CQuiWindowImpl> window(m_window);
    return window->Show(owner, nullptr);
}

bool CQuiWindowPopupper::Close(uint32_t value)
{
    RefPtr<CQuiWindowPopupper> protector(this);
    if (m_window != nullptr) {
        RefPtr<CQuiWindowImpl> window(m_window);
        window->Close(0);
    }
    IGPPopupperImpl::Close(value);
    // Forgotten only after the base has closed; a later Start then returns 0 at its first test.
    m_window = nullptr;
    return true;
}
