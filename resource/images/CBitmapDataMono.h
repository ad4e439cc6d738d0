#pragma once

#include "resource/images/CBitmapData.h"

// 1-bit indexed rows, from a stream or from memory; the highest bit of a byte is the
// leftmost pixel. Two palette entries at most; the default palette is black and white.
class CBitmapDataMono final : public CBitmapData
{
public:
    void DecodeMemory(CLQImageData* picture, const uint8_t* bytes, size_t length) override;
    void DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                      bool topDown) override;
    void SetDefaultPalette() override;
    uint32_t GetIndex(const uint8_t* row, int column) const override;
    uint32_t GetMaxColors() const override { return 2; }

protected:
    void DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const override;
};
