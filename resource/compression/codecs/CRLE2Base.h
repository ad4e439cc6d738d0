#pragma once

#include <cstdint>

#include "resource/compression/codecs/CRLECompress.h"

// The formats with literal blocks: bytes outside runs of three or more gather into blocks
// of n (1..127) followed by n bytes; a run token has bit 7 set.
//
// | variant | longest run | run token                                                      |
// |---------|-------------|----------------------------------------------------------------|
// | 20      | 127         | 0x80 + count, byte for 3..127                                  |
// | 21      | 382         | 0x80 + count, byte for 3..126; 0xFF, count - 127, byte for 127..382 |
// | 22      | 318         | other bytes: 0x80 + count, byte for 3..62; 0xBF, count - 63, byte for 63..318; |
// |         |             | the escape: 0xC0 + count for 3..62; 0xFF, count - 63 for 63..318 |
class CRLE2Base : public CRLECompress::CRLEBase
{
public:
    static constexpr int32_t kLongestLiterals = 127;

    using CRLEBase::CRLEBase;

    void Begin(uint8_t first) override;
    void Reset() override;
    void Push(uint8_t byte, CLQBitBuffer& output) override;
    void EmitPending(CLQBitBuffer& output) override;

private:
    // A run of three or more becomes a token; shorter ones stay literals.
    void CloseRun(CLQBitBuffer& output);
    void AppendLiteral(uint8_t byte, CLQBitBuffer& output);
    void WriteLiterals(CLQBitBuffer& output);

    uint8_t m_literals[kLongestLiterals] = {};
    int32_t m_literalCount = 0;
};

class CRLE20 final : public CRLE2Base
{
public:
    CRLE20() : CRLE2Base(127) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;
};

class CRLE21 final : public CRLE2Base
{
public:
    CRLE21() : CRLE2Base(382) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;
};

// Works in blocks of the block size, each starting with its escape byte, chosen by a
// counting pass: the value with the most runs of two or more in the block.
class CRLE22 final : public CRLEBlockVariant<CRLE2Base>
{
public:
    CRLE22() : CRLEBlockVariant(318) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;

private:
    void EncodeBlock(const uint8_t* block, int32_t length, CLQBitBuffer& output) override;
    void ChooseEscape(const uint8_t* block, int32_t length);
};
