/*
 * Keeps a sorted vector as a set: Add and Has use binary search, and Merge builds the union in one
 * pass over both runs.
 */
#include "parsing/regex/CLexPositionSet.h"

#include <algorithm>

void CLexPositionSet::Add(uint32_t position)
{
    const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    if (at == m_positions.end() || *at != position)
        m_positions.insert(at, position);
}

void CLexPositionSet::Merge(const CLexPositionSet& other, uint32_t offset)
{
    if (other.m_positions.empty())
        return;
    // Built aside, so the set stays whole if memory runs out.
    std::vector<uint32_t> merged;
    merged.reserve(m_positions.size() + other.m_positions.size());
    auto mine = m_positions.begin();
    for (uint32_t theirs : other.m_positions) {
        const uint32_t position = theirs + offset;
        while (mine != m_positions.end() && *mine < position)
            merged.push_back(*mine++);
        // An equal position is skipped here and pushed once below: {1, 3} merged with {1, 2} at
        // offset 1 gives {1, 2, 3}.
        if (mine != m_positions.end() && *mine == position)
            ++mine;
        merged.push_back(position);
    }
    merged.insert(merged.end(), mine, m_positions.end());
    m_positions = std::move(merged);
}

bool CLexPositionSet::Has(uint32_t position) const
{
    return std::binary_search(m_positions.begin(), m_positions.end(), position);
}
