#include "platform_win32/win32/gdi/GdiObjects.h"

#include <cstdlib>

#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/gdi/GdiFontCache.h"

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kSmallestHeight = 8;

DWORD EndCapToGdi(uint8_t endCap)
{
    switch (endCap) {
    case 1:
        return PS_ENDCAP_SQUARE;
    case 2:
        return PS_ENDCAP_FLAT;
    default:
        return PS_ENDCAP_ROUND;
    }
}

// The screen's vertical dots per inch as the platform keeps them.
int ScreenDpiY()
{
    CQXVPlatformWin32* platform = GetPlatformObject();
    int dpi = platform != nullptr ? platform->GetDpi(false) : 0;
    return dpi > 0 ? dpi : kDefaultDpi;
}

// note [GDI font]
// The height is the size in points at the screen's vertical resolution, negative so that
// GDI matches the character height: -MulDiv(size, dpi, 72). A vertical scale other than
// 100 multiplies it in single precision, truncated, and a scaled height is kept at least
// 8 pixels high. An empty face is "Tahoma"; the angle, in degrees, becomes the escapement
// in tenths of a degree.
int FontHeight(const CGPFont& font)
{
    int height = -::MulDiv(font.GetSize(), ScreenDpiY(), 72);
    uint8_t scale = font.GetScaleY();
    if (scale == 100)
        return height;
    height = static_cast<int>(static_cast<float>(scale) / 100.0f * static_cast<float>(height));
    if (std::abs(height) < kSmallestHeight)
        height = height < 0 ? -kSmallestHeight : kSmallestHeight;
    return height;
}

// The process's font for the descriptor; see note [font cache].
SharedGdiFont CreateFontFor(const CGPFont& font, int width)
{
    const char* face = font.GetFace();
    GdiFontKey key;
    key.face = face != nullptr && face[0] != '\0' ? face : "Tahoma";
    key.height = FontHeight(font);
    key.width = width;
    key.escapement = static_cast<int16_t>(font.GetAngle()) * 10;
    key.bold = font.IsBold();
    key.italic = font.IsItalic();
    key.underline = font.GetUnderline() != 0;
    key.strikeOut = font.GetStrikeOut() != 0;
    return GdiFontCache::Process().Get(key);
}

} // namespace

DWORD PenStyleToGdi(uint8_t style)
{
    switch (style) {
    case 2:
        return PS_DASH;
    case 3:
        return PS_DOT;
    case 4:
        return PS_DASHDOT;
    case 5:
        return PS_DASHDOTDOT;
    default:
        return PS_SOLID;
    }
}

int HatchStyleToGdi(uint32_t param)
{
    switch (param & 0xFF) {
    case 2:
        return HS_VERTICAL;
    case 3:
        return HS_FDIAGONAL;
    case 4:
        return HS_BDIAGONAL;
    case 5:
        return HS_CROSS;
    case 6:
        return HS_DIAGCROSS;
    default:
        return HS_HORIZONTAL;
    }
}

GdiPen CreateGdiPen(const CGPPen* pen, uint32_t geometric)
{
    if (pen == nullptr)
        return GdiPen();
    DWORD kind = (geometric & 0xFF) == 1 ? PS_GEOMETRIC : PS_COSMETIC;
    return CreateGdiPen(PenStyleToGdi(pen->style) | EndCapToGdi(pen->endCap),
                        static_cast<int16_t>(pen->width), pen->color, kind);
}

// A negative width (a 16-bit width above 32767) makes no pen.
GdiPen CreateGdiPen(DWORD style, int width, uint32_t color, DWORD extraStyle)
{
    if (width < 0)
        return GdiPen();
    LOGBRUSH brush{BS_SOLID, ToColorRef(color), 0};
    return GdiPen(
        CountMade(::ExtCreatePen(style | extraStyle, static_cast<DWORD>(width), &brush, 0, nullptr)));
}

GdiBitmap CreateTopDownDib(HDC dc, int width, int height, uint32_t** pixels)
{
    *pixels = nullptr;
    if (width <= 0 || height <= 0)
        return GdiBitmap();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiBitmap bitmap(CountMade(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    if (bitmap)
        *pixels = static_cast<uint32_t*>(bits);
    return bitmap;
}

const CGPFont& GetDefaultFont()
{
    static const CGPFont s_font;
    return s_font;
}

SharedGdiFont GetGdiFont(const CGPFont* font, int width)
{
    return CreateFontFor(font != nullptr ? *font : GetDefaultFont(), width);
}

int ScaledFontWidth(const CGPFont* font)
{
    if (font == nullptr || font->GetScaleX() == 100)
        return 0;
    return static_cast<int>(static_cast<float>(font->GetCachedAverageWidth()) *
                            static_cast<float>(font->GetScaleX()) / 100.0f);
}

HGDIOBJ SelectGdiFont(HDC dc, const CGPFont* font, int width, SharedGdiFont& out)
{
    out = GetGdiFont(font, width);
    if (!out)
        return nullptr;
    return ::SelectObject(dc, out->Get());
}

HGDIOBJ SelectGdiFontScaled(HDC dc, const CGPFont* font, SharedGdiFont& out)
{
    return SelectGdiFont(dc, font, ScaledFontWidth(font), out);
}
