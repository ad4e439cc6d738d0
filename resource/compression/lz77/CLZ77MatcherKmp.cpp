/*
 * Leaves the search to FindLongestPrefixKmp, with the window as text and the lookahead as pattern,
 * and turns the start it finds into a distance.
 */
#include "resource/compression/lz77/CLZ77MatcherKmp.h"

#include <cstddef>

#include "resource/compression/lz77/KmpPrefixSearch.h"

int32_t CLZ77MatcherKmp::Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance)
{
    *distance = 0;
    int32_t limit = CompareLimit(available);
    if (limit < m_shortest)
        return 1;
    int32_t textStart = position > m_window ? position - m_window : 0;
    m_failure.assign(size_t(limit) + 1, 0);
    int32_t start = 0;
    // With position 100 and a window of 40 the text begins at 60; a match at start 5 then has
    // distance 100 - 65 = 35.
    int32_t best = FindLongestPrefixKmp(input + textStart, position - textStart, input + position, limit,
                                        m_failure.data(), &start);
    m_failure.clear();
    if (best < m_shortest)
        return 1;
    *distance = position - (textStart + start);
    return best;
}
