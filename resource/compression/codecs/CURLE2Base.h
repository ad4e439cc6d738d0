#pragma once

#include <cstdint>

#include "resource/compression/codecs/CRLEUncompress.h"

// The decoders of the formats with literal blocks, 20 to 22 (the tables are beside their
// compressors).

// A literal block of n bytes: the n bytes after the count, or 0 while they are not all there.
int32_t DecodeRleLiteralBlock(const uint8_t* input, int32_t available, CRLEUncompress& output);

// 20 and, with extended counts after 0xFF, 21.
class CURLE20 final : public CRLEUncompress::CURLEBase
{
public:
    explicit CURLE20(bool extendedCounts) : m_extendedCounts(extendedCounts) {}
    int32_t DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output,
                      int32_t blockSize) override;

private:
    bool m_extendedCounts;
};

class CURLE22 final : public CRLEUncompress::CURLEBase
{
public:
    void Reset() override { m_frame = CRLEBlockFrame(); }
    int32_t DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output,
                      int32_t blockSize) override;

private:
    int32_t DecodeToken(const uint8_t* input, int32_t available, CRLEUncompress& output, int64_t* produced);

    CRLEBlockFrame m_frame;
};
