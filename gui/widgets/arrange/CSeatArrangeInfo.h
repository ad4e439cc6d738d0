#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"

// The per-axis size settings of one seat: two axis records, horizontal and vertical, each
// made on first use by a setter. A record holds its mode-14 or mode-15 object with one
// reference, and the seat is registered with a mode-14 object in the registry's seat
// subscribers. Getters answer the defaults for an axis without a record: mode 8, value 0,
// minimum 0, maximum 2147483647, current 0. Owned by its seat; user-interface thread only.
class CSeatArrangeInfo final
{
public:
    // owner: the seat of the records (not counted), registered with mode-14 objects.
    explicit CSeatArrangeInfo(IGPWidgetSeatBase* owner);
    // A copy of the template's records for another seat: every field, the held objects
    // referenced again, the new seat registered with mode-14 objects.
    CSeatArrangeInfo(const CSeatArrangeInfo& source, IGPWidgetSeatBase* owner);
    // Releases what the records hold, withdrawing a subscription first.
    ~CSeatArrangeInfo();

    CSeatArrangeInfo(const CSeatArrangeInfo&) = delete;
    CSeatArrangeInfo& operator=(const CSeatArrangeInfo&) = delete;

    // Another seat owns the records now: its mode-14 subscriptions move to it.
    void SetOwner(IGPWidgetSeatBase* owner);
    // The axis' record, made when asked to create; null without one or when memory runs out.
    SeatAxisRecord* GetAxis(bool vertical, bool create);
    const SeatAxisRecord* GetAxis(bool vertical) const { return m_axes[vertical ? 1 : 0].get(); }
    bool HasAxis(bool vertical) const { return GetAxis(vertical) != nullptr; }
    // Puts the mode on the axis (see note [size modes] in SeatAxisRecord.cpp): modes 1, 11
    // and 13 also keep the number as the current length, modes 14 and 15 keep it as it was,
    // every other mode clears it. False when the record cannot be made.
    bool SetMode(bool vertical, uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison);
    void SetModeBoth(uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison);
    // Exchanges the two records.
    void SwapAxes();
    // 8 without a record, 7 while the fill flag is set.
    uint8_t GetMode(bool vertical) const;
    int32_t GetMinimum(bool vertical) const;
    int32_t GetMaximum(bool vertical) const;
    // The mode's number (0 for the modes that hold an object).
    int32_t GetValue(bool vertical) const;
    int32_t GetCurrent(bool vertical) const;
    // For an axis in mode 15: the referenced seat's (or the referenced widget's seat's)
    // length on the axis in the context; with the comparison "smaller" or "larger" and a
    // seat given, the seat's own measured length replaces it when smaller or larger. 0 for
    // any other axis or without a referenced seat.
    int32_t ConsultValue(ArrangeContext* context, bool vertical, IGPWidgetSeatBase* seat) const;
    // ConsultValue with the referenced seat the given length long.
    int32_t CompareConsulted(bool vertical, int32_t length, IGPWidgetSeatBase* seat) const;
    // The seat the axis consults in mode 15 (a referenced widget's own seat), null when it
    // consults nothing.
    IGPWidgetSeatBase* ConsultedSeat(bool vertical) const;
    // For an axis in mode 15: the referenced seat's measured length; 0 otherwise.
    int32_t ConsultSize(bool vertical) const;
    // The value raised to the minimum, then lowered to the maximum, stored as the current
    // length and answered.
    int32_t ClampCurrent(bool vertical, int32_t value);
    // The amount cut so that the current length does not pass the maximum, added to the
    // current length and answered; both stay within the 32-bit range.
    int32_t Grow(bool vertical, int32_t amount);

private:
    IGPWidgetSeatBase* m_owner; // not counted: the seat owns this
    std::unique_ptr<SeatAxisRecord> m_axes[2];
};
