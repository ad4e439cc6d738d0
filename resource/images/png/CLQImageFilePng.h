#pragma once

#include <cstdint>

#include "resource/images/png/CPngUncompressor.h"
#include "resource/images/registry/CLQImageFile.h"

// The PNG reader: 8-bit samples of colour types 2 (RGB), 3 (indexed), 4 (grey and alpha)
// and 6 (RGBA) without interlacing. Other headers (grey without alpha, other bit depths,
// interlaced images) give an opaque black picture of their size, as do files whose pixels
// never arrive (no IEND, a damaged chunk before it). Every chunk's CRC-32 is checked; a
// mismatch stops the decode. See note [PNG pixels] in the .cpp.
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
