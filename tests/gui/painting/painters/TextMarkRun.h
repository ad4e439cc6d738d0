#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"

// The text colour C of the marks' item font and its light grey C'.
constexpr uint32_t kTextColor = 0xFF3264C8;
constexpr uint32_t kTextGrey = 0xFF7E7E7E;

// One draw or measure of a text painter on the spy (with its handier), with a bag, an item
// font of colour C and the calls the spy recorded.
struct TextMarkRun
{
    TextMarkRun()
    {
        spy.offersHandier = true;
        font.SetTextColor(kTextColor);
        context.item = &font;
        context.params = &bag;
    }

    void SetInt(const char* key, int32_t value) { bag.SetInt(key, &value); }
    void SetBool(const char* key, bool value) { bag.SetBool(key, &value); }
    void SetByte(const char* key, uint8_t value) { bag.SetByte(key, &value); }

    SpySurface::Calls Draw(IGPPainter& painter, const char* mark, const CGPRect& rect)
    {
        if (mark != nullptr)
            bag.SetString("n", mark, BDSetMode::Replace);
        spy.calls.clear();
        painter.Draw(&spy, &rect, &context);
        return spy.calls;
    }

    SpySurface spy;
    CLQBDPropBag bag{CaseFold::Off};
    CGPFont font;
    PainterContext context{};
};

// The spy's lines for the handier's one-colour figures and a pen's line.
inline std::string Hex(uint32_t color)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08" PRIX32, color);
    return text;
}

inline std::string PenText(int style, int width, uint32_t color)
{
    return "pen(" + std::to_string(style) + "," + std::to_string(width) + ",0," + Hex(color) + ")";
}

inline std::string BrushText(uint32_t color)
{
    return "brush(1,0," + Hex(color) + ",FFFFFFFF)";
}

inline std::string Coords(int a, int b, int c, int d)
{
    return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d);
}

inline std::string LineCall(int x1, int y1, int x2, int y2, uint32_t color, int style = 1)
{
    return "DrawLine " + Coords(x1, y1, x2, y2) + "," + PenText(style, 1, color);
}

inline std::string FillCall(int l, int t, int r, int b, uint32_t color)
{
    return "FillRect " + Coords(l, t, r, b) + "," + BrushText(color);
}
