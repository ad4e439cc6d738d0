/*
 * Decodes 8-bit indexed bitmaps by giving the base class the depth and the RLE8 code, and turns
 * plain rows into pixels with one table lookup per byte.
 */
#include "resource/images/CBitmapData8.h"

#include "resource/images/CLQImageData.h"

void CBitmapData8::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                bool topDown)
{
    DecodeIndexedStream(picture, stream, consumed, topDown, 8, kDibRle8);
}

void CBitmapData8::DecodeRleChunk(const uint8_t* bytes, size_t length, size_t* position, bool* endOfBitmap,
                                  CLQImageData* picture)
{
    DecodeRleChunkWith(m_rle, bytes, length, position, endOfBitmap, picture);
}

// Indexes are not range-checked, so m_lookup needs an entry for each of the 256 byte values.
void CBitmapData8::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    for (int column = 0; column < width; ++column)
        pixels[column] = m_lookup[row[column]];
}
