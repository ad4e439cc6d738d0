#pragma once

#include <cstdint>

#include "resource/compression/codecs/CRLECompress.h"

// The run-only formats: every byte belongs to a run token or stands alone.
//
// | variant | longest run | run token                                         | single byte            |
// |---------|-------------|---------------------------------------------------|------------------------|
// | 10      | 255         | count, byte (count 1 too)                         | 01, byte               |
// | 11      | 63          | 0xC0 + count, byte for 2..63                      | itself below 0xC0, else C1,
// byte | | 12      | 318         | as 11 for 2..62; 0xFF, count - 63, byte for 63..318 | as 11 | | 13      |
// 254         | escape, count', byte for 3..254                   | itself; the escape as escape, escape |
class CRLE1Base : public CRLECompress::CRLEBase
{
public:
    using CRLEBase::CRLEBase;
};

class CRLE10 final : public CRLE1Base
{
public:
    CRLE10() : CRLE1Base(255) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;
};

class CRLE11 : public CRLE1Base
{
public:
    CRLE11() : CRLE1Base(63) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;

protected:
    explicit CRLE11(uint16_t longestRun) : CRLE1Base(longestRun) {}
};

class CRLE12 final : public CRLE11
{
public:
    CRLE12() : CRLE11(318) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;
};

// Works in blocks of the block size, each starting with its escape byte: the first value
// from 0 up that the block lacks, else its least frequent one. count' = count + 1 when
// count >= escape, else count, so that count' is never the escape itself.
class CRLE13 final : public CRLEBlockVariant<CRLE1Base>
{
public:
    CRLE13() : CRLEBlockVariant(254) {}
    void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) override;

private:
    void EncodeBlock(const uint8_t* block, int32_t length, CLQBitBuffer& output) override;
    void EmitSingle(uint8_t byte, CLQBitBuffer& output);
};
