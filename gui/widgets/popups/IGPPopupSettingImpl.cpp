#include "gui/widgets/popups/IGPPopupSettingImpl.h"

#include <algorithm>
#include <new>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/OwnerHeldWidgets.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

// note [popup placement]
// The anchor rectangle R comes from the kind: the anchor widget's or seat's rectangle in
// window coordinates, the stored rectangle, the caller's rectangle when it is not empty, or
// the area. Otherwise (a point, none, an empty caller's rectangle, a missing anchor) the
// point P is the stored point when there is one, else the caller's, and R is 1 x 1 at P.
//
// The side puts P by R (l, t, r, b), w x h being the popup's size:
//
//   side | vertical flag 1       | vertical flag 0
//   4    | centred on R          | centred on R
//   5    | (l, t - h)            | (l - w, t)
//   6    | (l, b)                | (l - w, b - h)
//   7    | (r - w, t - h)        | (r, t)
//   8    | (r - w, b)            | (r, b - h)
//   else | (r, b)                | (l, t)
//
// With the vertical flag negative coordinates are then raised to 0. The popup is then kept
// inside the area A, along the axis it opens on and across it:
// - across: a popup past the far edge moves back by its overhang, but not before the near
//   edge;
// - along: a popup past the far edge flips to the other side of R when there is more room
//   there (above: t - h + 1; to the left: l - w, one pixel apart as the side table is);
//   then a popup before the near edge starts there and shrinks to the room before R, and
//   one still past the far edge shrinks to the room left.
// Both axes shrink the same way, so a popup pushed to the area's left edge never grows.

namespace {

// One axis of the placement: the popup's position and size on it, the area's edges and
// R's near edge.
struct Axis
{
    int32_t& position;
    int32_t& size;
    int32_t areaNear;
    int32_t areaFar;
    int32_t anchorNear;
};

void KeepAcross(Axis axis)
{
    if (axis.position + axis.size > axis.areaFar)
        axis.position = axis.areaFar - axis.size;
    axis.position = std::max(axis.position, axis.areaNear);
}

// flipBack: how far past R's near edge a flipped popup ends (1 above R, 0 left of it).
void KeepAlong(Axis axis, int32_t flipBack)
{
    if (axis.position + axis.size > axis.areaFar &&
        axis.areaFar - axis.position < axis.anchorNear - axis.areaNear)
        axis.position = axis.anchorNear - axis.size + flipBack;
    if (axis.position < axis.areaNear) {
        axis.position = axis.areaNear;
        axis.size = axis.anchorNear - axis.areaNear;
    } else if (axis.position + axis.size > axis.areaFar) {
        axis.size = axis.areaFar - axis.position;
    }
}

CGPPoint PointBySide(uint8_t side, bool vertical, const CGPRect& r, int32_t w, int32_t h)
{
    switch (side) {
    case 4:
        return CGPPoint(r.left + (r.Width() - w) / 2, r.top + (r.Height() - h) / 2);
    case 5:
        return vertical ? CGPPoint(r.left, r.top - h) : CGPPoint(r.left - w, r.top);
    case 6:
        return vertical ? CGPPoint(r.left, r.bottom) : CGPPoint(r.left - w, r.bottom - h);
    case 7:
        return vertical ? CGPPoint(r.right - w, r.top - h) : CGPPoint(r.right, r.top);
    case 8:
        return vertical ? CGPPoint(r.right - w, r.bottom) : CGPPoint(r.right, r.bottom - h);
    default:
        return vertical ? CGPPoint(r.right, r.bottom) : CGPPoint(r.left, r.top);
    }
}

} // namespace

IGPPopupSettingImpl::IGPPopupSettingImpl(const IGPPopupSettingImpl& other)
{
    *this = other;
}

IGPPopupSettingImpl& IGPPopupSettingImpl::operator=(const IGPPopupSettingImpl& other)
{
    if (&other == this)
        return *this;
    ResetAnchor(other.GetAnchorKind(), other.GetSide(), false);
    m_vertical = other.m_vertical;
    m_placement = other.m_placement;
    m_delay = other.m_delay;
    m_widget = other.m_widget;
    m_weakWidget = other.m_weakWidget;
    m_owner = other.m_owner;
    m_seat = other.m_seat;
    if (other.m_rect)
        m_rect.reset(new (std::nothrow) CGPRect(*other.m_rect));
    if (other.m_point)
        m_point.reset(new (std::nothrow) CGPPoint(*other.m_point));
    return *this;
}

IGPPopupSettingImpl::IGPPopupSettingImpl() = default;

IGPPopupSettingImpl::~IGPPopupSettingImpl() = default;

void IGPPopupSettingImpl::ResetAnchor(uint8_t kind, uint8_t side, bool keepSide)
{
    m_widget.Reset();
    m_weakWidget = nullptr;
    m_seat.Reset();
    m_rect.reset();
    m_point.reset();
    const uint8_t newSide = keepSide ? GetSide() : static_cast<uint8_t>(side & 0x0f);
    m_placement = static_cast<uint8_t>((m_placement & 0x80) | ((kind & 0x07) << 4) | newSide);
}

void IGPPopupSettingImpl::SetAnchorWidget(IGPWidget2* widget, uint8_t side)
{
    ResetAnchor(kAnchorWidget, side, false);
    auto* anchor = static_cast<IGPWidgetImpl*>(widget); // every widget is an IGPWidgetImpl
    if (ContainsOwner(m_owner, anchor))
        m_weakWidget = anchor;
    else
        m_widget = anchor;
}

void IGPPopupSettingImpl::SetAnchorWidgetWeak(IGPWidget2* widget, uint8_t side)
{
    ResetAnchor(kAnchorWidget, side, false);
    m_weakWidget = static_cast<IGPWidgetImpl*>(widget);
    m_owner = m_weakWidget;
}

void IGPPopupSettingImpl::ForgetOwner()
{
    m_weakWidget = nullptr;
    m_owner = nullptr;
}

IGPWidgetImpl* IGPPopupSettingImpl::GetAnchorWidget() const
{
    return m_weakWidget == nullptr ? m_widget.Get() : WeakWidgetOrOwner(m_owner, m_weakWidget);
}

void IGPPopupSettingImpl::SetAnchorRect(const CGPRect* rect, uint8_t side)
{
    ResetAnchor(kAnchorRect, side, false);
    if (rect != nullptr)
        m_rect.reset(new (std::nothrow) CGPRect(*rect));
}

void IGPPopupSettingImpl::SetAnchorPoint(const CGPPoint* point)
{
    ResetAnchor(kAnchorPoint, 0, true);
    if (point != nullptr)
        m_point.reset(new (std::nothrow) CGPPoint(*point));
}

void IGPPopupSettingImpl::SetAnchorCallerRect(uint8_t side)
{
    ResetAnchor(kAnchorCallerRect, side, false);
}

void IGPPopupSettingImpl::SetAnchorArea(uint8_t side)
{
    ResetAnchor(kAnchorArea, side, false);
}

void IGPPopupSettingImpl::SetAnchorSeat(IGPWidgetSeatBase* seat, uint8_t side)
{
    ResetAnchor(kAnchorSeat, side, false);
    m_seat = seat;
}

uint16_t IGPPopupSettingImpl::SetDelay(uint16_t seconds)
{
    const uint16_t stored = (seconds & kDelayFlag) != 0 ? 0 : seconds;
    m_delay = static_cast<uint16_t>((m_delay & kDelayFlag) | stored);
    return kDelayMask;
}

uint16_t IGPPopupSettingImpl::SetDelayFlag(bool flag)
{
    const uint16_t old = GetDelay();
    m_delay = static_cast<uint16_t>(flag ? (m_delay | kDelayFlag) : (m_delay & kDelayMask));
    return old;
}

uint32_t IGPPopupSettingImpl::GetWord() const
{
    return static_cast<uint32_t>(m_vertical) | (static_cast<uint32_t>(m_placement) << 8) |
           (static_cast<uint32_t>(m_delay) << 16);
}

void IGPPopupSettingImpl::SetWord(uint32_t word)
{
    const auto placement = static_cast<uint8_t>(word >> 8);
    ResetAnchor(static_cast<uint8_t>((placement >> 4) & 0x07), static_cast<uint8_t>(placement & 0x0f), false);
    m_placement = placement;
    m_vertical = static_cast<uint8_t>(word);
    m_delay = static_cast<uint16_t>(word >> 16);
}

CGPRect IGPPopupSettingImpl::AnchorRect(const CGPRect& area, const CGPRect* callerRect, CGPPoint* point) const
{
    CGPRect r;
    switch (GetAnchorKind()) {
    case kAnchorWidget:
        if (IGPWidgetImpl* widget = GetAnchorWidget()) {
            widget->GetRectInWindow(nullptr, &r);
            return r;
        }
        break;
    case kAnchorRect:
        if (m_rect)
            return *m_rect;
        break;
    case kAnchorSeat:
        if (m_seat) {
            m_seat->GetRectInWindow(nullptr, &r);
            return r;
        }
        break;
    case kAnchorCallerRect:
        if (callerRect != nullptr && !callerRect->IsEmpty())
            return *callerRect;
        break;
    case kAnchorArea:
        return area;
    default:
        break;
    }
    if (m_point)
        *point = *m_point;
    return CGPRect(point->x, point->y, point->x + 1, point->y + 1);
}

// See note [popup placement].
void IGPPopupSettingImpl::Place(const CGPRect& area, const CGPRect* callerRect, int32_t* width,
                                int32_t* height, CGPPoint* point) const
{
    if (width == nullptr || height == nullptr || point == nullptr)
        return;
    const CGPRect r = AnchorRect(area, callerRect, point);
    const bool vertical = m_vertical != 0;
    *point = PointBySide(GetSide(), vertical, r, *width, *height);
    Axis x{point->x, *width, area.left, area.right, r.left};
    Axis y{point->y, *height, area.top, area.bottom, r.top};
    if (vertical) {
        point->x = std::max(point->x, 0);
        point->y = std::max(point->y, 0);
        KeepAcross(x);
        KeepAlong(y, 1);
    } else {
        KeepAcross(y);
        KeepAlong(x, 0);
    }
}
