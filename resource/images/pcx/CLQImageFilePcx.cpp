#include "resource/images/pcx/CLQImageFilePcx.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/pcx/CPcxData.h"

CLQImageFile* CLQImageFilePcx::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t header[kHeaderBytes];
    if (!ReadImageBytes(stream, header, sizeof header) || header[0] != 10)
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFilePcx;
    if (fresh == nullptr)
        return nullptr;
    std::copy(header, header + sizeof header, fresh->m_header);
    fresh->m_consumed = sizeof header;
    return fresh;
}

bool CLQImageFilePcx::Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                             IGPBitmapHook* hook)
{
    ReleaseImage();
    EnsureImage(hook);
    if (m_picture == nullptr || m_header[1] != 5)
        return false;
    int width = std::abs(ReadLe16(m_header + 8) - ReadLe16(m_header + 4)) + 1;
    int height = std::abs(ReadLe16(m_header + 10) - ReadLe16(m_header + 6)) + 1;
    // The header's size is held against the pixel limit before any row is decoded; a layout
    // without a decoding is refused rather than shown black.
    uint8_t planes = m_header[65];
    uint8_t bits = m_header[3];
    if (!IsPictureSize(width, height) || !CPcxData::IsDecodedLayout(planes, bits))
        return false;
    uint16_t bytesPerLine = ReadLe16(m_header + 66);
    CPcxData5 decoder(planes, m_header[2], bits, bytesPerLine);
    if (CPcxData::IsHeaderPaletteLayout(planes, bits)) {
        // Lines too short for the width are not a layout of these colours.
        if (int64_t{bytesPerLine} * 8 < int64_t{width} * bits)
            return false;
        decoder.SetHeaderPalette(m_header + kHeaderPaletteOffset);
    }
    m_picture->Allocate(width, height, 0xFF000000);
    if (m_picture->GetPixels() == nullptr)
        return false;
    decoder.DecodeRows(m_picture, stream, streamSize, consumed);
    return true;
}
