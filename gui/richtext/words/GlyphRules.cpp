#include "gui/richtext/words/GlyphRules.h"

#include <algorithm>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"

// note [glyph advances]
// A character takes the room its glyph advances by in a run, not the room the glyph alone
// measures: a surface's measure of a text takes in the ink its first and last glyphs put
// before and past their advances (MeasureText), which for a glyph alone (a "t" whose bar
// overhangs, a "y" whose tail reaches back) is up to a pixel or two more than its advance.
// Laid out by that measure, characters would stand apart by those pixels wherever such a
// glyph stands inside a word, though the surface draws the same word in one run evenly.
// With the advances the run measure gives (MeasureTextRun), a row's characters stand where
// the surface places them in one run, whether they were laid out together or typed one by
// one.
// A glyph's advance depends on nothing but the glyph and its format, so it is measured once
// and kept with the format (see note [glyph formats]). A turned font's run is placed by the
// font, not by its advances: its glyphs keep their measure. A surface that answers no
// advance (a recording one) leaves the glyph its measure.

namespace {

constexpr uint8_t kSuperscript = 1;
constexpr uint8_t kSubscript = 2;

} // namespace

bool CapitalOf(const CGPFont* font, const char* bytes, char* capital)
{
    return font != nullptr && CapitalIn(font->GetShowStyle(), bytes, capital);
}

bool CapitalIn(int style, const char* bytes, char* capital)
{
    if (bytes == nullptr || (style != kShowSmallCaps && style != kShowCaps))
        return false;
    if (bytes[0] < 'a' || bytes[0] > 'z' || bytes[1] != '\0')
        return false;
    capital[0] = static_cast<char>(bytes[0] - 'a' + 'A');
    capital[1] = '\0';
    return true;
}

void MeasureGlyphAdvance(IGPSurface* surface, const char* text, const CGPFont* font, int32_t* size)
{
    size[0] = 0;
    size[1] = 0;
    if (surface == nullptr)
        return;
    int measured[2] = {0, 0};
    if (font != nullptr && font->GetAngle() % 360 != 0) {
        surface->MeasureText(text, font, measured);
    } else {
        int advance = 0;
        surface->MeasureTextRun(text, font, measured, &advance, 1);
        if (advance > 0)
            measured[0] = advance;
    }
    size[0] = measured[0];
    size[1] = measured[1];
}

void MeasureInto(IGPSurface* surface, const char* text, const CGPFont* font, CGPPoint* size)
{
    int32_t measured[2] = {0, 0};
    MeasureGlyphAdvance(surface, text, font, measured);
    size->Set(measured[0], measured[1]);
}

GlyphMetrics MetricsOf(IGPSurface* surface, CGPFont* font)
{
    GlyphMetrics metrics{0, 0, 0};
    if (font != nullptr && !font->IsMetricsStale()) {
        metrics.averageWidth = font->GetCachedAverageWidth();
        metrics.height = font->GetCachedHeight();
        metrics.descent = font->GetCachedDescent();
    } else if (surface != nullptr) {
        surface->GetFontMetrics(font, &metrics.averageWidth, &metrics.height, &metrics.descent);
    }
    return metrics;
}

int32_t VerticalShiftOf(const CGPFont4Edit* font)
{
    if (font == nullptr)
        return 0;
    const int32_t position = font->GetPosition();
    const int32_t rise = (std::max(font->GetCachedHeight(), 0) + 2) / 4;
    switch (font->GetScript()) {
    case kSuperscript:
        return position + rise;
    case kSubscript:
        return position - rise;
    default:
        return position;
    }
}
