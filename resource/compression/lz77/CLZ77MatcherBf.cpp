/*
 * Finds a match by comparing the lookahead byte by byte from starts in the window, oldest first; a
 * match may run on into the lookahead itself.
 */
#include "resource/compression/lz77/CLZ77MatcherBf.h"

int32_t CLZ77MatcherBf::Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance)
{
    *distance = 0;
    int32_t limit = CompareLimit(available);
    if (limit < m_shortest)
        return 1;
    int32_t best = 0;
    int32_t s = position > m_window ? position - m_window : 0;
    while (s < position) {
        int32_t length = 0;
        while (length < limit && input[s + length] == input[position + length])
            ++length;
        if (length >= m_shortest && length >= best) {
            best = length;
            *distance = position - s;
        }
        // A whole match moves on by its full length, so starts inside it are not tried.
        s += length == limit ? length : 1;
    }
    return best >= m_shortest ? best : 1;
}
