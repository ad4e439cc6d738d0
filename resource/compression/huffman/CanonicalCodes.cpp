/*
 * Checks a set of code lengths and numbers its codes in one pass over the lengths, one over the
 * counts and one over the symbols.
 */
#include "resource/compression/huffman/CanonicalCodes.h"

#include <cstddef>

bool MakeCanonicalCodes(const uint16_t* lengths, int32_t count, int maxLength, int longestLength,
                        std::vector<uint32_t>& codes, int* largest)
{
    constexpr int kLongestCanonical = 31;
    codes.clear();
    if (lengths == nullptr || count < 0 || maxLength < 0 || longestLength > kLongestCanonical)
        return false;
    int32_t perLength[kLongestCanonical + 1] = {};
    int longest = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (lengths[i] > longestLength || lengths[i] > maxLength)
            return false;
        ++perLength[lengths[i]];
        longest = lengths[i] > longest ? lengths[i] : longest;
    }
    // Symbols without a length were counted too; left in, they would push up the first code of
    // length 1.
    perLength[0] = 0;
    uint32_t nextCode[kLongestCanonical + 1] = {};
    int64_t free = 1;
    uint32_t next = 0;
    // Lengths 2, 1, 3, 3 give first codes 0, 2 and 6 for lengths 1 to 3, so the symbols get 2, 0,
    // 6, 7; free ends at 0.
    for (int length = 1; length <= longest; ++length) {
        free = free * 2 - perLength[length];
        if (free < 0)
            return false;
        next = (next + uint32_t(perLength[length - 1])) << 1;
        nextCode[length] = next;
    }
    codes.assign(size_t(count), 0);
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] != 0)
            codes[size_t(symbol)] = nextCode[lengths[symbol]]++;
    }
    if (largest != nullptr)
        *largest = longest;
    return true;
}
