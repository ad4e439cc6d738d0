/*
 * Turns a stored offset and placement mode into a coordinate on one axis. The offset lives in two
 * fields, while the mode shares the seat's node bits with the drag flags, so writers change only
 * their own bits. PlaceOn combines both, reading the offset through OffsetOn.
 */
#include "gui/layouts/positioner/CWidgetSeatPosition.h"

#include <new>

#include "common/graphics/GPCoord.h"

namespace {

constexpr uint8_t kFirstFloatingPlacement = 2;
constexpr uint8_t kPlacementAtCreation = 7;

} // namespace

CWidgetSeatPosition::CWidgetSeatPosition(IGPWidget2* owner, uint32_t count) : IGPWidgetSeatImpl(owner, count)
{
    SetPlacement(kPlacementAtCreation);
}

CWidgetSeatPosition::CWidgetSeatPosition(CWidgetSeatPosition& source, IGPWidget2* owner)
    : IGPWidgetSeatImpl(source, owner), m_offsetX(source.m_offsetX), m_offsetY(source.m_offsetY)
{
    // A copy is not being dragged.
    PutBits(kPositionDragging, false);
}

IGPWidgetSeatImpl* CWidgetSeatPosition::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatPosition(*this, owner);
}

void CWidgetSeatPosition::PutBits(uint16_t bits, bool on)
{
    const uint16_t word = GetNodeBits();
    SetNodeBits(on ? static_cast<uint16_t>(word | bits) : static_cast<uint16_t>(word & ~bits));
}

void CWidgetSeatPosition::SetPlacement(uint8_t mode)
{
    // Mode 0x17 is cut to 7 and stored as 0x0700; clearing the mask first removes the old mode.
    const auto field = static_cast<uint16_t>((mode & 0x0F) << kPositionPlacementShift);
    SetNodeBits(static_cast<uint16_t>((GetNodeBits() & ~kPositionPlacementMask) | field));
}

int32_t CWidgetSeatPosition::OffsetOn(uint8_t axis) const
{
    const int32_t offset = axis == 0 ? m_offsetX : m_offsetY;
    return offset == kPositionUnset ? 0 : offset;
}

int32_t CWidgetSeatPosition::PlaceOn(uint8_t axis, int32_t start, int32_t length) const
{
    // Held in 64 bits so that the sums below cannot overflow before they are clamped.
    const int64_t offset = OffsetOn(axis);
    // Floating ignores start: offset 100 and length 30 give 85. In modes 0 and 1, start 20 with
    // that offset gives 120.
    if (GetPlacement() >= kFirstFloatingPlacement)
        return ClampToCoord(offset - length / 2);
    return ClampToCoord(start + offset);
}
