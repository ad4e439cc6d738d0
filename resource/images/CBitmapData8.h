/*
 * Declares the 8-bit decoder, which keeps its run-length decoder as a member so that an absolute
 * run or a delta begun in one chunk can continue in the next.
 */
#pragma once

#include "resource/images/CBitmapData.h"
#include "resource/images/CBitmapRleDecoder.h"

// 8-bit indexed rows and RLE8 data.
class CBitmapData8 final : public CBitmapData
{
public:
    // Compression 0 indexed rows, 1 run lengths; any other decodes nothing.
    void DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                      bool topDown) override;
    void DecodeRleChunk(const uint8_t* bytes, size_t length, size_t* position, bool* endOfBitmap,
                        CLQImageData* picture) override;
    // Needed before another bitmap goes through the same object, as row and column would otherwise
    // carry on.
    void ResetRleState() override { m_rle.Reset(); }
    uint32_t GetIndex(const uint8_t* row, int column) const override { return row[column]; }

protected:
    void DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const override;

private:
    CBitmapRleDecoder m_rle{8};
};
