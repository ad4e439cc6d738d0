#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/lz77/CLZ77Matcher.h"

// Quick search for the whole lookahead from the start of the input (no window limit),
// skipping by the byte after each compared range; without a whole match every start is
// compared, since the skips are only safe for whole matches. Later starts win ties.
class CLZ77MatcherSunday final : public CLZ77Matcher
{
public:
    explicit CLZ77MatcherSunday(int32_t longest) : CLZ77Matcher(longest) {}
    int32_t Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance) override;

private:
    int32_t m_shift[256] = {};
};
