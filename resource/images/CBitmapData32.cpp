/*
 * Decodes 32-bit rows from memory or a stream, either copied unchanged or split through the bit
 * masks. m_masked, set before the shared row loops call DecodeRow, selects between the two.
 */
#include "resource/images/CBitmapData32.h"

#include <cstring>

#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"

static_assert(std::endian::native == std::endian::little, "stored pixels are copied as they stand");

// Alpha through its mask scaled to 0..255 (an 8-bit mask gives its byte as it is); 255
// without an alpha mask.
uint32_t CBitmapData32::ScaledAlpha(uint32_t value) const
{
    const MaskChannel& c = m_channels[3];
    if (c.range == 0)
        return 255;
    // A two-bit mask has range 3, so the value 2 gives 2 * 255 / 3 = 170. The product is 64-bit
    // because a wide mask could overflow 32 bits.
    return static_cast<uint32_t>(uint64_t{(value & c.mask) >> c.shift} * 255 / c.range);
}

void CBitmapData32::DecodeMemory(CLQImageData* picture, const uint8_t* bytes, size_t length)
{
    // Rows from memory are copied unmasked, even after a masked DecodeStream.
    m_masked = false;
    DecodeMemoryRows(picture, bytes, length, 32);
}

void CBitmapData32::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                 bool topDown)
{
    DecodeMaskedStream(picture, stream, consumed, topDown, 32);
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
            rgb[i] = (value & m_channels[i].mask) >> m_channels[i].shift & 0xFF;
        pixels[column] = ScaledAlpha(value) << 24 | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }
}
