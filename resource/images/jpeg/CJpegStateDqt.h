#pragma once

#include <cstdint>
#include <memory>

#include "resource/images/jpeg/CJpegState.h"

// DQT: up to four quantisation tables, kept as stored (zigzag order, 8-bit or 16-bit) and,
// on first use, scaled for the platform's inverse transform.
class CJpegStateDqt final : public CJpegState
{
public:
    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    // 64 floats in natural order for the platform's inverse transform (see note [scaled
    // quantisation] in the .cpp); null when the table is missing or index is outside 0..3.
    const float* GetScaledTable(int index);

protected:
    size_t GetTextSize() const override { return 4096; }
    void BuildText(char* text, size_t size) override;

private:
    struct RawTable
    {
        uint8_t precision = 0; // 0: 8-bit values, else 16-bit
        uint16_t values[64] = {};
    };
    std::unique_ptr<RawTable> m_raw[4];
    std::unique_ptr<float[]> m_scaled[4];
};

// The natural (row-major) position of each zigzag position.
extern const uint8_t kJpegZigzagToNatural[64];
