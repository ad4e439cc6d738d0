#include "platform_win32/win32/surface/CQXVGdiText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string_view>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/LQColor.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "gui/painting/surface/CGPSurfaceHandier.h"
#include "platform_win32/surface/GPRotatedMeasure.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/surface/CQXVGdiFill.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

// note [carved text]
// OutputText selects the font's colours (CQXVGdiText::Select), the winding fill mode and
// the font's letter spacing, and moves y up by the font's cached cell height. A shadow
// offset other than (0, 0) first draws the text there in the text colour lightened by
// effect 10 at 0.36. Then the carve kind (bits 9-11 of the font's word) draws it:
//
// | kind | drawing                                                                      |
// |------|------------------------------------------------------------------------------|
// | 0    | TextOutW                                                                     |
// | 1    | the text's path stroked with a pen of the text colour, width c (1 when 0)    |
// | 2    | stroked with the shade (factor 0.72), width c (2 when 0), filled with the    |
// |      | text colour                                                                  |
// | 3    | stroked with the text colour, width c (2 when 0), filled with the shade      |
// | 4, 5 | TextOutW, then the path's region filled by the fill procedure with a         |
// |      | gradient from the text colour to the shade, top to bottom (4) or left to      |
// |      | right (5)                                                                    |
// | 6, 7 | the path is dropped: only the shadow shows                                   |
//
// c is the carve width (bits 12-14); the shade is the carve colour when set, else the
// text colour greyed by effect 3 at 0.30.
//
// note [text in a rectangle]
// DrawText runs the figure protocol with the text colour's alpha over the rectangle and
// selects the font's colours; letter spacing is the font's, or 0 with the format's
// spacing-reset flag. A font turned by a = angle mod 360 is placed by hand: DT_CALCRECT of
// one line gives w and h, the turned box is taken as h wide and w tall and aligned in the
// rectangle (2 centre or middle, 3 right or bottom), and TextOutW draws at
//   a in 1..90:    (left, top + w sin a)
//   a in 91..180:  (left - w cos a, top + trunc(|cos a| h + |sin a| w))
//   a in 181..270: (left + trunc(|sin a| h + |cos a| w), top - h cos a)
//   a in 271..359: (left - h sin a, top)
// truncated toward zero. An unturned single line is a placed run (note [placed runs]),
// aligned as DrawTextW aligns one (left or top; centred at (left + right - w) / 2 or
// (top + bottom - h) / 2; right - w or bottom - h, with w and h its measure) and clipped
// to the rectangle. Wrapped
// text aligned to the middle or bottom estimates its line count n = ceil(w / R) from the
// one-line width and the rectangle's width R (1 for an empty rectangle) and moves the top
// down by (height - n h) / 2, or to bottom - n h, before DrawTextW wraps at words (with
// the edit-control rules unless the format asks for plain wrapping). DrawTextW always
// draws and measures the text as written (see kAsWritten), so its extents are the ones
// MeasureText answers.
//
// note [placed runs]
// GDI need not draw a run by the advances GetTextExtentExPointW answers: Wine draws an
// unspaced run by its glyph bitmaps' advances, up to a pixel wider per glyph, so a text
// drawn into a rectangle as wide as its measure lost its last letters. Every unturned
// run is therefore drawn by ExtTextOutW with the measured advances, the letter spacing
// folded into them. Its measure adds the ink its last glyph puts past its advance (an
// italic's overhang) and the ink its first glyph puts before its pen position, where the
// run is drawn that much further right: the ink of either is the union of the outline's
// box (the ABC widths) and the one-bit bitmap's, since Wine renders the latter. So a run
// drawn in its measured rectangle keeps all its ink. Turned runs keep GDI's placement.
// OutputTextRun hands its own advances to the same run in place of the measured ones,
// per UTF-16 unit: a character's advance goes to its first unit, 0 to a surrogate's
// second. MeasureTextRun answers the measured advances per character, from the same
// extents, so that a text laid out by them and drawn by OutputTextRun stands as OutputText
// draws it.

namespace {

std::atomic<int64_t> s_runsMeasured{0};

// The colour greyed or tinted by the effect, its alpha kept.
uint32_t WithEffect(uint32_t color, int effect, float factor)
{
    uint8_t rgb[3] = {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                      static_cast<uint8_t>(color >> 16)};
    ApplyColorEffect(rgb, effect, factor);
    return (color & 0xFF000000) | static_cast<uint32_t>(rgb[2]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
           rgb[0];
}

// UTF-16 text converted for one call.
struct WideText
{
    explicit WideText(const char* text) : units(Utf8ToUtf16(text))
    {
        while (units != nullptr && units[length] != 0)
            ++length;
    }
    ~WideText() { FreeAndNull(units); }
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;

    const wchar_t* Get() const { return reinterpret_cast<const wchar_t*>(units != nullptr ? units : u""); }

    char16_t* units; // owned; null for empty text
    int length = 0;
};

// One character of the system code page as UTF-16.
wchar_t WideChar(char character)
{
    wchar_t wide = 0;
    ::MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1);
    return wide;
}

// A GDI font selected for one call (SelectGdiFontScaled); the font it replaced goes back
// before the font is let go.
class SelectedFont
{
public:
    SelectedFont(HDC dc, const CGPFont* font) : m_dc(dc), m_previous(SelectGdiFontScaled(dc, font, m_made)) {}
    SelectedFont(HDC dc, const CGPFont* font, int width)
        : m_dc(dc), m_previous(SelectGdiFont(dc, font, width, m_made))
    {
    }
    ~SelectedFont()
    {
        if (m_previous != nullptr)
            ::SelectObject(m_dc, m_previous);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    explicit operator bool() const { return static_cast<bool>(m_made); }

private:
    HDC m_dc;
    SharedGdiFont m_made;
    HGDIOBJ m_previous;
};

// What text drawing changes in a device context, put back when the guard goes.
class TextStateGuard
{
public:
    explicit TextStateGuard(HDC dc)
        : m_dc(dc), m_text(::GetTextColor(dc)), m_back(::GetBkColor(dc)), m_mode(::GetBkMode(dc)),
          m_extra(::GetTextCharacterExtra(dc)), m_fill(::GetPolyFillMode(dc))
    {
    }
    ~TextStateGuard()
    {
        ::SetTextColor(m_dc, m_text);
        ::SetBkColor(m_dc, m_back);
        ::SetBkMode(m_dc, m_mode);
        ::SetTextCharacterExtra(m_dc, m_extra);
        ::SetPolyFillMode(m_dc, m_fill);
    }
    TextStateGuard(const TextStateGuard&) = delete;
    TextStateGuard& operator=(const TextStateGuard&) = delete;

private:
    HDC m_dc;
    COLORREF m_text;
    COLORREF m_back;
    int m_mode;
    int m_extra;
    int m_fill;
};

// Where a character's ink lies from its pen position, [left, right): the union of its
// outline's box (the ABC widths) and of the one-bit bitmap GDI renders for it. False for
// half a surrogate pair or a character GDI cannot describe.
bool InkOf(HDC dc, wchar_t character, int& left, int& right)
{
    if (character >= 0xD800 && character <= 0xDFFF)
        return false;
    bool known = false;
    ABC widths{};
    if (::GetCharABCWidthsW(dc, character, character, &widths)) {
        left = widths.abcA;
        right = widths.abcA + static_cast<int>(widths.abcB);
        known = true;
    }
    static const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    if (::GetGlyphOutlineW(dc, character, GGO_BITMAP, &metrics, 0, nullptr, &kIdentity) != GDI_ERROR) {
        int bitmapLeft = static_cast<int>(metrics.gmptGlyphOrigin.x);
        int bitmapRight = bitmapLeft + static_cast<int>(metrics.gmBlackBoxX);
        left = known ? std::min(left, bitmapLeft) : bitmapLeft;
        right = known ? std::max(right, bitmapRight) : bitmapRight;
        known = true;
    }
    return known;
}

constexpr INT kNotGiven = INT32_MIN;

// A run of UTF-16 text with the advances measured on a device context in its selected
// font and letter spacing; see note [placed runs]. A turned run keeps GDI's placement.
class PlacedRun
{
public:
    // given: the caller's advance per unit, kNotGiven where the measured one stays; null
    // for the measured advances alone.
    PlacedRun(HDC dc, const wchar_t* text, int length, int angle, const std::vector<INT>* given = nullptr)
        : m_text(text), m_length(std::max(length, 0)), m_turned(angle % 360 != 0)
    {
        SIZE size{0, 0};
        m_advances.resize(static_cast<size_t>(m_length));
        if (m_length == 0 ||
            !::GetTextExtentExPointW(dc, text, m_length, 0, nullptr, m_advances.data(), &size)) {
            m_advances.clear();
            m_length = 0;
            ::GetTextExtentPoint32W(dc, text, 0, &size);
        }
        m_height = static_cast<int>(size.cy);
        // The extents are cumulative; ExtTextOutW takes each glyph's own advance.
        for (size_t i = m_advances.size(); i-- > 1;)
            m_advances[i] -= m_advances[i - 1];
        if (given != nullptr && given->size() == m_advances.size() && !m_turned) {
            for (size_t i = 0; i < m_advances.size(); ++i)
                m_advances[i] = (*given)[i] != kNotGiven ? (*given)[i] : m_advances[i];
        }
        m_width = static_cast<int>(size.cx);
        if (m_length == 0 || m_turned)
            return;
        int left = 0;
        int right = 0;
        if (InkOf(dc, text[0], left, right))
            m_lead = std::max(0, -left);
        if (InkOf(dc, text[m_length - 1], left, right)) {
            int advances = m_width;
            int pen = advances - m_advances.back();
            m_width += std::max(0, pen + right - advances);
        }
        m_width += m_lead;
    }

    // From the first glyph's ink to the last one's, or the advances' sum where that is more.
    int Width() const { return m_width; }
    // The cell height.
    int Height() const { return m_height; }

    // Draws the run with the top left of its measured box at (x, y), clipped to clip when
    // it is given: its first pen position is the first glyph's ink before it further right.
    // The device context's letter spacing is in the advances already.
    void Draw(HDC dc, int x, int y, const RECT* clip) const
    {
        if (m_length == 0)
            return;
        if (m_turned) {
            ::TextOutW(dc, x, y, m_text, m_length);
            return;
        }
        int extra = ::SetTextCharacterExtra(dc, 0);
        ::ExtTextOutW(dc, x + m_lead, y, clip != nullptr ? ETO_CLIPPED : 0, clip, m_text,
                      static_cast<UINT>(m_length), m_advances.data());
        ::SetTextCharacterExtra(dc, extra);
    }

private:
    const wchar_t* m_text; // borrowed for the run's life
    int m_length;
    bool m_turned;
    std::vector<INT> m_advances;
    int m_width = 0;
    int m_height = 0;
    int m_lead = 0; // the first glyph's ink left of its pen position
};

// One run at (x, y) in the selected font: placed by its measure, or by GDI for a turned
// font, whose measured advances would run along the baseline GDI turns for itself.
void DrawRun(HDC dc, int x, int y, const wchar_t* text, int length, int angle,
             const std::vector<INT>* given = nullptr)
{
    PlacedRun(dc, text, length, angle, given).Draw(dc, x, y, nullptr);
}

// The caller's advances of a UTF-8 text's first count characters, spread over the text's
// UTF-16 units; empty when the units do not match the characters (a malformed text, whose
// conversion replaced bytes), so that the measured advances stay.
std::vector<INT> UnitAdvances(const char* text, const int* advances, int count, int units)
{
    std::vector<INT> spread;
    spread.reserve(static_cast<size_t>(std::max(units, 0)));
    int character = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if ((*p & 0xC0) == 0x80)
            continue;
        spread.push_back(character < count ? advances[character] : kNotGiven);
        if (*p >= 0xF0)
            spread.push_back(character < count ? 0 : kNotGiven);
        ++character;
    }
    if (static_cast<int>(spread.size()) != units)
        spread.clear();
    return spread;
}

// The state a measure on dc is kept by; false when dc maps or turns its units, whose
// measures are not kept.
bool MeasureStateOf(HDC dc, int angle, GdiMeasureState& state)
{
    if (::GetMapMode(dc) != MM_TEXT || ::GetGraphicsMode(dc) != GM_COMPATIBLE)
        return false;
    state.extra = ::GetTextCharacterExtra(dc);
    state.dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
    state.dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    state.angle = angle;
    return true;
}

// A text measured again in a font on a device context of the same state answers the
// size kept with the font; see GdiCachedFont.
void MeasureOn(HDC dc, const wchar_t* text, int length, const CGPFont* font, int* size)
{
    const int angle = font != nullptr ? font->GetAngle() : 0;
    size[0] = 0;
    size[1] = 0;
    SharedGdiFont cached = GetGdiFont(font, ScaledFontWidth(font));
    if (cached) {
        GdiMeasureState state;
        const bool keep = MeasureStateOf(dc, angle, state);
        const std::u16string_view characters(reinterpret_cast<const char16_t*>(text),
                                             static_cast<size_t>(std::max(length, 0)));
        if (!keep || !cached->FindMeasure(state, characters, size)) {
            HGDIOBJ previous = ::SelectObject(dc, cached->Get());
            PlacedRun run(dc, text, length, angle);
            size[0] = run.Width();
            size[1] = run.Height();
            s_runsMeasured.fetch_add(1, std::memory_order_relaxed);
            if (previous != nullptr)
                ::SelectObject(dc, previous);
            if (keep)
                cached->KeepMeasure(state, characters, size);
        }
    }
    RotateMeasuredSize(angle, size);
}

// The measured size of a UTF-16 text in the font, on dc or, without one, on the screen.
void Measure(HDC dc, const wchar_t* text, int length, const CGPFont* font, int* size)
{
    if (size == nullptr)
        return;
    if (dc != nullptr) {
        MeasureOn(dc, text, length, font, size);
        return;
    }
    ScreenDC screen;
    MeasureOn(screen.Get(), text, length, font, size);
}

// The advance of each of the UTF-8 text's first count characters, from the extents of its
// UTF-16 units in the font on dc: a character's units, one or a surrogate pair, as
// UnitAdvances spreads them. Nothing when the units do not match the characters (a
// malformed text, whose conversion replaced bytes).
void MeasureAdvancesOn(HDC dc, const char* text, const WideText& wide, const CGPFont* font, int* advances,
                       int count)
{
    SharedGdiFont cached = GetGdiFont(font, ScaledFontWidth(font));
    if (!cached || wide.length == 0)
        return;
    std::vector<INT> extents(static_cast<size_t>(wide.length));
    SIZE size{0, 0};
    HGDIOBJ previous = ::SelectObject(dc, cached->Get());
    const bool measured =
        ::GetTextExtentExPointW(dc, wide.Get(), wide.length, 0, nullptr, extents.data(), &size) != 0;
    if (previous != nullptr)
        ::SelectObject(dc, previous);
    if (!measured)
        return;
    std::vector<int> characters;
    int unit = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if ((*p & 0xC0) == 0x80)
            continue;
        const int units = *p >= 0xF0 ? 2 : 1;
        if (unit + units > wide.length)
            return;
        const int before = unit == 0 ? 0 : extents[static_cast<size_t>(unit - 1)];
        unit += units;
        characters.push_back(extents[static_cast<size_t>(unit - 1)] - before);
    }
    if (unit != wide.length)
        return;
    std::copy_n(characters.begin(), std::min(count, static_cast<int>(characters.size())), advances);
}

// The framework draws shortcut marks itself and hands the surface text whose prefix
// characters are already taken out: DrawTextW must not apply the mnemonic rule again, or
// "&&" becomes "&", a single ampersand vanishes and underlines the next character, and
// the drawn text no longer has the width GetTextExtentPoint32W measured.
constexpr UINT kAsWritten = DT_NOPREFIX;

UINT HorizontalFlags(int8_t align)
{
    return align == 2 ? DT_CENTER : align == 3 ? DT_RIGHT : DT_LEFT;
}

} // namespace

CQXVGdiText::CQXVGdiText(CQXVSurfaceGDI& surface) : m_surface(surface), m_dc(surface.GetDC()) {}

CQXVGdiText::Colors CQXVGdiText::ColorsOf(const CGPFont& font) const
{
    Colors colors{font.GetTextColor(), font.GetBackColor(), font.IsTransparentBack()};
    uint32_t mask = 0;
    if (m_surface.GetInvertMask(&mask)) {
        colors.text ^= ~mask & kColorRefMask;
        colors.back ^= ~mask & kColorRefMask;
    }
    return colors;
}

void CQXVGdiText::Select(const Colors& colors, bool shadow)
{
    if (colors.transparent)
        ::SetBkMode(m_dc, TRANSPARENT);
    else
        ::SetBkColor(m_dc, ToColorRef(colors.back));
    ::SetTextColor(m_dc, ToColorRef(shadow ? WithEffect(colors.text, 10, 0.36f) : colors.text));
}

uint32_t CQXVGdiText::Shade(const CGPFont& font, uint32_t text, float factor)
{
    uint32_t carve = font.GetCarveColor();
    return carve != 0 ? carve : WithEffect(text, 3, factor);
}

// See note [carved text].
void CQXVGdiText::OutputText(int x, int y, const char* text, const CGPFont* font)
{
    WideText wide(text);
    Output(x, y, wide.Get(), wide.length, font);
}

void CQXVGdiText::OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                                const CGPFont* font)
{
    WideText wide(text);
    if (advances == nullptr || count <= 0) {
        Output(x, y, wide.Get(), wide.length, font);
        return;
    }
    const std::vector<INT> given = UnitAdvances(text, advances, count, wide.length);
    m_given = given.empty() ? nullptr : &given;
    Output(x, y, wide.Get(), wide.length, font);
    m_given = nullptr;
}

void CQXVGdiText::Output(int x, int y, const wchar_t* text, int length, const CGPFont* font)
{
    if (m_dc == nullptr || font == nullptr || length == 0)
        return;
    SelectedFont selected(m_dc, font);
    if (!selected)
        return;
    TextStateGuard state(m_dc);
    m_angle = font->GetAngle();
    ::SetPolyFillMode(m_dc, WINDING);
    ::SetTextCharacterExtra(m_dc, font->GetEffectiveInterval());
    y -= font->GetCachedHeight();
    Colors colors = ColorsOf(*font);
    int dx = 0;
    int dy = 0;
    font->GetShadow(dx, dy);
    if (dx != 0 || dy != 0) {
        Select(colors, true);
        DrawRun(m_dc, x + dx, y + dy, text, length, font->GetAngle(), m_given);
    }
    Select(colors, false);
    Carve(x, y, text, length, *font, colors);
}

void CQXVGdiText::Carve(int x, int y, const wchar_t* text, int length, const CGPFont& font,
                        const Colors& colors)
{
    int width = 0;
    uint32_t carveColor = 0;
    int kind = font.GetCarveParts(width, carveColor);
    switch (kind) {
    case 1:
        StrokeCarved(x, y, text, length, colors.text, width != 0 ? width : 1, nullptr);
        break;
    case 2:
        StrokeCarved(x, y, text, length, Shade(font, colors.text, 0.72f), width != 0 ? width : 2,
                     &colors.text);
        break;
    case 3: {
        uint32_t shade = Shade(font, colors.text, 0.30f);
        StrokeCarved(x, y, text, length, colors.text, width != 0 ? width : 2, &shade);
        break;
    }
    case 4:
    case 5:
        DrawRun(m_dc, x, y, text, length, m_angle, m_given);
        FillCarved(x, y, text, length, colors.text, Shade(font, colors.text, 0.30f), kind == 4);
        break;
    case 6:
    case 7:
        ::BeginPath(m_dc);
        DrawRun(m_dc, x, y, text, length, m_angle, m_given);
        ::EndPath(m_dc);
        ::AbortPath(m_dc);
        break;
    default:
        DrawRun(m_dc, x, y, text, length, m_angle, m_given);
        break;
    }
}

void CQXVGdiText::StrokeCarved(int x, int y, const wchar_t* text, int length, uint32_t penColor, int width,
                               const uint32_t* fillColor)
{
    ::BeginPath(m_dc);
    DrawRun(m_dc, x, y, text, length, m_angle, m_given);
    ::EndPath(m_dc);
    GdiPen pen = CreateGdiPen(PS_SOLID, width, penColor, PS_GEOMETRIC);
    GdiBrush brush(fillColor != nullptr ? CountMade(::CreateSolidBrush(ToColorRef(*fillColor))) : nullptr);
    if (!pen || (fillColor != nullptr && !brush)) {
        ::AbortPath(m_dc);
        return;
    }
    SelectGuard selectedPen(m_dc, pen.Get());
    SelectGuard selectedBrush(m_dc, brush.Get());
    if (fillColor != nullptr)
        ::StrokeAndFillPath(m_dc);
    else
        ::StrokePath(m_dc);
}

void CQXVGdiText::FillCarved(int x, int y, const wchar_t* text, int length, uint32_t from, uint32_t to,
                             bool vertical)
{
    ::BeginPath(m_dc);
    DrawRun(m_dc, x, y, text, length, m_angle, m_given);
    ::EndPath(m_dc);
    GdiRegion region(CountMade(::PathToRegion(m_dc)));
    RECT box{};
    if (!region || ::GetRgnBox(region.Get(), &box) == NULLREGION)
        return;
    CGPBrush gradient = GradientBrush(from, to, !vertical);
    CQXVGdiFill(m_surface).Fill(CGPRect(box.left, box.top, box.right, box.bottom), region.Get(), &gradient);
}

void CQXVGdiText::OutputHiChar(int x, int y, char character, const CGPFont* font)
{
    if (m_dc == nullptr || font == nullptr)
        return;
    SelectedFont selected(m_dc, font);
    if (!selected)
        return;
    TextStateGuard state(m_dc);
    Select(ColorsOf(*font), false);
    wchar_t wide = WideChar(character);
    DrawRun(m_dc, x, y - font->GetCachedHeight(), &wide, 1, font->GetAngle());
}

// See note [text in a rectangle].
void CQXVGdiText::DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format)
{
    WideText wide(text);
    if (m_dc == nullptr || rect == nullptr || format == nullptr || format->font == nullptr ||
        wide.length == 0)
        return;
    const CGPFont& font = *format->font;
    Colors colors = ColorsOf(font);
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    bool direct =
        drawer == nullptr || drawer->BeginFigure(*rect, static_cast<uint8_t>(colors.text >> 24), false);
    if (drawer != nullptr && direct && !drawer->ColoursOpaque())
        return;
    {
        SelectedFont selected(m_dc, &font);
        TextStateGuard state(m_dc);
        if (selected) {
            Select(colors, false);
            ::SetTextCharacterExtra(m_dc, format->resetSpacing != 0 ? 0 : font.GetEffectiveInterval());
            int angle = font.GetAngle() % 360;
            if (angle != 0)
                DrawRotated(*rect, wide.Get(), wide.length, *format, angle);
            else
                DrawFlat(*rect, wide.Get(), wide.length, *format);
        }
    }
    if (drawer != nullptr)
        drawer->EndFigure(direct);
}

void CQXVGdiText::DrawRotated(CGPRect rect, const wchar_t* text, int length, const CGPTextFormat& format,
                              int angle)
{
    RECT measured{0, 0, 0, 0};
    ::DrawTextW(m_dc, text, length, &measured, DT_CALCRECT | DT_SINGLELINE | kAsWritten);
    int w = measured.right - measured.left;
    int h = measured.bottom - measured.top;
    if (format.horizontalAlign == 2)
        rect.left = (rect.right + rect.left - h) / 2;
    else if (format.horizontalAlign == 3)
        rect.left = rect.right - h;
    if (format.verticalAlign == 2)
        rect.top = (rect.bottom + rect.top - w) / 2;
    else if (format.verticalAlign == 3)
        rect.top = rect.bottom - w;
    double radians = angle * std::numbers::pi / 180.0;
    double sine = std::sin(radians);
    double cosine = std::cos(radians);
    auto trunc = [](double value) { return static_cast<int>(value); };
    int x = rect.left;
    int y = rect.top;
    if (angle <= 90) {
        y = trunc(rect.top + w * sine);
    } else if (angle <= 180) {
        x = trunc(rect.left - w * cosine);
        y = rect.top + trunc(std::fabs(cosine) * h + std::fabs(sine) * w);
    } else if (angle <= 270) {
        x = rect.left + trunc(std::fabs(sine) * h + std::fabs(cosine) * w);
        y = trunc(rect.top - h * cosine);
    } else {
        x = trunc(rect.left - h * sine);
    }
    ::TextOutW(m_dc, x, y, text, length);
}

void CQXVGdiText::DrawFlat(CGPRect rect, const wchar_t* text, int length, const CGPTextFormat& format)
{
    UINT align = HorizontalFlags(format.horizontalAlign);
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    if (format.singleLine != 0) {
        DrawLine(r, text, length, format);
        return;
    }
    if (format.verticalAlign == 2 || format.verticalAlign == 3) {
        RECT measured{0, 0, 0, 0};
        ::DrawTextW(m_dc, text, length, &measured, DT_CALCRECT | DT_SINGLELINE | kAsWritten);
        int64_t w = measured.right - measured.left;
        int64_t h = measured.bottom - measured.top;
        int64_t width = rect.right - rect.left;
        int64_t lines = width > 0 ? (w + width - 1) / width : 1;
        int64_t top = format.verticalAlign == 2 ? rect.top + (rect.bottom - rect.top - lines * h) / 2
                                                : rect.bottom - lines * h;
        r.top = static_cast<LONG>(std::clamp<int64_t>(top, INT32_MIN, INT32_MAX));
    }
    ::DrawTextW(m_dc, text, length, &r,
                align | DT_WORDBREAK | kAsWritten | (format.plainWrap != 0 ? 0 : DT_EDITCONTROL));
}

// Aligned as DrawTextW aligns a single line (centred at the halved sum of the edges less
// the size, or flush right or bottom) and clipped to the rectangle.
void CQXVGdiText::DrawLine(const RECT& rect, const wchar_t* text, int length, const CGPTextFormat& format)
{
    PlacedRun run(m_dc, text, length, 0);
    int64_t x = rect.left;
    int64_t y = rect.top;
    if (format.horizontalAlign == 2)
        x = (int64_t{rect.left} + rect.right - run.Width()) / 2;
    else if (format.horizontalAlign == 3)
        x = int64_t{rect.right} - run.Width();
    if (format.verticalAlign == 2)
        y = (int64_t{rect.top} + rect.bottom - run.Height()) / 2;
    else if (format.verticalAlign == 3)
        y = int64_t{rect.bottom} - run.Height();
    run.Draw(m_dc, static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
             static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)), &rect);
}

void CQXVGdiText::MeasureText(HDC dc, const char* text, const CGPFont* font, int* size)
{
    WideText wide(text);
    Measure(dc, wide.Get(), wide.length, font, size);
}

void CQXVGdiText::MeasureTextRun(HDC dc, const char* text, const CGPFont* font, int* size, int* advances,
                                 int count)
{
    WideText wide(text);
    if (size != nullptr)
        Measure(dc, wide.Get(), wide.length, font, size);
    if (advances == nullptr || count <= 0)
        return;
    std::fill_n(advances, count, 0);
    if (text == nullptr)
        return;
    if (dc != nullptr) {
        MeasureAdvancesOn(dc, text, wide, font, advances, count);
        return;
    }
    ScreenDC screen;
    MeasureAdvancesOn(screen.Get(), text, wide, font, advances, count);
}

void CQXVGdiText::MeasureChar(HDC dc, char character, const CGPFont* font, int* size)
{
    wchar_t wide = WideChar(character);
    Measure(dc, &wide, 1, font, size);
}

void CQXVGdiText::GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent)
{
    if (font == nullptr)
        return;
    if (font->IsMetricsStale()) {
        SharedGdiFont cached = GetGdiFont(font, 0);
        TEXTMETRICW metrics{};
        if (!cached || !cached->GetScreenMetrics(metrics))
            return;
        font->SetCachedMetrics(metrics.tmAveCharWidth, metrics.tmHeight, metrics.tmDescent);
        if (averageWidth != nullptr)
            *averageWidth = metrics.tmAveCharWidth;
        if (cellHeight != nullptr)
            *cellHeight = metrics.tmHeight;
        if (descent != nullptr)
            *descent = metrics.tmDescent;
        return;
    }
    if (averageWidth != nullptr)
        *averageWidth = font->GetCachedAverageWidth();
    if (cellHeight != nullptr)
        *cellHeight = font->GetCachedHeight();
    if (descent != nullptr)
        *descent = font->GetCachedDescent();
}

int64_t CQXVGdiText::GetRunsMeasured()
{
    return s_runsMeasured.load(std::memory_order_relaxed);
}
