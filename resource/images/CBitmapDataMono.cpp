/*
 * Decodes 1-bit rows, from a stream or from memory, by picking out each column's bit and looking
 * up its pixel.
 */
#include "resource/images/CBitmapDataMono.h"

#include "resource/images/CLQImageData.h"

namespace {

uint32_t BitAt(const uint8_t* row, int column)
{
    // Column 10 reads byte 1 shifted right by 5; the shift binds tighter than &, so the mask
    // applies last.
    return row[column >> 3] >> (7 - (column & 7)) & 1;
}

} // namespace

void CBitmapDataMono::DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t, int64_t* consumed,
                                   bool topDown)
{
    if (picture != nullptr)
        DecodeIndexedRows(picture, stream, consumed, topDown, 1);
}

void CBitmapDataMono::DecodeMemory(CLQImageData* picture, const uint8_t* bytes, size_t length)
{
    // Without a palette the indexes have no colours, so the picture is left untouched.
    if (GetPaletteCount() > 0)
        DecodeMemoryRows(picture, bytes, length, 1);
}

void CBitmapDataMono::SetDefaultPalette()
{
    const uint32_t blackAndWhite[] = {0x00000000, 0x00FFFFFF};
    SetPalette(blackAndWhite, 2);
}

uint32_t CBitmapDataMono::GetIndex(const uint8_t* row, int column) const
{
    return BitAt(row, column);
}

void CBitmapDataMono::DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const
{
    for (int column = 0; column < width; ++column)
        pixels[column] = m_lookup[BitAt(row, column)];
}
