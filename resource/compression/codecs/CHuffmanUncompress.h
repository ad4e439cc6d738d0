#pragma once

#include <cstdint>

#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/huffman/CHuffmanCoder.h"

// The "huff" decompressor (see CHuffmanCompress). Its own step state: 0 expects a block
// header, 1 decodes symbols, 2 is the error (lengths that build no code, or data no code
// ends in); an error also sets the framework's error state.
class CHuffmanUncompress final : public CLQUncompress
{
public:
    enum Step : uint8_t
    {
        kExpectHeader = 0,
        kDecodeSymbols = 1,
        kFailed = 2,
    };
    // Input kept pending by Write: more than the largest block header.
    static constexpr int32_t kWriteReserve = 2048;

    CHuffmanUncompress() = default;

    void Reset(int skipBits = 0) override;
    int32_t Write(const void* data, int32_t n) override;
    void Finish() override;

    uint8_t GetStep() const { return m_step; }

private:
    void TakeStep();
    void ReadHeader();
    void DecodeSymbol();
    void Fail();

    uint8_t m_step = kExpectHeader;
    CHuffmanCoder m_coder;
};
