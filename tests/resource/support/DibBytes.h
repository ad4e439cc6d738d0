#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "resource/images/CBitmapData.h"

// Device-independent bitmaps built field by field, for the decoders, the conversions and
// the metafile records that carry them.

// A 40-byte header of the size, bit count and compression, one plane, the rest 0.
CBitmapInfoHeader DibHeader(int width, int height, int bitCount, uint32_t compression = kDibRgb);
// The header's bytes: its 40 fields, then zeros up to its size field when that is larger.
std::vector<uint8_t> DibHeaderBytes(const CBitmapInfoHeader& header);
// The header's bytes, the 32-bit table entries (palette colours or bit masks) and the bits.
std::vector<uint8_t> PackedDib(const CBitmapInfoHeader& header, const std::vector<uint32_t>& table,
                               const std::vector<uint8_t>& bits);
// Stores a little-endian 32-bit value at the offset.
void PutLe32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
// Bytes from a list of values 0..255.
std::vector<uint8_t> Bytes(std::initializer_list<int> values);
