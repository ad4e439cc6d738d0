#pragma once

#include <cstdint>

#include "resource/compression/codecs/CRLEUncompress.h"

// The decoders of the run-only formats 10 to 13 (the tables are beside their compressors).
class CURLE10 final : public CRLEUncompress::CURLEBase
{
public:
    int32_t DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output,
                      int32_t blockSize) override;
};

// 11 and, with extended counts after 0xFF, 12.
class CURLE11 final : public CRLEUncompress::CURLEBase
{
public:
    explicit CURLE11(bool extendedCounts) : m_extendedCounts(extendedCounts) {}
    int32_t DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output,
                      int32_t blockSize) override;

private:
    bool m_extendedCounts;
};

class CURLE13 final : public CRLEUncompress::CURLEBase
{
public:
    void Reset() override { m_frame = CRLEBlockFrame(); }
    int32_t DecodeOne(const uint8_t* input, int32_t available, CRLEUncompress& output,
                      int32_t blockSize) override;

private:
    CRLEBlockFrame m_frame;
};
