#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"

// Bit-reversed values and Rice codes over a bit buffer. The unary parts always go through
// the most-significant-first single-bit operations.

// The low count bits of value reversed (count <= 0 gives 0, at most 32).
uint32_t ReverseBits(uint32_t value, int count);
// Rice code of value >= 1 with k low bits: (value - 1) >> k one-bits, a 0 bit, the rest in
// k bits. A value below 1 writes nothing.
bool WriteRice(CLQBitBuffer& buffer, uint32_t value, int k, BitOrder order);
// Wraps around in 32 bits on hostile runs of ones instead of overflowing.
uint32_t ReadRice(CLQBitBuffer& buffer, int k, BitOrder order);
// A 0 bit and the Rice code while it is shorter than fixedBits, else a 1 bit and value in
// fixedBits bits.
bool WriteRiceOrFixed(CLQBitBuffer& buffer, uint32_t value, int fixedBits, int k, BitOrder order);
uint32_t ReadRiceOrFixed(CLQBitBuffer& buffer, int fixedBits, int k, BitOrder order);
// The low count bits of value as "1" and "0", highest first, into text (count + 1 chars).
void BitsToText(uint32_t value, int count, char* text);
