#pragma once

#include <cstdint>
#include <memory>

#include "resource/compression/framework/CLQUncompress.h"

// The run-length decompressors "rle10" .. "rle22". A token is decoded only when all its
// bytes are there, so input may come in pieces of any size; a token cut by the end of the
// data sets the error state at Finish. The 13 and 22 formats need the compressor's block
// size (SetBlockSize(16384)); the factory leaves it 0.
class CRLEUncompress final : public CLQUncompress
{
public:
    // Decodes one format's tokens; answers how many input bytes a token took, 0 when its
    // bytes are not all there yet.
    class CURLEBase
    {
    public:
        virtual ~CURLEBase() = default;
        virtual void Reset() {}
        virtual int32_t DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output,
                                  int32_t blockSize) = 0;
    };

    explicit CRLEUncompress(int variant);

    void Reset(int skipBits = 0) override;
    int32_t Write(const void* data, int32_t n) override;
    void Finish() override;

    // The variants' output: count copies of byte, or n bytes; false past the output limit.
    bool EmitRepeated(uint8_t byte, int32_t count);
    bool EmitBytes(const uint8_t* bytes, int32_t n);

private:
    void DecodeTokens();

    std::unique_ptr<CURLEBase> m_variant;
};

// The framing of the 13 and 22 formats: a block of block-size output bytes starts with its
// escape byte.
struct CRLEBlockFrame
{
    // Takes input[0] as the escape byte when a block starts there.
    bool TakeEscape(const uint8_t* input, int32_t blockSize);
    // Counts a token's output; the block ends at block size + 1 (a hostile run may pass it).
    void Advance(int64_t produced, int32_t blockSize);

    uint8_t escape = 0;
    // The block's output bytes + 1 (its escape byte); 0 before a block.
    int64_t progress = 0;
};
