#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/FakeImages.h"

// A test bitmap of one colour all over, its pixels 0xAARRGGBB as the surfaces read them,
// with the frame delay a film answers.
class SolidTestBitmap final : public FakeBitmap
{
public:
    SolidTestBitmap(int bitmapWidth, int bitmapHeight, uint32_t colour, int delay = 0)
        : FakeBitmap("IGPBitmap"), m_pixels(static_cast<size_t>(bitmapWidth) * bitmapHeight, colour),
          m_delay(delay)
    {
        width = bitmapWidth;
        height = bitmapHeight;
    }
    uint32_t* GetPixels() override { return m_pixels.data(); }
    void CopyPixels(uint32_t* destination, const CGPRect* rect) override
    {
        const CGPRect whole(0, 0, width, height);
        CGPRect cut = rect != nullptr ? *rect : whole;
        cut.Intersect(whole);
        for (int y = cut.top; y < cut.bottom; ++y)
            for (int x = cut.left; x < cut.right; ++x)
                *destination++ = m_pixels[static_cast<size_t>(y) * width + x];
    }
    int GetDelay() override { return m_delay; }

private:
    std::vector<uint32_t> m_pixels;
    int m_delay;
};
