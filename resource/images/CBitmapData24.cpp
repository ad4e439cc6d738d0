/*
 * Decodes uncompressed 24-bit rows: DecodeStream hands the bit count to the shared row loop, which
 * calls DecodeRow for each row; the bytes 10 20 30 become the pixel 0xFF302010.
 */
#include "resource/images/CBitmapData24.h"

#include "resource/images/CLQImageData.h"

void CBitmapData24::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                 bool topDown)
{
    if (picture != nullptr)
        DecodeRows(picture, stream, consumed, topDown, 24);
}

void CBitmapData24::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    for (int column = 0; column < width; ++column, row += 3)
        pixels[column] =
            0xFF000000 | static_cast<uint32_t>(row[2]) << 16 | static_cast<uint32_t>(row[1]) << 8 | row[0];
}
