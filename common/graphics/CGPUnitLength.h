#pragma once

#include <cstdint>

// A length kept in one 32-bit word, in pixels or as a fraction of a total, measured from the
// start or the end of that total, and resolved to pixels against it:
//   bits 0-1  unit (Unit)
//   bit 2     measured from the start; clear: from the end
//   bit 3     a flag free for the owner; the length operations never read it
//   bits 4-31 the value in the unit
// A plain value, copied by assignment.
class CGPUnitLength
{
public:
    enum class Unit : uint8_t
    {
        Pixels = 0,
        Percent = 1,        // value up to 100
        PerMille = 2,       // value up to 1000
        PerTenThousand = 3, // value up to 10000
    };
    enum class Origin : uint8_t
    {
        End = 0,
        Start = 1,
    };

    // The largest value the 28-bit field holds.
    static constexpr uint32_t kMaxValue = 0x0FFFFFFF;

    // The value is clamped to the unit's maximum (pixels to kMaxValue); owner flag clear.
    CGPUnitLength(Origin origin, Unit unit, uint32_t value);
    CGPUnitLength(const CGPUnitLength&) = default;
    CGPUnitLength& operator=(const CGPUnitLength&) = default;
    // Copies the whole word; a null pointer or this object itself does nothing.
    CGPUnitLength& operator=(const CGPUnitLength* other);

    // As the constructor, keeping the owner flag.
    void Set(Origin origin, Unit unit, uint32_t value);
    // The length in pixels: value x total / divisor truncated toward zero (the value itself
    // for pixels), total minus that when measured from the end, then limited to 0..total.
    int Resolve(int total) const;
    // This length resolved and limited to the resolved minimum and maximum (swapped when
    // the maximum comes out smaller).
    int ResolveClamped(int total, const CGPUnitLength& minimum, const CGPUnitLength& maximum) const;
    // Stores a pixel position in this length's own unit and origin: limited to the resolved
    // limits, turned into a distance from the end when measured from there, limited to
    // 0..total, then position x divisor / total truncated. Unit, origin and owner flag stay.
    // A fraction of a total of 0 or less has no value: the length is left unchanged.
    void SetFromPixels(int position, int total, const CGPUnitLength& minimum, const CGPUnitLength& maximum);
    // The limits SetFromPixels resolves against a total: minimum and maximum resolved, the
    // smaller one in low. A caller that stores many positions against the same total and
    // limits resolves them once and stores each with SetFromPixelsWithin.
    static void ResolveLimits(int total, const CGPUnitLength& minimum, const CGPUnitLength& maximum, int* low,
                              int* high);
    // SetFromPixels with the limits already resolved (low not above high).
    void SetFromPixelsWithin(int position, int total, int low, int high);

    bool GetFlag() const { return (m_word & kFlagBit) != 0; }
    void SetFlag(bool flag);

    Unit GetUnit() const { return static_cast<Unit>(m_word & kUnitMask); }
    Origin GetOrigin() const { return (m_word & kStartBit) != 0 ? Origin::Start : Origin::End; }
    uint32_t GetValue() const { return m_word >> kValueShift; }

private:
    static constexpr uint32_t kUnitMask = 0x3;
    static constexpr uint32_t kStartBit = 0x4;
    static constexpr uint32_t kFlagBit = 0x8;
    static constexpr int kValueShift = 4;

    uint32_t m_word;
};
