#pragma once

#include <cstdint>

#include "common/graphics/CGPFont.h"
#include "gui/painting/support/NullSurface.h"

// Widths from a table by lead byte, metrics kept in the font, outputs counted: no logging.
class TableSurface final : public NullSurface
{
public:
    TableSurface()
    {
        for (int i = 0; i < 256; ++i)
            widths[i] = 3 + (i * 7) % 9;
    }
    void GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent) override
    {
        if (font->IsMetricsStale())
            font->SetCachedMetrics(7, 13, 3);
        if (averageWidth != nullptr)
            *averageWidth = font->GetCachedAverageWidth();
        if (cellHeight != nullptr)
            *cellHeight = font->GetCachedHeight();
        if (descent != nullptr)
            *descent = font->GetCachedDescent();
    }
    void MeasureText(const char* text, const CGPFont*, int* size) override
    {
        int width = 0;
        for (const auto* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
            if ((*c & 0xC0) != 0x80)
                width += widths[*c];
        }
        size[0] = width;
        size[1] = 13;
    }
    void OutputText(int, int, const char* text, const CGPFont*) override
    {
        ++outputs;
        lastOutput = text;
    }
    void OutputTextRun(int, int, const char* text, const int* advances, int, const CGPFont*) override
    {
        ++outputs;
        lastOutput = text;
        lastAdvances = advances;
    }

    int widths[256];
    int64_t outputs = 0;
    const char* lastOutput = nullptr;  // borrowed for the call only; kept so the call is not idle
    const int* lastAdvances = nullptr; // the same
};
