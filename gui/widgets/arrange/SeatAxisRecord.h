#pragma once

#include <cstdint>
#include <limits>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// Size modes of a seat axis (see note [size modes] in SeatAxisRecord.cpp).
inline constexpr uint8_t kModeFixed = 1;
inline constexpr uint8_t kModePerTenThousandSize = 4;
inline constexpr uint8_t kModeFill = 7;
inline constexpr uint8_t kModeSize = 8;
inline constexpr uint8_t kModeFillLessFixed = 11;
inline constexpr uint8_t kModeFillMoreFixed = 13;
inline constexpr uint8_t kModeSubscribe = 14;
inline constexpr uint8_t kModeConsult = 15;

// Fields of the axis flag word.
inline constexpr uint16_t kAxisAlignCode = 0xF000;   // the seat's alignment code
inline constexpr uint16_t kAxisTag = 0x0F00;         // a 4-bit tag
inline constexpr uint16_t kAxisLayoutAlign = 0x00E0; // the layout's arrange type (alignment)
inline constexpr uint16_t kAxisFill = 0x0010;        // the axis reports mode 7
inline constexpr uint16_t kAxisConsult = 0x0003;     // consult comparison + 1
// Fields of the scale mode byte.
inline constexpr uint8_t kAxisScaleMode = 0x07;
inline constexpr uint8_t kAxisScaleExtra = 0xF8;
// Fields of the option bits.
inline constexpr uint16_t kAxisBoundedFirst = 0x0001;
inline constexpr uint16_t kAxisBoundedSecond = 0x0002;
inline constexpr uint16_t kAxisPercentSet = 0x0004;
inline constexpr uint16_t kAxisPercentValue = 0x00F8;
inline constexpr uint16_t kAxisClipPolicy = 0x0300;

// The settings of one axis that a layout shares with all its seats: the first six fields
// of a seat's axis record. The value is the mode's number, or for modes 14 and 15 the
// object the axis refers to, which the record holds one reference to; the field is
// pointer-sized so that it holds either on every word size. Whoever owns a record releases
// its object (ReleaseAxisObject) before it goes.
struct SeatAxisSettings
{
    uint16_t flags = 0x1000; // alignment code 1
    uint8_t mode = kModeSize;
    uint8_t scaleMode = 0;
    uintptr_t value = 0;
    uint16_t word = 0;
    uint16_t options = 0;

    bool HoldsObject() const { return mode == kModeSubscribe || mode == kModeConsult; }
    // The mode's number; 0 for the modes that hold an object.
    int32_t GetNumber() const
    {
        return HoldsObject() ? 0 : static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    // The object of modes 14 and 15, else null.
    IQXVObject* GetObject() const { return HoldsObject() ? reinterpret_cast<IQXVObject*>(value) : nullptr; }
    void SetNumber(int32_t number) { value = static_cast<uint32_t>(number); }
};

// A seat's axis record: the shared fields, then the bounds and the current length that
// the layouts keep.
struct SeatAxisRecord : SeatAxisSettings
{
    int32_t minimum = 0;
    int32_t maximum = std::numeric_limits<int32_t>::max();
    int32_t current = 0;
};

// Modes 1-15 stand; any other number is taken as 8 ("size"), the default.
uint8_t NormalizeSizeMode(uint8_t mode);

// Puts a mode on the axis (see note [size modes] in SeatAxisRecord.cpp). object is taken
// with a reference for modes 14 and 15 and ignored otherwise; comparison is mode 15's
// (clamped to 2). subscriber: the seat registered with the object of mode 14, or null
// (a layout's shared settings register no seat).
void SetAxisMode(SeatAxisSettings& axis, uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison,
                 IGPWidgetSeatBase* subscriber);
// Releases the object of mode 14 or 15 (the subscription of mode 14 first) and leaves the
// axis without one.
void ReleaseAxisObject(SeatAxisSettings& axis, IGPWidgetSeatBase* subscriber);
// For a copy of another owner's settings: the held object gains the copy's reference, and
// the subscriber (when given) is registered with the object of mode 14.
void ShareAxisObject(SeatAxisSettings& copy, IGPWidgetSeatBase* subscriber);
// Moves the registration of a mode-14 axis from one seat to another.
void MoveAxisSubscription(const SeatAxisSettings& axis, IGPWidgetSeatBase* from, IGPWidgetSeatBase* to);
