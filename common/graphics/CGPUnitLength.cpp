/*
 * Converts between a length packed in one word and pixels within a total. Resolve turns the word
 * into a position, and SetFromPixelsWithin turns a position back into the word; both use the
 * divisor table and mirror the distance for lengths measured from the end. Each direction
 * truncates, so a round trip can lose a pixel: 50 of 333 becomes 15 %, which resolves to 49.
 */
#include "common/graphics/CGPUnitLength.h"

#include <utility>

namespace {

// Parts of the total per unit; pixels have none.
constexpr int64_t kDivisors[] = {1, 100, 1000, 10000};
// Indexed by the unit's number, like kDivisors, so both tables must follow the order of Unit.
constexpr uint32_t kMaxima[] = {CGPUnitLength::kMaxValue, 100, 1000, 10000};

int64_t Limit(int64_t value, int64_t low, int64_t high)
{
    return value > high ? high : (value < low ? low : value);
}

// Limits to 0..total; a negative total leaves no room at all.
int LimitToTotal(int64_t value, int total)
{
    return total <= 0 ? 0 : static_cast<int>(Limit(value, 0, total));
}

} // namespace

CGPUnitLength::CGPUnitLength(Origin origin, Unit unit, uint32_t value) : m_word(0)
{
    Set(origin, unit, value);
}

CGPUnitLength& CGPUnitLength::operator=(const CGPUnitLength* other)
{
    if (other != nullptr && other != this)
        m_word = other->m_word;
    return *this;
}

void CGPUnitLength::Set(Origin origin, Unit unit, uint32_t value)
{
    uint32_t kind = static_cast<uint32_t>(unit) & kUnitMask;
    uint32_t limited = value > kMaxima[kind] ? kMaxima[kind] : value;
    // The owner flag is carried over from the old word, which is why the constructor zeroes m_word
    // before calling Set.
    m_word =
        (limited << kValueShift) | (m_word & kFlagBit) | (origin == Origin::Start ? kStartBit : 0) | kind;
}

int CGPUnitLength::Resolve(int total) const
{
    // Multiplying before dividing keeps 29 % of 100 at 29; 64-bit integers keep it exact.
    int64_t length = static_cast<int64_t>(GetValue()) * (GetUnit() == Unit::Pixels ? 1 : total) /
                     kDivisors[static_cast<int>(GetUnit())];
    // 25 % from the end of 200 is a distance of 50, hence position 150.
    if (GetOrigin() == Origin::End)
        length = total - length;
    return LimitToTotal(length, total);
}

int CGPUnitLength::ResolveClamped(int total, const CGPUnitLength& minimum, const CGPUnitLength& maximum) const
{
    int low = minimum.Resolve(total);
    int high = maximum.Resolve(total);
    if (high < low)
        std::swap(low, high);
    return static_cast<int>(Limit(Resolve(total), low, high));
}

void CGPUnitLength::SetFromPixels(int position, int total, const CGPUnitLength& minimum,
                                  const CGPUnitLength& maximum)
{
    // Skips resolving limits that would go unused; SetFromPixelsWithin repeats the test for its
    // direct callers.
    if (GetUnit() != Unit::Pixels && total <= 0)
        return;
    int low = 0;
    int high = 0;
    ResolveLimits(total, minimum, maximum, &low, &high);
    SetFromPixelsWithin(position, total, low, high);
}

void CGPUnitLength::ResolveLimits(int total, const CGPUnitLength& minimum, const CGPUnitLength& maximum,
                                  int* low, int* high)
{
    *low = minimum.Resolve(total);
    *high = maximum.Resolve(total);
    if (*high < *low)
        std::swap(*low, *high);
}

void CGPUnitLength::SetFromPixelsWithin(int position, int total, int low, int high)
{
    Unit unit = GetUnit();
    if (unit != Unit::Pixels && total <= 0)
        return;
    // The limits are positions from the start, as Resolve returns them, so they apply before the
    // mirroring. Position 150 of 200, per mille from the end, becomes 50 and is stored as 250.
    int64_t pixels = Limit(position, low, high);
    if (GetOrigin() == Origin::End)
        pixels = total - pixels;
    pixels = LimitToTotal(pixels, total);
    int64_t value = pixels * kDivisors[static_cast<int>(unit)] / (unit == Unit::Pixels ? 1 : total);
    if (value > kMaxValue)
        value = kMaxValue;
    // Clears just the value field, leaving unit, origin and flag in the low four bits.
    m_word = (static_cast<uint32_t>(value) << kValueShift) | (m_word & ~(kMaxValue << kValueShift));
}

void CGPUnitLength::SetFlag(bool flag)
{
    m_word = flag ? (m_word | kFlagBit) : (m_word & ~kFlagBit);
}
