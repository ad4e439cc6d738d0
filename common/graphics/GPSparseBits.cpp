/*
 * Locates and opens slots in a packed array whose order follows the set bits of a presence word.
 * Counting the set bits below a bit gives its slot, so the word and the array must change
 * together.
 */
#include "common/graphics/GPSparseBits.h"

#include <bit>
#include <cstdlib>
#include <cstring>

int CountSetBitsBelow(uint32_t mask, uint32_t limit)
{
    // Returning here also keeps limit - 1 from wrapping when the limit is 0.
    if (limit <= 1)
        return 0;
    // Every power of two up to the highest one below the limit.
    const uint64_t below = uint64_t{std::bit_floor(limit - 1)} * 2 - 1;
    // For mask 13 and limit 8, below is 7 and the count is 2.
    return std::popcount(static_cast<uint64_t>(mask) & below);
}

int SparseIndexOfBit(uint32_t mask, uint32_t bit)
{
    return (mask & bit) != 0 ? CountSetBitsBelow(mask, bit) : kNoSparseIndex;
}

bool SetSparseValue(uint32_t& presence, uint32_t bit, uint32_t*& values, uint32_t value)
{
    if (!std::has_single_bit(bit) || (bit & kSparseBits) == 0)
        return false;
    const uint32_t present = presence & kSparseBits;
    const int index = CountSetBitsBelow(present, bit);
    if ((present & bit) != 0) {
        values[index] = value;
        return true;
    }
    const int count = std::popcount(present);
    auto* grown = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * static_cast<size_t>(count + 1)));
    if (grown == nullptr)
        return false;
    if (values != nullptr) {
        std::memcpy(grown, values, sizeof(uint32_t) * static_cast<size_t>(index));
        // Values of higher bits move up one slot: adding bit 2 to presence 9 gives index 1 and
        // shifts one value.
        std::memcpy(grown + index + 1, values + index, sizeof(uint32_t) * static_cast<size_t>(count - index));
    }
    grown[index] = value;
    std::free(values);
    values = grown;
    presence |= bit;
    return true;
}
