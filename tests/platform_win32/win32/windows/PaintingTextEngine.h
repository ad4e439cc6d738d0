#pragma once

#include "GP/IGPSurface.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/support/RecordingTextEngine.h"

// The text engine stand-in of the window tests that also writes its text on the surface,
// black on the window, from the rectangle's top left.
class PaintingTextEngine : public RecordingTextEngine
{
public:
    using RecordingTextEngine::RecordingTextEngine;

    void DrawAligned(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal) override
    {
        RecordingTextEngine::DrawAligned(surface, rect, vertical, horizontal);
        if (surface == nullptr)
            return;
        CGPFont font;
        font.SetSize(10);
        font.SetTextColor(0xFF000000);
        font.SetTransparentBack(true);
        surface->BeginTextOut();
        surface->OutputText(rect.left + 2, rect.top, m_text.c_str(), &font);
        surface->EndTextOut();
    }
};
