#pragma once

#include <cstdint>

#include "resource/images/png/CPngUncompressor.h"
#include "resource/images/registry/CLQImageFile.h"

// The PNG reader: every colour type at every bit depth the format allows, interlaced or
// not, 16-bit samples reduced to 8 bits. A header with any other colour type, bit depth or
// interlace method is refused (no picture). Files whose pixels never arrive (no IEND, a
// damaged chunk before it) give an opaque black picture of their size. Every chunk's CRC-32
// is checked; a mismatch stops the decode. See note [PNG pixels] in the .cpp.
class CLQImageFilePng final : public CLQImageFile
{
public:
    // The zlib decoder comes from makeDecoder; null takes the codec named "zlib".
    explicit CLQImageFilePng(CPngUncompressor::DecoderMaker makeDecoder = nullptr);
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;

protected:
    int64_t MinimumSize() const override { return 8; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    CPngUncompressor::DecoderMaker m_makeDecoder;
};
