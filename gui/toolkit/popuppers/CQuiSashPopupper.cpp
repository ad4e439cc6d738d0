#include "gui/toolkit/popuppers/CQuiSashPopupper.h"

#include "GP/IGPWindow.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [sash popup]
// Start marks the popup open (and arms the close timer for a delay), then, with the fore
// layout seating the sash, locks its redraw, measures the sash widget, places it beside
// the anchor inside the layout (at least 3 pixels each way) unless the anchor kind is
// "none", makes the result relative to the layout and gives it to the sash; the layout
// arranges, the sash shows and the redraw lock goes, drawing what is pending. A sash that
// is no longer seated shows nothing.
// An anchor that gives no rectangle (an object never set, as an alert's setting word 0
// leaves it, or no caller's rectangle) places the sash at the caller's point: where its
// seat's alignment puts the measured size in the layout, as a popup window starts where its
// arrangement puts it. So an alert stands in the middle of its window, not in the corner.

bool CQuiSashPopupper::Contains(const CGPPoint& point)
{
    if (m_sash == nullptr)
        return false;
    IGPWidgetSeatImpl* seat = m_sash->GetSeat();
    IGPWindow* window = m_sash->GetGPWindow();
    if (seat == nullptr || window == nullptr)
        return false;
    CGPRect rect;
    seat->GetRectInWindow(nullptr, &rect);
    window->ClientToScreenRect(&rect);
    return rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive);
}

int32_t CQuiSashPopupper::Start(IGPWindow* window, const CGPRect* anchorRect)
{
    RefPtr<CQuiSashPopupper> protector(this);
    IGPPopupperImpl::Start(window, anchorRect);
    if (m_sash == nullptr)
        return 0;
    RefPtr<CQuiPopupSash> sash(m_sash);
    RefPtr<CLKLayoutFore> layout(sash->FindLayout());
    if (!layout || sash->GetSeat() == nullptr)
        return 0;
    layout->LockRedraw();
    if (GetSetting().GetAnchorKind() != IGPPopupSettingImpl::kAnchorNone) {
        CLQPopupSash* widget = sash->GetSashWidget();
        int32_t width = 0;
        int32_t height = 0;
        layout->BeginArrangeBatch();
        widget->DropSizeCache(false);
        widget->MeasureSize(nullptr, &width, &height);
        layout->EndArrangeBatch(false);
        CGPRect area;
        layout->GetRectInWindow(nullptr, &area);
        IGPWidgetSeatImpl* seat = sash->GetSeat();
        CGPPoint corner(AlignInSpace(seat->GetAlign(true), 0, width, area, 0),
                        AlignInSpace(seat->GetAlign(false), 1, height, area, 0));
        PlacePopup(area, anchorRect, &width, &height, &corner);
        sash->SetRect(corner.x - area.left, corner.y - area.top, width, height);
    }
    layout->RequestArrange();
    sash->SetVisible(true);
    layout->UnlockRedraw();
    return 0;
}

bool CQuiSashPopupper::Close(uint32_t value)
{
    RefPtr<CQuiSashPopupper> protector(this);
    if (m_sash != nullptr) {
        RefPtr<CQuiPopupSash> sash(m_sash);
        sash->CloseSash();
    }
    return IGPPopupperImpl::Close(value);
}

void CQuiSashPopupper::Detach()
{
    IGPPopupperImpl::Close(0);
    m_sash = nullptr;
    // The anchor may be a widget of the window going with the sash.
    IGPPopupSettingImpl& setting = GetSetting();
    if (setting.GetAnchorKind() == IGPPopupSettingImpl::kAnchorWidget)
        setting.SetAnchorWidget(nullptr, setting.GetSide());
    else if (setting.GetAnchorKind() == IGPPopupSettingImpl::kAnchorSeat)
        setting.SetAnchorSeat(nullptr, setting.GetSide());
}
