/*
 * Looks for the whole lookahead first, skipping starts that cannot match, and compares each start
 * only when there is no whole match. Both passes begin at the start of the input, and m_shift is
 * refilled for each search because it depends on the lookahead.
 */
#include "resource/compression/lz77/CLZ77MatcherSunday.h"

int32_t CLZ77MatcherSunday::Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance)
{
    *distance = 0;
    int32_t limit = CompareLimit(available);
    if (limit < m_shortest)
        return 1;
    const uint8_t* pattern = input + position;
    for (int32_t& shift : m_shift)
        shift = limit + 1;
    // A later copy of a byte overwrites an earlier one, so the shift lines up the last copy: for
    // abcab, a gets 2, b 1, c 3 and other bytes 6.
    for (int32_t i = 0; i < limit; ++i)
        m_shift[pattern[i]] = limit - i;

    int32_t best = 0;
    // Whole matches, with the quick-search skips. The byte after a compared range is at
    // most position - 1 + limit, inside the readable input.
    for (int32_t s = 0; s < position;) {
        int32_t length = 0;
        while (length < limit && input[s + length] == pattern[length])
            ++length;
        if (length == limit) {
            best = limit;
            *distance = position - s;
            s += limit;
        } else {
            if (s + limit >= position + available)
                break;
            s += m_shift[input[s + limit]];
        }
    }
    if (best == 0) {
        for (int32_t s = 0; s < position; ++s) {
            int32_t length = 0;
            while (length < limit && input[s + length] == pattern[length])
                ++length;
            if (length >= best && length > 0) {
                best = length;
                *distance = position - s;
            }
        }
    }
    if (best < m_shortest) {
        *distance = 0;
        return 1;
    }
    return best;
}
