#pragma once

#include <cstdint>

// The longest prefix of pattern found in text[0 .. textLength) (it may end at the text's
// end), the earliest of equal ones; its start in *start. failure holds patternLength + 1
// entries of scratch space.
int32_t FindLongestPrefixKmp(const uint8_t* text, int32_t textLength, const uint8_t* pattern,
                             int32_t patternLength, int32_t* failure, int32_t* start);
