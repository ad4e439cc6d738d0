#include "resource/images/CBitmapData16.h"

#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"

namespace {

// 5-5-5: red in bits 10-14, green 5-9, blue 0-4.
uint32_t Scale5(uint32_t value)
{
    return (value & 31) * 255 / 31;
}

} // namespace

void CBitmapData16::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                 bool topDown)
{
    DecodeMaskedStream(picture, stream, consumed, topDown, 16);
}

// A masked channel is (pixel AND mask) >> shift taken as a byte, times 255 / (mask >>
// shift); a zero mask gives 0, and alpha 255.
void CBitmapData16::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    for (int column = 0; column < width; ++column) {
        uint32_t value = ReadLe16(row + 2 * static_cast<size_t>(column));
        uint32_t argb[4] = {0, 0, 0, 255}; // red, green, blue, alpha
        if (m_masked) {
            for (int i = 0; i < 4; ++i) {
                const MaskChannel& c = m_channels[i];
                auto v = static_cast<uint8_t>((value & c.mask) >> c.shift);
                if (c.range != 0)
                    argb[i] = v * 255u / c.range;
            }
        } else {
            argb[0] = Scale5(value >> 10);
            argb[1] = Scale5(value >> 5);
            argb[2] = Scale5(value);
        }
        pixels[column] = argb[3] << 24 | argb[0] << 16 | argb[1] << 8 | argb[2];
    }
}
