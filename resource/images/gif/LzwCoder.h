#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"

// The GIF-style LZW coder: roots of rootBits bits, a clear code (2^rootBits) and an end code
// (clear + 1), codes growing from rootBits + 1 to 12 bits. See note [LZW coder] in the .cpp.

// Decodes length bytes of codes read in the given bit order and appends the strings to
// output; answers the output's byte length. No data gives 0; a single byte is copied as it
// is. Decoding stops at the end code, at the end of the data, at a code that cannot be
// defined yet, or once output holds maxOutput bytes (a negative limit: none), so that a few
// bytes of codes cannot ask for unbounded output. rootBits outside 2..11 decodes nothing.
int64_t LzwDecode(const uint8_t* data, int32_t length, CLQBitBuffer* output, int rootBits, bool lsbFirst,
                  int64_t maxOutput = -1);

// Encodes length bytes (each below 2^rootBits) as codes written most-significant-first and
// appends them to output; answers the output's byte length. No data gives 0; a single byte is
// appended as it is. The stream starts with a clear code and the dictionary is cleared
// before it would need 13-bit codes. rootBits outside 2..11 encodes nothing.
int64_t LzwEncode(const uint8_t* data, int32_t length, CLQBitBuffer* output, int rootBits);
