#pragma once

#include <cstdint>

// Values kept sparsely by a presence word: bits 0-5 (kSparseBits) each mark one value,
// and the set ones own one slot each in a malloc'd array, in bit order, so the value of
// a bit sits at the number of set sparse bits below it. The font keeps its optional
// colours so.

constexpr uint32_t kSparseBits = 0x3F;
// What SparseIndexOfBit answers for a bit that is clear.
constexpr int kNoSparseIndex = 255;

// The number of set bits of mask among the powers of two below limit.
[[nodiscard]] int CountSetBitsBelow(uint32_t mask, uint32_t limit);
// The position of bit (a power of two) among the set bits of mask, 0 for the lowest;
// kNoSparseIndex when the bit is clear in mask.
[[nodiscard]] int SparseIndexOfBit(uint32_t mask, uint32_t bit);
// Stores the value of a sparse bit: over the old value when the bit is set; otherwise
// in a new array, one slot longer, with a slot opened at the bit's position, after which
// the old array is freed and the bit set. False, with nothing changed, for a bit that is
// not one of kSparseBits or when memory runs out.
[[nodiscard]] bool SetSparseValue(uint32_t& presence, uint32_t bit, uint32_t*& values, uint32_t value);
