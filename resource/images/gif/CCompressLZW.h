#pragma once

#include <cstdint>

#include "resource/compression/framework/CCompressBase.h"

class CLQBitBuffer;

// The GIF-style LZW coder as a tree compressor: 8-bit roots, codes most-significant-first
// (LzwEncode, LzwDecode). It holds no compressor made by name. Counted: one reference for the
// creator.
class CCompressLZW final : public CCompressBase
{
public:
    CCompressLZW() : CCompressBase(nullptr) {}

    // Appends the codes of length bytes to output; answers output's byte length.
    int64_t Encode(const uint8_t* data, int32_t length, CLQBitBuffer* output);
    // Appends the bytes the codes stand for to output; answers output's byte length.
    int64_t Decode(const uint8_t* data, int32_t length, CLQBitBuffer* output);

protected:
    ~CCompressLZW() override = default;
};
