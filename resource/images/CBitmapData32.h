#pragma once

#include "resource/images/CBitmapData.h"

// 32-bit rows: with compression 3 each colour channel through its bit mask (the low byte
// of the shifted value) and alpha through the header's alpha mask, else opaque; otherwise the pixels as they
// are stored, their fourth byte becoming alpha.
class CBitmapData32 final : public CBitmapData
{
public:
    // Stored rows, the first at the bottom.
    void DecodeMemory(CLQImageData* picture, const uint8_t* bytes, size_t length) override;
    // Compression 3 without masks decodes nothing.
    void DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                      bool topDown) override;

protected:
    void DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const override;

private:
    uint32_t ScaledAlpha(uint32_t value) const;
};
