/*
 * Stores integers as sorted inclusive ranges with at least one missing integer between neighbours,
 * so halving finds a value or a merge candidate. AddRange looks for the run of stored ranges that
 * the new one overlaps or touches, then folds the run into its first entry or, when the run is
 * empty, calls InsertAt. Only that insertion may need memory, so a merge cannot fail.
 */
#include "common/containers/CIntRangeSet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/containers/LQArrayGrowth.h"

CIntRangeSet::CIntRangeSet()
    : m_ranges(static_cast<Range*>(GrowZeroFilled(nullptr, 0, kGrowStep, sizeof(Range))))
{
    // Otherwise the capacity stays 0, equal to the count, and the first insertion tries to grow
    // again.
    if (m_ranges != nullptr)
        m_capacity = kGrowStep;
}

CIntRangeSet::~CIntRangeSet()
{
    std::free(m_ranges);
}

bool CIntRangeSet::AddRange(int32_t low, int32_t high)
{
    if (high < low)
        std::swap(low, high);
    // The neighbours a range must touch to merge, in 64 bits so that INT32_MIN - 1 and
    // INT32_MAX + 1 exist.
    const int64_t below = static_cast<int64_t>(low) - 1;
    const int64_t above = static_cast<int64_t>(high) + 1;
    Range* end = m_ranges + m_count;
    // The ranges are sorted and apart, so both boundaries are found by halving.
    Range* first = std::partition_point(m_ranges, end, [below](const Range& r) { return r.high < below; });
    // With 1..3, 8..10 and 20..25 stored, adding 4..7 gives below 3 and above 8: first is 1..3,
    // past is 20..25, and the merge yields 1..10.
    Range* past = std::partition_point(first, end, [above](const Range& r) { return r.low <= above; });
    // The place goes as an index because growth may move the buffer.
    if (first == past)
        return InsertAt(static_cast<int32_t>(first - m_ranges), Range{low, high});
    first->low = std::min(low, first->low);
    first->high = std::max(high, (past - 1)->high);
    std::memmove(first + 1, past, sizeof(Range) * static_cast<size_t>(end - past));
    m_count -= static_cast<int32_t>(past - first) - 1;
    return true;
}

bool CIntRangeSet::Contains(int32_t value) const
{
    const Range* end = m_ranges + m_count;
    // The first range ending at or after value is the only one that can hold it.
    const Range* range = std::partition_point(static_cast<const Range*>(m_ranges), end,
                                              [value](const Range& r) { return r.high < value; });
    return range != end && range->low <= value;
}

bool CIntRangeSet::InsertAt(int32_t position, Range range)
{
    if (m_count == m_capacity) {
        void* grown =
            GrowZeroFilled(m_ranges, m_capacity, static_cast<int64_t>(m_capacity) + kGrowStep, sizeof(Range));
        if (grown == nullptr)
            return false;
        m_ranges = static_cast<Range*>(grown);
        m_capacity += kGrowStep;
    }
    std::memmove(m_ranges + position + 1, m_ranges + position,
                 sizeof(Range) * static_cast<size_t>(m_count - position));
    m_ranges[position] = range;
    ++m_count;
    return true;
}
