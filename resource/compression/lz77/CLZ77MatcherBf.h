#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/lz77/CLZ77Matcher.h"

// Compares every start inside the window; later starts win ties.
class CLZ77MatcherBf final : public CLZ77Matcher
{
public:
    explicit CLZ77MatcherBf(int32_t longest) : CLZ77Matcher(longest) {}
    int32_t Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance) override;
};
