#include "gui/toolkit/content/CQuiArrangeSetting.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "common/graphics/CGPRect.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/OwnerHeldWidgets.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [arrangement]
// Each axis gives a length from the reference length R (the area the window or popup is
// placed in) and the preferred length P of its content:
//
//   mode 1  value                 mode 8   P + value
//   mode 2  R * value / 10000     mode 10  min(R, P + value)
//   mode 4  P * value / 10000     mode 11  min(R, value)
//   mode 5  min(R, P)             mode 12  max(R, P + value)
//   mode 6  min(R, P)             mode 13  max(R, value)
//   mode 7  R                     mode 15  the held widget's length W: flag 255 min(W, P),
//   other   P                              flag 1 max(W, P), else W; P without a widget
//
// The per ten thousand modes take the integer product, divide it as a floating-point
// number and cut toward zero. The length is then raised to the minimum and lowered to
// the maximum (the maximum wins when they cross). The offset of the length inside the
// reference is 0 for alignment 1, (R - L) / 2 for 2, R - L for 3, and (R - L) / 2 only
// when R > L for 7. Sums and products are taken 64 bits wide and stick at the 32-bit
// ends, so values at INT_MIN and INT_MAX never overflow.

namespace {

int32_t SaturateArrangeValue(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t PerTenThousand(int32_t length, int32_t value)
{
    const int64_t product = static_cast<int64_t>(length) * value;
    return SaturateArrangeValue(static_cast<int64_t>(static_cast<double>(product) / 10000.0));
}

int32_t HeldWidgetLength(IGPWidgetImpl* widget, bool horizontal)
{
    IGPWidgetSeatImpl* seat = widget->GetSeat(false);
    if (seat == nullptr)
        return 0;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    return horizontal ? rect.Width() : rect.Height();
}

int32_t RelativeLength(const QuiArrangeAxis& axis, bool horizontal, int32_t preferred)
{
    if (axis.HeldWidget() == nullptr)
        return preferred;
    const int32_t length = HeldWidgetLength(axis.HeldWidget(), horizontal);
    if (axis.relativeFlag == 255)
        return std::min(length, preferred);
    if (axis.relativeFlag == 1)
        return std::max(length, preferred);
    return length;
}

int32_t UnclampedLength(const QuiArrangeAxis& axis, bool horizontal, int32_t reference, int32_t preferred)
{
    const int32_t preferredPlus = SaturateArrangeValue(static_cast<int64_t>(preferred) + axis.value);
    switch (axis.mode) {
    case 1:
        return axis.value;
    case 2:
        return PerTenThousand(reference, axis.value);
    case 4:
        return PerTenThousand(preferred, axis.value);
    case 5:
    case 6:
        return std::min(reference, preferred);
    case 7:
        return reference;
    case 8:
        return preferredPlus;
    case 10:
        return std::min(reference, preferredPlus);
    case 11:
        return std::min(reference, axis.value);
    case 12:
        return std::max(reference, preferredPlus);
    case 13:
        return std::max(reference, axis.value);
    case CQuiArrangeSetting::kModeRelative:
        return RelativeLength(axis, horizontal, preferred);
    default:
        return preferred;
    }
}

} // namespace

IGPWidgetImpl* QuiArrangeAxis::HeldWidget() const
{
    return weakWidget == nullptr ? widget.Get() : WeakWidgetOrOwner(owner, weakWidget);
}

void CQuiArrangeSetting::SetMode(QuiArrangeAxis& axis, uint8_t mode, int32_t value)
{
    // A number is never taken for a widget: only SetRelativeTo gives mode 15 one.
    axis.widget = nullptr;
    axis.weakWidget = nullptr;
    axis.mode = mode;
    axis.value = value;
}

void CQuiArrangeSetting::SetRelativeTo(bool horizontal, IQuiControl* control, uint8_t flag)
{
    QuiArrangeAxis& axis = Axis(horizontal);
    IGPWidgetImpl* widget = WidgetFromControl(control);
    const bool containsOwner = ContainsOwner(axis.owner, widget);
    axis.widget = containsOwner ? nullptr : widget;
    axis.weakWidget = containsOwner ? widget : nullptr;
    axis.mode = kModeRelative;
    axis.relativeFlag = flag;
    axis.value = 0;
}

void CQuiArrangeSetting::SetRelativeToWeak(bool horizontal, IQuiControl* control, uint8_t flag)
{
    QuiArrangeAxis& axis = Axis(horizontal);
    axis.widget = nullptr;
    axis.weakWidget = WidgetFromControl(control);
    axis.owner = axis.weakWidget;
    axis.mode = kModeRelative;
    axis.relativeFlag = flag;
    axis.value = 0;
}

void CQuiArrangeSetting::SetOwnerWidget(IGPWidgetImpl* owner)
{
    m_horz.owner = owner;
    m_vert.owner = owner;
}

void CQuiArrangeSetting::ForgetOwner()
{
    for (QuiArrangeAxis* axis : {&m_horz, &m_vert}) {
        axis->weakWidget = nullptr;
        axis->owner = nullptr;
    }
}

void CQuiArrangeSetting::SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
}

void CQuiArrangeSetting::GetMargins(int8_t* left, int8_t* top, int8_t* right, int8_t* bottom) const
{
    if (left != nullptr)
        *left = m_margins[0];
    if (top != nullptr)
        *top = m_margins[1];
    if (right != nullptr)
        *right = m_margins[2];
    if (bottom != nullptr)
        *bottom = m_margins[3];
}

void CQuiArrangeSetting::CopyFrom(const CQuiArrangeSetting& other)
{
    if (&other == this)
        return;
    m_horz = other.m_horz;
    m_vert = other.m_vert;
    std::copy(std::begin(other.m_margins), std::end(other.m_margins), std::begin(m_margins));
}

int32_t CQuiArrangeSetting::ComputeArrangeLength(const QuiArrangeAxis& axis, bool horizontal,
                                                 int32_t reference, int32_t preferred)
{
    int32_t length = UnclampedLength(axis, horizontal, reference, preferred);
    if (length < axis.minimum)
        length = axis.minimum;
    if (length > axis.maximum)
        length = axis.maximum;
    return length;
}

int32_t CQuiArrangeSetting::ComputeAlignOffset(uint8_t alignment, int32_t total, int32_t length)
{
    const int64_t room = static_cast<int64_t>(total) - length;
    switch (alignment) {
    case 2:
        return SaturateArrangeValue(room / 2);
    case 3:
        return SaturateArrangeValue(room);
    case 7:
        return room > 0 ? SaturateArrangeValue(room / 2) : 0;
    default:
        return 0;
    }
}
