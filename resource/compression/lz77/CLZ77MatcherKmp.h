#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/lz77/CLZ77Matcher.h"

// Knuth-Morris-Pratt search of the lookahead in the window; the match lies wholly before
// the position, and the earliest of equal lengths wins.
class CLZ77MatcherKmp final : public CLZ77Matcher
{
public:
    explicit CLZ77MatcherKmp(int32_t longest) : CLZ77Matcher(longest) {}
    int32_t Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance) override;

private:
    std::vector<int32_t> m_failure;
};
