#pragma once

#include <cstdint>
#include <vector>

// note [canonical codes] The first code of each length follows the codes of the shorter
// lengths, and each symbol with a length takes the next free code of it. A set with a length
// above longestLength or maxLength, or with more codes of a length than remain free (they
// would run past their length and onto other codes), has no codes: false. Incomplete sets
// are valid. codes gets one entry per symbol (0 for symbols without a length).
[[nodiscard]] bool MakeCanonicalCodes(const uint16_t* lengths, int32_t count, int maxLength,
                                      int longestLength, std::vector<uint32_t>& codes, int* largest);
