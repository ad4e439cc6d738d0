#pragma once

#include <cstddef>
#include <cstdint>

// The decoders of a TIFF strip or tile. Each fills exactly `wanted` bytes of out and answers
// false when the data ends first or breaks its code's rules, so that a short or damaged
// strip refuses its page instead of leaving part of it unset.

// The largest number of bytes one byte of data can give, per compression: a decoded size
// beyond data bytes x this ratio cannot come from the data, whatever it holds.
inline constexpr uint32_t kTiffUncompressedRatio = 1;
// A two-byte run gives 128 bytes.
inline constexpr uint32_t kTiffPackBitsRatio = 64;
// A code of at least 9 bits gives at most one table string, at most 4096 bytes long.
inline constexpr uint32_t kTiffLzwRatio = 4096;

// PackBits: a header byte n of 0-127 copies n + 1 bytes, -1 to -127 repeats the next byte
// 1 - n times, -128 does nothing. A run that passes the end of the output is cut there.
[[nodiscard]] bool UnpackTiffPackBits(const uint8_t* data, size_t size, uint8_t* out, size_t wanted);
// LZW as TIFF writes it; see note [TIFF LZW].
[[nodiscard]] bool DecodeTiffLzw(const uint8_t* data, size_t size, uint8_t* out, size_t wanted);
