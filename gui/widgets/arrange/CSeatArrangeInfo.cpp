/*
 * Keeps a seat's size mode, limits and current length for each axis in records made on demand, and
 * derives lengths from them. Setters ask GetAxis to create the record and cope with a failed
 * allocation; getters use the const overload, which makes nothing, and fall back to defaults. An
 * object held by a record is tied to the owning seat, so copying, changing owner and destruction
 * each pass the owner along. For a consulting axis, ConsultedSeat resolves the object to a seat,
 * and the other consulting methods work from that seat's length.
 */
#include "gui/widgets/arrange/CSeatArrangeInfo.h"

#include <algorithm>
#include <new>
#include <utility>

#include "GP/IGPWidget2.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/values/CLQBitField.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// SetMode stores the number of these modes as the current length at once.
bool KeepsNumberAsCurrent(uint8_t mode)
{
    return mode == kModeFixed || mode == kModeFillLessFixed || mode == kModeFillMoreFixed;
}

} // namespace

CSeatArrangeInfo::CSeatArrangeInfo(IGPWidgetSeatBase* owner) : m_owner(owner) {}

CSeatArrangeInfo::CSeatArrangeInfo(const CSeatArrangeInfo& source, IGPWidgetSeatBase* owner) : m_owner(owner)
{
    for (int axis = 0; axis < 2; ++axis) {
        if (source.m_axes[axis] == nullptr)
            continue;
        // The plain copy duplicates the object pointer without a reference of its own.
        // ShareAxisObject then takes one and registers the new owner, which balances the release
        // in the destructor. If the allocation fails, the axis stays without a record and answers
        // defaults.
        m_axes[axis].reset(new (std::nothrow) SeatAxisRecord(*source.m_axes[axis]));
        if (m_axes[axis] != nullptr)
            ShareAxisObject(*m_axes[axis], m_owner);
    }
}

CSeatArrangeInfo::~CSeatArrangeInfo()
{
    for (std::unique_ptr<SeatAxisRecord>& axis : m_axes) {
        if (axis != nullptr)
            ReleaseAxisObject(*axis, m_owner);
    }
}

void CSeatArrangeInfo::SetOwner(IGPWidgetSeatBase* owner)
{
    // Moving a subscription needs both the old and the new owner, so m_owner changes only after
    // the loop.
    for (std::unique_ptr<SeatAxisRecord>& axis : m_axes) {
        if (axis != nullptr)
            MoveAxisSubscription(*axis, m_owner, owner);
    }
    m_owner = owner;
}

SeatAxisRecord* CSeatArrangeInfo::GetAxis(bool vertical, bool create)
{
    std::unique_ptr<SeatAxisRecord>& axis = m_axes[vertical ? 1 : 0];
    if (axis == nullptr && create)
        axis.reset(new (std::nothrow) SeatAxisRecord);
    return axis.get();
}

bool CSeatArrangeInfo::SetMode(bool vertical, uint8_t mode, int32_t number, IQXVObject* object,
                               uint8_t comparison)
{
    SeatAxisRecord* axis = GetAxis(vertical, true);
    if (axis == nullptr)
        return false;
    SetAxisMode(*axis, mode, number, object, comparison, m_owner);
    // Tested on the mode now stored in the record, after SetAxisMode has run. An axis that holds
    // an object keeps its earlier current length.
    if (KeepsNumberAsCurrent(axis->mode))
        axis->current = number;
    else if (!axis->HoldsObject())
        axis->current = 0;
    return true;
}

void CSeatArrangeInfo::SetModeBoth(uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison)
{
    // The results are dropped: if one record cannot be made, the other axis is still set.
    SetMode(false, mode, number, object, comparison);
    SetMode(true, mode, number, object, comparison);
}

void CSeatArrangeInfo::SwapAxes()
{
    // The owner stays the same, so no reference or subscription has to change.
    std::swap(m_axes[0], m_axes[1]);
}

uint8_t CSeatArrangeInfo::GetMode(bool vertical) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    if (axis == nullptr)
        return kModeSize;
    // The fill flag hides the stored mode without overwriting it, so the mode shows again once the
    // flag is cleared.
    return (axis->flags & kAxisFill) != 0 ? kModeFill : axis->mode;
}

int32_t CSeatArrangeInfo::GetMinimum(bool vertical) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    // A temporary record supplies the default, which keeps SeatAxisRecord the one place that
    // defines it.
    return axis != nullptr ? axis->minimum : SeatAxisRecord().minimum;
}

int32_t CSeatArrangeInfo::GetMaximum(bool vertical) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    return axis != nullptr ? axis->maximum : SeatAxisRecord().maximum;
}

int32_t CSeatArrangeInfo::GetValue(bool vertical) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    return axis != nullptr ? axis->GetNumber() : 0;
}

int32_t CSeatArrangeInfo::GetCurrent(bool vertical) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    return axis != nullptr ? axis->current : 0;
}

int32_t CSeatArrangeInfo::ClampCurrent(bool vertical, int32_t value)
{
    SeatAxisRecord* axis = GetAxis(vertical, true);
    // Without a record there are no limits to apply, and the value comes back as given.
    if (axis == nullptr)
        return value;
    // A minimum above the maximum yields the maximum.
    axis->current = std::min(std::max(value, axis->minimum), axis->maximum);
    return axis->current;
}

int32_t CSeatArrangeInfo::Grow(bool vertical, int32_t amount)
{
    SeatAxisRecord* axis = GetAxis(vertical, true);
    if (axis == nullptr)
        return 0;
    // With current 80, maximum 100 and amount 50, the room is 20, so the length becomes 100 and 20
    // is answered. A current length of 120 has room -20: it drops to 100 and -20 is answered. The
    // minimum is not consulted. The 64-bit type matters because the default maximum less a
    // negative length overflows 32 bits.
    const int64_t room = static_cast<int64_t>(axis->maximum) - axis->current;
    const int64_t added = std::min<int64_t>(amount, room);
    const int32_t grown = ClampToCoord(static_cast<int64_t>(axis->current) + added);
    const int32_t taken = ClampToCoord(static_cast<int64_t>(grown) - axis->current);
    axis->current = grown;
    return taken;
}

IGPWidgetSeatBase* CSeatArrangeInfo::ConsultedSeat(bool vertical) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    IQXVObject* object = axis != nullptr && axis->mode == kModeConsult ? axis->GetObject() : nullptr;
    if (object == nullptr)
        return nullptr;
    // Each cast relies on the kind test before it; an object of neither kind consults nothing.
    if (object->IsTypeOf(kSeatKind))
        return static_cast<IGPWidgetSeatBase*>(object);
    if (object->IsKindOf("check_widget"))
        return static_cast<IGPWidget2*>(object)->GetSeat(false);
    return nullptr;
}

int32_t CSeatArrangeInfo::ConsultValue(ArrangeContext* context, bool vertical, IGPWidgetSeatBase* seat) const
{
    IGPWidgetSeatBase* consulted = ConsultedSeat(vertical);
    if (consulted == nullptr)
        return 0;
    CGPRect rect;
    consulted->GetRect(&rect, context, nullptr, 0);
    return CompareConsulted(vertical, vertical ? rect.Height() : rect.Width(), seat);
}

int32_t CSeatArrangeInfo::CompareConsulted(bool vertical, int32_t length, IGPWidgetSeatBase* seat) const
{
    const SeatAxisRecord* axis = GetAxis(vertical);
    const uint16_t comparison = axis != nullptr ? CLQBitField::Get(axis->flags, kAxisConsult) : 0;
    // With a consulted length of 120 and an own length of 90, comparison 1 gives 90 and comparison
    // 3 gives 120. Other comparisons keep 120 without asking the seat for its size.
    if (seat == nullptr || (comparison != 1 && comparison != 3))
        return length;
    const int32_t own = seat->GetMeasuredSize(nullptr, vertical);
    return comparison == 1 ? std::min(length, own) : std::max(length, own);
}

int32_t CSeatArrangeInfo::ConsultSize(bool vertical) const
{
    IGPWidgetSeatBase* consulted = ConsultedSeat(vertical);
    // Unlike ConsultValue, this needs no context and applies no comparison.
    return consulted != nullptr ? consulted->GetMeasuredSize(nullptr, vertical) : 0;
}
