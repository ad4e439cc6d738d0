#pragma once

#include <cstdint>

// A set of integers kept as sorted ranges that neither overlap nor touch: a range ending
// at 5 and one starting at 6 are one range. Room grows by 16 ranges at a time.
class CIntRangeSet
{
public:
    struct Range
    {
        int32_t low;  // inclusive
        int32_t high; // inclusive
    };

    static constexpr int32_t kGrowStep = 16;

    // Starts with room for 16 ranges (none when that memory cannot be had).
    CIntRangeSet();
    ~CIntRangeSet();

    CIntRangeSet(const CIntRangeSet&) = delete;
    CIntRangeSet& operator=(const CIntRangeSet&) = delete;

    // Adds low..high (swapped when high < low), merging every range it overlaps or
    // touches. False, with the set unchanged, when a new range finds no room.
    [[nodiscard]] bool AddRange(int32_t low, int32_t high);
    bool Contains(int32_t value) const;

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    // No range check: index must lie in 0..count-1.
    const Range& GetRange(int32_t index) const { return m_ranges[index]; }

private:
    [[nodiscard]] bool InsertAt(int32_t position, Range range);

    int32_t m_capacity = 0;
    int32_t m_count = 0;
    Range* m_ranges = nullptr; // owned, m_capacity entries, sorted by low
};
