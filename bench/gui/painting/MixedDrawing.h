#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"

// A fixed, irregular sequence of drawing calls of the kinds painters make most: lines
// with pens of varying style and width, rectangle fills with one-colour and gradient
// brushes, texts in one of a few fonts, and regions of one to four rectangles. The same
// seed gives the same calls, so a recording and the direct drawing are like for like.
class MixedDrawing
{
public:
    MixedDrawing(int count, int width, int height, uint32_t seed);

    // Makes every call on the surface, in order; each pen and brush is built for its call.
    void DrawOn(IGPSurface& surface) const;
    int GetCount() const { return static_cast<int>(m_calls.size()); }

private:
    enum class Kind : uint8_t
    {
        Line,
        Fill,
        Text,
        Region
    };
    struct Call
    {
        Kind kind;
        uint8_t style; // pen style, or 2 for a gradient fill
        uint16_t width;
        CGPRect rect;
        uint32_t color;
        uint32_t color2;
        uint32_t index; // of the text and font, or of the region
    };

    std::vector<Call> m_calls;
    std::vector<CGPFont> m_fonts;
    std::vector<std::string> m_texts;
    std::vector<CGPRectList> m_regions;
};
