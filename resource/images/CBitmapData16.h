#pragma once

#include "resource/images/CBitmapData.h"

// 16-bit rows: with compression 3 each channel through its bit mask, scaled to 0..255;
// otherwise 5-5-5 pixels.
class CBitmapData16 final : public CBitmapData
{
public:
    // Compression 3 without masks decodes nothing.
    void DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                      bool topDown) override;

protected:
    void DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const override;
};
