/*
 * Finds matches along chains of earlier positions that share a hash of three bytes. m_head gives
 * the newest position for a hash and m_prev leads from there to older ones; Find walks this chain
 * and then puts the current position at its head, while Insert only does the latter. Until
 * SetWindow allocates the tables, HashAt refuses and Find answers 1.
 */
#include "resource/compression/lz77/CLZ77MatcherZip.h"

#include <algorithm>
#include <cstddef>

void CLZ77MatcherZip::Reset()
{
    std::fill(m_head.begin(), m_head.end(), uint16_t(0));
    std::fill(m_prev.begin(), m_prev.end(), uint16_t(0));
}

void CLZ77MatcherZip::SetWindow(int32_t n)
{
    n = std::clamp(n, int32_t(1), kLargestWindow);
    CLZ77Matcher::SetWindow(n);
    m_head.assign(size_t(n), 0);
    m_prev.assign(size_t(n) * 2, 0);
}

bool CLZ77MatcherZip::HashAt(const uint8_t* input, int32_t position, int32_t available, uint32_t* hash) const
{
    if (m_head.empty() || available < 3 || position <= 0 || size_t(position) >= m_prev.size())
        return false;
    // Bytes 97, 98, 99 give 2083, which is entry 35 with a window of 1024. Different bytes can
    // share an entry, so Find still compares from the first byte.
    uint32_t h =
        ((uint32_t(input[position]) << 10) ^ (uint32_t(input[position + 1]) << 5) ^ input[position + 2]) &
        0x7FFFu;
    *hash = h % uint32_t(m_window);
    return true;
}

int32_t CLZ77MatcherZip::Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance)
{
    *distance = 0;
    int32_t limit = CompareLimit(available);
    uint32_t hash = 0;
    if (limit < m_shortest || !HashAt(input, position, available, &hash))
        return 1;
    int32_t best = 0;
    int32_t candidate = m_head[hash];
    // Links point to earlier positions, so the walk ends; the guard keeps it so after Slide.
    int32_t previous = position;
    while (candidate != 0 && candidate < previous && position - candidate <= m_window) {
        int32_t length = 0;
        while (length < limit && input[candidate + length] == input[position + length])
            ++length;
        if (length > best) {
            best = length;
            *distance = position - candidate;
        }
        previous = candidate;
        candidate = m_prev[size_t(candidate)];
    }
    // Linked after the walk, so the position is not its own candidate. Calling Insert for it as
    // well would link it to itself and cut off the older ones.
    m_prev[size_t(position)] = m_head[hash];
    m_head[hash] = uint16_t(position);
    if (best < m_shortest) {
        *distance = 0;
        return 1;
    }
    return best;
}

void CLZ77MatcherZip::Insert(const uint8_t* input, int32_t position, int32_t available)
{
    uint32_t hash = 0;
    if (!HashAt(input, position, available, &hash))
        return;
    m_prev[size_t(position)] = m_head[hash];
    m_head[hash] = uint16_t(position);
}

void CLZ77MatcherZip::Slide()
{
    auto moveBack = [this](uint16_t& stored) {
        // Positions up to the window size become the empty link: with 1024, 1500 turns into 476
        // and 1024 into 0.
        stored = stored > m_window ? uint16_t(stored - m_window) : uint16_t(0);
    };
    std::for_each(m_head.begin(), m_head.end(), moveBack);
    std::for_each(m_prev.begin(), m_prev.end(), moveBack);
}
