#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// Lookahead columns as bit sets of a fixed number of 64-bit words, one bit per column; the
// LR states keep those of all their items in one array.
namespace LRColumnSet {

inline int32_t WordsFor(int32_t columns)
{
    return (columns + 63) / 64;
}

inline void Add(uint64_t* set, int32_t column)
{
    set[column / 64] |= uint64_t{1} << (column % 64);
}

inline bool Has(const uint64_t* set, int32_t column)
{
    return (set[column / 64] >> (column % 64) & 1) != 0;
}

// set |= added; fresh (may be null) receives the bits that were new. Answers whether any was.
inline bool Merge(uint64_t* set, const uint64_t* added, int32_t words, uint64_t* fresh)
{
    uint64_t any = 0;
    for (int32_t k = 0; k < words; ++k) {
        const uint64_t bits = added[k] & ~set[k];
        set[k] |= bits;
        any |= bits;
        if (fresh != nullptr)
            fresh[k] = bits;
    }
    return any != 0;
}

// The columns of the set, ascending.
inline std::vector<int32_t> Columns(const uint64_t* set, int32_t words)
{
    std::vector<int32_t> columns;
    for (int32_t k = 0; k < words; ++k) {
        for (uint64_t bits = set[k]; bits != 0; bits &= bits - 1)
            columns.push_back(k * 64 + std::countr_zero(bits));
    }
    return columns;
}

} // namespace LRColumnSet
