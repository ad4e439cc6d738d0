#pragma once

#include <cstdint>
#include <memory>

#include "QXV/ForwardQXV.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"

// A layout's settings shared by all its seats: two optional axis records of the first six
// fields. A seat whose axis option says shared reads its mode and value, its alignment
// code (the span), its tag or its layout alignment from here. Without a record an axis
// answers mode 8, value 0, span 1, tag 0 and alignment 0. The mode setters release what the
// axis held and store the mode and number; mode 15 (SetConsult) holds its widget with one
// reference. No seat is registered with an object from here. Owned by the layout's seat
// list; user-interface thread only.
class CSeatsArrangeSetting final
{
public:
    CSeatsArrangeSetting() = default;
    ~CSeatsArrangeSetting();

    CSeatsArrangeSetting(const CSeatsArrangeSetting&) = delete;
    CSeatsArrangeSetting& operator=(const CSeatsArrangeSetting&) = delete;

    void SetHorzMode(uint8_t mode, int32_t value);
    void SetVertMode(uint8_t mode, int32_t value);
    void SetConsult(bool horizontal, IQXVObject* widget, uint8_t comparison);
    uint8_t GetMode(bool horizontal) const;
    int32_t GetValue(bool horizontal) const;
    // The alignment code the seats share (the flag word's bits 12-15).
    uint8_t GetSpan(bool horizontal) const;
    void SetSpan(bool horizontal, uint8_t code);
    void SetSpans(uint8_t horizontal, uint8_t vertical);
    uint8_t GetTag(bool horizontal) const;
    void SetTag(bool horizontal, uint8_t tag);
    // The layout's default alignment (bits 5-7).
    uint8_t GetAlignment(bool horizontal) const;
    void SetAlignment(bool horizontal, uint8_t alignment);
    // A new setting with copies of both records (held objects referenced again), owned by
    // the caller; null when memory runs out.
    CSeatsArrangeSetting* Clone() const;

private:
    const SeatAxisSettings* Axis(bool horizontal) const { return m_axes[horizontal ? 0 : 1].get(); }
    // Made on first use; null when memory runs out.
    SeatAxisSettings* MakeAxis(bool horizontal);
    uint16_t ReadFlags(bool horizontal, uint16_t mask, uint16_t absent) const;
    void WriteFlags(bool horizontal, uint16_t mask, uint8_t value);

    std::unique_ptr<SeatAxisSettings> m_axes[2]; // horizontal, vertical
};
