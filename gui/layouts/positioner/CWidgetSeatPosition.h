#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Bits of the position seat's own word (the seat node bits).
inline constexpr uint16_t kPositionDragging = 0x0001;
inline constexpr uint16_t kPositionDraggable = 0x0002;
inline constexpr uint16_t kPositionDragAnywhere = 0x0004;
inline constexpr uint16_t kPositionPlacementMask = 0x0F00;
inline constexpr uint8_t kPositionPlacementShift = 8;
// An offset that was never set; it counts as 0.
inline constexpr int32_t kPositionUnset = INT32_MAX;

// The private seat of a positioner, whose child is the buddy: besides the seat it keeps the
// buddy's offset and, in its own bits, the drag state and the placement mode (7 when made).
// Placement modes 0 and 1 move the aligned buddy by the offset; the larger modes centre it
// on the offset point. The positioner owns the seat and is its owner. Counted;
// user-interface thread only.
class CWidgetSeatPosition final : public IGPWidgetSeatImpl
{
public:
    // owner: the positioner, not counted.
    CWidgetSeatPosition(IGPWidget2* owner, uint32_t count);

    // IGPWidgetSeatImpl
    // The settings, offsets and bits copied, with a deep copy of the buddy.
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    bool TestBits(uint16_t bits) const { return (GetNodeBits() & bits) != 0; }
    void PutBits(uint16_t bits, bool on);
    uint8_t GetPlacement() const
    {
        return static_cast<uint8_t>((GetNodeBits() & kPositionPlacementMask) >> kPositionPlacementShift);
    }
    // Only the low four bits count.
    void SetPlacement(uint8_t mode);
    int32_t GetOffsetX() const { return m_offsetX; }
    int32_t GetOffsetY() const { return m_offsetY; }
    void SetOffset(int32_t x, int32_t y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }
    // The offset of the axis (0 horizontal) as drawing uses it: an unset one is 0.
    int32_t OffsetOn(uint8_t axis) const;
    // The place step: where a span of the length that the alignment put at start goes on
    // the axis. Saturates at the ends of the 32-bit range.
    int32_t PlaceOn(uint8_t axis, int32_t start, int32_t length) const;

private:
    CWidgetSeatPosition(CWidgetSeatPosition& source, IGPWidget2* owner);
    ~CWidgetSeatPosition() override = default;

    int32_t m_offsetX = kPositionUnset;
    int32_t m_offsetY = kPositionUnset;
};
