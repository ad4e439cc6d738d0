#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/lz77/CLZ77Matcher.h"

// Hash chains over 3-byte prefixes. Positions are 16-bit and 0 marks an empty link, so the
// window is at most 32768 and positions run below twice the window until Slide moves them
// back by a window. Among equal lengths the most recent start wins.
class CLZ77MatcherZip final : public CLZ77Matcher
{
public:
    static constexpr int32_t kLargestWindow = 32768;

    explicit CLZ77MatcherZip(int32_t longest) : CLZ77Matcher(longest) {}
    void Reset() override;
    // Allocates the tables; a window outside 1 .. 32768 is taken at the nearest end.
    void SetWindow(int32_t n) override;
    int32_t Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance) override;
    void Insert(const uint8_t* input, int32_t position, int32_t available) override;
    void Slide() override;

private:
    // False when the position cannot be hashed or stored.
    bool HashAt(const uint8_t* input, int32_t position, int32_t available, uint32_t* hash) const;

    std::vector<uint16_t> m_head; // newest position per hash
    std::vector<uint16_t> m_prev; // previous position with the same hash, per position
};
