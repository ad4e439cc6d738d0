#pragma once

#include <cstdint>

#include "resource/images/registry/CLQImageFile.h"

// The BMP reader: a 14-byte file header ("BM", the file size, the pixel-data offset), then
// a device-independent bitmap whose header block runs up to the pixel data. A file-size
// field above the stream's size is not taken. See DecodeDibFromStream for the rest.
class CLQImageFileBitmap final : public CLQImageFile
{
public:
    CLQImageFileBitmap() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;

protected:
    int64_t MinimumSize() const override { return 14; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    uint32_t m_pixelOffset = 0; // from the file header
};
