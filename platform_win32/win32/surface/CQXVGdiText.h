#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class CGPFont;
class CGPRect;
class CQXVSurfaceGDI;
struct CGPTextFormat;

// The text operations of the GDI back end: output with shadows and carve effects, single
// characters, text laid out in a rectangle, measuring and font metrics. Every operation
// takes its GDI font as SelectGdiFontScaled does and lets it go before returning, and
// leaves the device context's colours, background mode, letter spacing and fill mode as
// it found them. Made for one call; the back end must have a device context to draw.
class CQXVGdiText
{
public:
    explicit CQXVGdiText(CQXVSurfaceGDI& surface);

    // One line whose character cells end at y; see note [carved text] in the .cpp.
    // Nothing for null text or a null font.
    void OutputText(int x, int y, const char* text, const CGPFont* font);
    // The same with the pen moved by the caller's advances, one per UTF-8 character (see
    // note [placed runs] in the .cpp); characters past count keep the measured ones.
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count, const CGPFont* font);
    // One character of the system code page placed as OutputText places text, without
    // shadow or carve.
    void OutputHiChar(int x, int y, char character, const CGPFont* font);
    // The text in the rectangle by the format; see note [text in a rectangle]. Nothing
    // without a format, its font or text.
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format);

    // (width, height) of the text (null: empty) or character in the font (null: the default
    // font), turned by the font's angle, measured on dc or, when it is null, on the screen;
    // see note [placed runs] in the .cpp.
    static void MeasureText(HDC dc, const char* text, const CGPFont* font, int* size);
    static void MeasureChar(HDC dc, char character, const CGPFont* font, int* size);
    // MeasureText's size, and the advance of each of the text's first count characters as
    // GDI places them in one run (0 past its characters); see IGPSurface::MeasureTextRun.
    static void MeasureTextRun(HDC dc, const char* text, const CGPFont* font, int* size, int* advances,
                               int count);
    // The font's average character width, cell height and descent: measured on the screen
    // and stored in the font when its metrics are stale, else the cached ones. Null outputs
    // are skipped; a null font does nothing.
    static void GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent);
    // The texts MeasureText and MeasureChar have measured through GDI so far, rather than
    // answered from the sizes kept with their fonts. Safe from any thread.
    static int64_t GetRunsMeasured();

private:
    struct Colors
    {
        uint32_t text; // colour values: red in bits 0-7, alpha kept
        uint32_t back;
        bool transparent;
    };

    // OutputText's drawing of UTF-16 text, with m_given's advances when they are set.
    void Output(int x, int y, const wchar_t* text, int length, const CGPFont* font);
    // The font's colours, inverted while an inversion bracket is in force.
    Colors ColorsOf(const CGPFont& font) const;
    // Sets the background (or the transparent mode) and the text colour.
    void Select(const Colors& colors, bool shadow);
    // The colour of carved outlines and gradients: the font's carve colour when set, else
    // the text colour greyed by factor.
    static uint32_t Shade(const CGPFont& font, uint32_t text, float factor);
    void Carve(int x, int y, const wchar_t* text, int length, const CGPFont& font, const Colors& colors);
    void StrokeCarved(int x, int y, const wchar_t* text, int length, uint32_t penColor, int width,
                      const uint32_t* fillColor);
    void FillCarved(int x, int y, const wchar_t* text, int length, uint32_t from, uint32_t to, bool vertical);
    void DrawRotated(CGPRect rect, const wchar_t* text, int length, const CGPTextFormat& format, int angle);
    void DrawFlat(CGPRect rect, const wchar_t* text, int length, const CGPTextFormat& format);
    void DrawLine(const RECT& rect, const wchar_t* text, int length, const CGPTextFormat& format);

    CQXVSurfaceGDI& m_surface;
    HDC m_dc;
    int m_angle = 0; // the turn of the font OutputText draws
    // The advances per UTF-16 unit OutputTextRun draws by, borrowed for its call; null
    // for the measured ones.
    const std::vector<INT>* m_given = nullptr;
};
