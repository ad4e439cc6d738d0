#pragma once

#include <windows.h>

#include <cstdint>

#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/gdi/GdiFontCache.h"

class CGPFont;
class CGPPen;

// The bits of a system colour that GDI takes: red, green and blue, the alpha byte dropped.
constexpr uint32_t kColorRefMask = 0x00FFFFFF;

inline COLORREF ToColorRef(uint32_t color)
{
    return color & kColorRefMask;
}

// The GDI pen styles and hatch styles of the system's pen and brush descriptors.
// Pen style: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, anything else solid.
DWORD PenStyleToGdi(uint8_t style);
// Hatch parameter of a kind-1 brush (low byte): 2 vertical, 3 forward diagonal,
// 4 backward diagonal, 5 cross, 6 diagonal cross, anything else horizontal.
int HatchStyleToGdi(uint32_t param);

// A pen of the descriptor's style, end cap (1 square, 2 flat, else round), signed 16-bit
// width and colour (its low 24 bits); geometric when the flag's low byte is 1, cosmetic
// otherwise. None for a null pen or when GDI cannot make it.
[[nodiscard]] GdiPen CreateGdiPen(const CGPPen* pen, uint32_t geometric);
// A pen of the style bits or'ed with the extra style bits, the width and a solid colour.
[[nodiscard]] GdiPen CreateGdiPen(DWORD style, int width, uint32_t color, DWORD extraStyle);

// A 32-bit top-down DIB section (blue in bits 0-7 of each pixel, rows top to bottom)
// compatible with the device context; its pixels go to pixels. None, pixels null, for a
// size below 1 or when GDI cannot make it.
[[nodiscard]] GdiBitmap CreateTopDownDib(HDC dc, int width, int height, uint32_t** pixels);

// The font that stands in for a null font argument: the defaults of a new CGPFont.
const CGPFont& GetDefaultFont();
// The GDI font of the descriptor (null: the default font) with the given character width
// (0: the font's own) from the process's font cache; null when it cannot be made. See
// note [GDI font] and note [font cache].
[[nodiscard]] SharedGdiFont GetGdiFont(const CGPFont* font, int width);
// The width that the horizontal scale asks for: the font's cached average character width
// x scale / 100; 0 for a null font, an unscaled one, or one that keeps no average width.
int ScaledFontWidth(const CGPFont* font);
// Takes the GDI font of the descriptor (null: the default font) with the given character
// width (0: the font's own) from the process's font cache, holds it in out and selects
// it; answers the font that was selected before, which the caller selects back before out
// goes. When the font cannot be made, out is empty, nothing is selected and the answer is
// null. See note [GDI font] and note [font cache].
HGDIOBJ SelectGdiFont(HDC dc, const CGPFont* font, int width, SharedGdiFont& out);
// SelectGdiFont with the width of ScaledFontWidth.
HGDIOBJ SelectGdiFontScaled(HDC dc, const CGPFont* font, SharedGdiFont& out);
