#include "resource/images/CBitmapData32.h"

#include <bit>
#include <cstring>

#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"

static_assert(std::endian::native == std::endian::little, "stored pixels are copied as they stand");

void CBitmapData32::DecodeMemory(CLQImageData* picture, const uint8_t* bytes, size_t length)
{
    if (picture == nullptr || bytes == nullptr || picture->GetPixels() == nullptr)
        return;
    m_masked = false;
    int width = picture->GetWidth();
    int height = picture->GetHeight();
    size_t rowBytes = static_cast<size_t>(width) * 4;
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[static_cast<size_t>(width)]);
    if (pixels == nullptr)
        return;
    for (int i = 0; i < height && (static_cast<size_t>(i) + 1) * rowBytes <= length; ++i) {
        DecodeRow(bytes + static_cast<size_t>(i) * rowBytes, width, pixels.get());
        picture->SetRow(height - 1 - i, pixels.get());
    }
}

void CBitmapData32::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                 bool topDown)
{
    if (picture == nullptr)
        return;
    m_masked = GetCompression() == kDibBitFields;
    if (m_masked) {
        uint32_t masks[4];
        if (!GetMasks(masks))
            return;
        for (int i = 0; i < 3; ++i) {
            m_masks[i] = masks[i];
            m_shifts[i] = masks[i] != 0 ? static_cast<uint32_t>(std::countr_zero(masks[i])) : 0;
        }
    }
    DecodeRows(picture, stream, consumed, topDown, 32);
}

void CBitmapData32::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    if (!m_masked) {
        std::memcpy(pixels, row, static_cast<size_t>(width) * 4);
        return;
    }
    for (int column = 0; column < width; ++column) {
        uint32_t value = ReadLe32(row + 4 * static_cast<size_t>(column));
        uint32_t rgb[3];
        for (int i = 0; i < 3; ++i)
            rgb[i] = (value & m_masks[i]) >> m_shifts[i] & 0xFF;
        pixels[column] = 0xFF000000 | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }
}
