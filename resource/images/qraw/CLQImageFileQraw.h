#pragma once

#include <cstdint>

#include "resource/images/registry/CLQImageFile.h"

// The system's own raw format: "qxvraw.", a version byte from "1" up, a 16-bit width and
// height, then the pixels as a picture's buffer holds them (blue, green, red, alpha), top
// row first.
class CLQImageFileQraw final : public CLQImageFile
{
public:
    static constexpr int kHeaderBytes = 12;

    CLQImageFileQraw() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;

protected:
    int64_t MinimumSize() const override { return kHeaderBytes; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    uint8_t m_version = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
};
