#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompress.h"

// The "huff" compressor: a fresh Huffman code per block of block-size input bytes, its
// lengths sent in a two-level form.
//
// | item                                          | coding                           |
// |-----------------------------------------------|----------------------------------|
// | L, the byte code's largest length             | WriteRice(L, 3)                  |
// | M, the length code's largest length           | WriteRice(M, 3)                  |
// | the length code's lengths for values 0..L     | each WriteRice(length + 1, 3)    |
// | the lengths of symbols 0..257                 | each in the length code          |
// | the block's bytes, then symbol 257            | each in the byte code            |
//
// The Rice codes are always most-significant-first; the codes follow the bit order.
class CHuffmanCompress final : public CLQCompress
{
public:
    static constexpr int32_t kBlockSize = 16384;
    // Byte values, 256 (never used) and the end of a block.
    static constexpr int32_t kSymbols = 258;
    static constexpr int32_t kEndOfBlock = 257;
    static constexpr int kRiceBits = 3;

    CHuffmanCompress();

    const char* GetName() override { return "huff"; }
    void Reset() override;
    void Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    void EncodeBlock(const uint8_t* block, int32_t n);

    CLQBitBuffer m_input;
};
