/*
 * Recognises a BMP by its file header and decodes the bitmap behind it. ProbeHeader stores the
 * pixel offset in a new reader, and that reader's Decode needs it to size the header block.
 */
#include "resource/images/dib/CLQImageFileBitmap.h"

#include <new>

#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/dib/DecodeDib.h"

CLQImageFile* CLQImageFileBitmap::ProbeHeader(ICOByteStream* stream, int64_t streamSize)
{
    uint8_t header[14];
    if (!ReadImageBytes(stream, header, sizeof header) || header[0] != 'B' || header[1] != 'M' ||
        ReadLe32(header + 2) > static_cast<uint64_t>(streamSize))
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFileBitmap;
    if (fresh == nullptr)
        return nullptr;
    fresh->m_consumed = sizeof header;
    fresh->m_pixelOffset = ReadLe32(header + 10);
    return fresh;
}

bool CLQImageFileBitmap::Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                IGPBitmapHook* hook)
{
    ReleaseImage();
    EnsureImage(hook);
    if (m_picture == nullptr || streamSize < m_pixelOffset)
        return false;
    // The offset counts from the start of the file, so 54 leaves a 40-byte info header; an offset
    // under 14 turns negative in 64 bits and is refused.
    return DecodeDibFromStream(stream, streamSize, consumed, m_picture, int64_t{m_pixelOffset} - 14, 1,
                               false);
}
