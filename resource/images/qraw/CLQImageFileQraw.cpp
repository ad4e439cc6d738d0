#include "resource/images/qraw/CLQImageFileQraw.h"

#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"

CLQImageFile* CLQImageFileQraw::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t header[kHeaderBytes];
    if (!ReadImageBytes(stream, header, sizeof header) || std::memcmp(header, "qxvraw.", 7) != 0 ||
        header[7] < '1')
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFileQraw;
    if (fresh == nullptr)
        return nullptr;
    fresh->m_version = header[7];
    fresh->m_width = ReadLe16(header + 8);
    fresh->m_height = ReadLe16(header + 10);
    fresh->m_consumed = sizeof header;
    return fresh;
}

bool CLQImageFileQraw::Decode(ICOByteStream* stream, int64_t, int64_t* consumed, IGPBitmapHook* hook)
{
    ReleaseImage();
    EnsureImage(hook);
    if (m_picture == nullptr)
        return false;
    // A size above the pixel limit gets no pixels, and nothing is read for it.
    m_picture->Allocate(m_width, m_height, 0xFF000000);
    uint32_t* pixels = m_picture->GetPixels();
    if (pixels == nullptr)
        return true;
    // One read straight into the buffer, of the pixels it holds (a hook may have changed
    // the size); pixels the stream lacks stay opaque black.
    auto bytes = static_cast<uint32_t>(int64_t{m_picture->GetWidth()} * m_picture->GetHeight() * 4);
    *consumed += stream->Read(pixels, 1, bytes);
    return true;
}
