#pragma once

#include <cstdint>

#include "resource/images/registry/CLQImageFile.h"

// The PCX reader: version 5 files of one plane of 1 or 8 bits, three planes of 8 bits, or up
// to 16 colours from the header's palette (1 bit in 2 to 4 planes, 2 or 4 bits in one
// plane), uncompressed or run-length encoded, after a 128-byte header. Other layouts are
// refused: the picture stays 0 x 0.
class CLQImageFilePcx final : public CLQImageFile
{
public:
    static constexpr int kHeaderBytes = 128;
    // Where the header holds the 16-colour palette.
    static constexpr int kHeaderPaletteOffset = 16;

    CLQImageFilePcx() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;

protected:
    int64_t MinimumSize() const override { return kHeaderBytes; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    uint8_t m_header[kHeaderBytes] = {};
};
