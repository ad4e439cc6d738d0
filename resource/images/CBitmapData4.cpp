/*
 * Turns 4-bit palette indexes into pixels: plain rows go through the lookup table nibble by
 * nibble, while run-length chunks are handed to m_rle together with the caller's position.
 */
#include "resource/images/CBitmapData4.h"

#include "resource/images/CLQImageData.h"

namespace {

// Even columns use the high nibble: for the byte 0xA3, column 0 gives 10 and column 1 gives 3.
uint32_t NibbleAt(const uint8_t* row, int column)
{
    uint8_t both = row[column >> 1];
    return (column & 1) == 0 ? both >> 4 : both & 0x0F;
}

} // namespace

void CBitmapData4::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                bool topDown)
{
    DecodeIndexedStream(picture, stream, consumed, topDown, 4, kDibRle4);
}

void CBitmapData4::DecodeRleChunk(const uint8_t* bytes, size_t length, size_t* position, bool* endOfBitmap,
                                  CLQImageData* picture)
{
    DecodeRleChunkWith(m_rle, bytes, length, position, endOfBitmap, picture);
}

uint32_t CBitmapData4::GetIndex(const uint8_t* row, int column) const
{
    return NibbleAt(row, column);
}

void CBitmapData4::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    for (int column = 0; column < width; ++column)
        pixels[column] = m_lookup[NibbleAt(row, column)];
}
