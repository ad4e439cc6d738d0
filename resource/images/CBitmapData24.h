#pragma once

#include "resource/images/CBitmapData.h"

// 24-bit rows of blue, green and red bytes.
class CBitmapData24 final : public CBitmapData
{
public:
    void DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                      bool topDown) override;

protected:
    void DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const override;
};
