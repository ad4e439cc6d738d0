#include "resource/images/CBitmapData8.h"

#include "resource/images/CLQImageData.h"

void CBitmapData8::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                bool topDown)
{
    if (picture == nullptr)
        return;
    if (GetCompression() == kDibRgb)
        DecodeIndexedRows(picture, stream, consumed, topDown, 8);
    else if (GetCompression() == kDibRle8)
        DecodeRleBlocks(picture, stream, consumed);
}

void CBitmapData8::DecodeRleChunk(const uint8_t* bytes, size_t length, size_t* position, bool* endOfBitmap,
                                  CLQImageData* picture)
{
    if (bytes != nullptr && position != nullptr && endOfBitmap != nullptr && picture != nullptr)
        m_rle.Decode(bytes, length, position, endOfBitmap, picture, m_lookup);
}

void CBitmapData8::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    for (int column = 0; column < width; ++column)
        pixels[column] = m_lookup[row[column]];
}
