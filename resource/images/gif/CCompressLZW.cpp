/*
 * Runs byte buffers through the shared LZW routines, with one root width for both directions
 * because codes only decode under the width they were written with.
 */
#include "resource/images/gif/CCompressLZW.h"

#include "resource/images/gif/LzwCoder.h"

namespace {

constexpr int kByteRootBits = 8;

} // namespace

int64_t CCompressLZW::Encode(const uint8_t* data, int32_t length, CLQBitBuffer* output)
{
    return LzwEncode(data, length, output, kByteRootBits);
}

int64_t CCompressLZW::Decode(const uint8_t* data, int32_t length, CLQBitBuffer* output)
{
    return LzwDecode(data, length, output, kByteRootBits, false);
}
