#include "gui/toolkit/popuppers/CQuiPopupperImpl.h"

#include <algorithm>
#include <limits>

#include "GP/IGPWindow.h"
#include "GP/QuiCreateParam.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

// note [popup window]
// Before the native window is made, and whenever it rearranges, the window popupper
// places the record's size beside its anchor inside the monitor's work area (at least 3
// pixels each way) and writes the position and size back; with extend-right-bottom the
// window is one pixel wider and higher than placed, but never reaches past the work area's
// right or bottom edge (a list placed against the edge would lose its last column). A
// docking popup takes no activation and owns no windows. When a docking popup loses
// activation it closes with 0, unless the cursor lies over a popup up its parent chain;
// with the chain-close bit its parent chain closes too. The event object deletes itself
// after the native window is destroyed; the window object keeps itself alive until the
// platform's last call.

namespace {

// As the shared popupper's placement.
constexpr int32_t kMinimumPopupLength = 3;

int32_t GrownByOne(int32_t length)
{
    return length < std::numeric_limits<int32_t>::max() ? length + 1 : length;
}

// The length from the position to the area's far edge, 0 past it.
int32_t RoomBefore(int32_t far, int32_t position)
{
    const int64_t room = int64_t{far} - position;
    return static_cast<int32_t>(std::clamp<int64_t>(room, 0, std::numeric_limits<int32_t>::max()));
}

// A widget anchor's rectangle is in its window's client coordinates, and a popup window is
// placed on the screen: the placement runs on a copy of the setting anchored at the
// widget's rectangle on the screen. False when the anchor is no widget with a window.
bool PlaceBesideAnchorWidget(CQuiWindowPopupper& popupper, const CGPRect& area, const CGPRect* callerRect,
                             int32_t* width, int32_t* height, CGPPoint* corner)
{
    const IGPPopupSettingImpl& setting = popupper.GetSetting();
    IGPWidgetImpl* widget =
        setting.GetAnchorKind() == IGPPopupSettingImpl::kAnchorWidget ? setting.GetAnchorWidget() : nullptr;
    IGPWindow* native = widget != nullptr ? widget->GetGPWindow() : nullptr;
    if (native == nullptr)
        return false;
    CGPRect onScreen;
    widget->GetRectInWindow(nullptr, &onScreen);
    native->ClientToScreenRect(&onScreen);
    IGPPopupSettingImpl screenSetting;
    screenSetting = setting;
    screenSetting.SetAnchorRect(&onScreen, setting.GetSide());
    *width = std::max(*width, kMinimumPopupLength);
    *height = std::max(*height, kMinimumPopupLength);
    screenSetting.Place(area, callerRect, width, height, corner);
    return true;
}

} // namespace

CQuiPopupperImpl::CQuiPopupperImpl(bool docking, bool ignoreClickActive, bool extendRightBottom)
    : m_docking(docking), m_ignoreClickActive(ignoreClickActive), m_extendRightBottom(extendRightBottom)
{
    if (IQuiWindow* window = GetQuiWindow())
        window->AddWindowEvent(this);
}

CQuiPopupperImpl::~CQuiPopupperImpl()
{
    if (IQuiWindow* window = GetQuiWindow())
        window->RemoveWindowEvent(this);
}

CQuiWindowImpl* CQuiPopupperImpl::GetWindowImpl()
{
    return dynamic_cast<CQuiWindowImpl*>(GetQuiWindow());
}

CQuiWindowPopupper* CQuiPopupperImpl::GetWindowPopupper()
{
    return dynamic_cast<CQuiWindowPopupper*>(GetPopupper());
}

void CQuiPopupperImpl::Place(IGPWindow* window, tagQuiCreateParam& record)
{
    CQuiWindowPopupper* popupper = GetWindowPopupper();
    if (popupper != nullptr) {
        CGPRect area;
        if (window != nullptr)
            window->GetMonitorWorkArea(&area.left, &area.top, &area.right, &area.bottom);
        int32_t width = record.width;
        int32_t height = record.height;
        // The caller's point is the anchor rectangle's corner when one was given.
        const CGPRect* anchor = popupper->GetAnchorRect();
        CGPPoint corner =
            anchor != nullptr ? CGPPoint(anchor->left, anchor->top) : CGPPoint(record.left, record.top);
        if (!PlaceBesideAnchorWidget(*popupper, area, anchor, &width, &height, &corner))
            popupper->PlacePopup(area, anchor, &width, &height, &corner);
        if (m_extendRightBottom) {
            width = GrownByOne(width);
            height = GrownByOne(height);
            if (!area.IsEmpty()) {
                width = std::min(width, RoomBefore(area.right, corner.x));
                height = std::min(height, RoomBefore(area.bottom, corner.y));
            }
        }
        record.left = corner.x;
        record.top = corner.y;
        record.width = width;
        record.height = height;
    } else if (m_extendRightBottom) {
        record.width = GrownByOne(record.width);
        record.height = GrownByOne(record.height);
    }
}

void CQuiPopupperImpl::OnBeforeCreateWindow(IGPWindow* window, const CGPRect&, tagQuiCreateParam& record,
                                            ICOPlatform*)
{
    Place(window, record);
    record.activates = m_docking ? 0 : 1;
    record.canOwnWindows = m_docking ? 0 : 1;
}

void CQuiPopupperImpl::OnWindowRearrange(IGPWindow* window, const CGPRect&, tagQuiCreateParam& record)
{
    Place(window, record);
}

void CQuiPopupperImpl::OnWindowInactivate(IGPWindow* window)
{
    if (!m_docking)
        return;
    RefPtr<CQuiWindowPopupper> popupper(GetWindowPopupper());
    if (!popupper)
        return;
    CGPPoint cursor;
    if (window != nullptr)
        window->GetCursorPos(&cursor, false);
    if (popupper->IsOwnedBy(cursor))
        return;
    const bool chain = popupper->GetSetting().GetDelayFlag(); // the chain-close bit
    popupper->Close(0);
    if (chain)
        popupper->Dismiss();
}

void CQuiPopupperImpl::OnAfterDestroy()
{
    delete this;
}

void CQuiPopupperImpl::OnWillClose(IGPWindow* window, uint32_t)
{
    if (window == nullptr)
        delete this;
}
