#pragma once

#include <cstdint>

class CGPFont;
class CGPFont4Edit;
class CGPPoint;
class IGPSurface;

// Show styles of a font: what the character elements measure and draw.
constexpr int kShowNormal = 0;
constexpr int kShowHidden = 1;
constexpr int kShowHidden2 = 2;
constexpr int kShowSmallCaps = 3;
constexpr int kShowCaps = 4;
constexpr int kShowPassword = 5;

// True, with the capital in capital[0], for a lone a-z character under the small-capital
// or capital style.
bool CapitalOf(const CGPFont* font, const char* bytes, char* capital);
// The same for a show style the caller has read.
bool CapitalIn(int style, const char* bytes, char* capital);
// The size of a character's glyph in running text: its advance where the surface draws it
// in a run (the ink its glyph puts past the advance is the run's, at the run's ends), and
// its height; see note [glyph advances]. 0, 0 without a surface.
void MeasureGlyphAdvance(IGPSurface* surface, const char* text, const CGPFont* font, int32_t* size);
// MeasureGlyphAdvance into a point.
void MeasureInto(IGPSurface* surface, const char* text, const CGPFont* font, CGPPoint* size);
struct GlyphMetrics
{
    int averageWidth;
    int height;
    int descent;
};
// The font's metrics as the surface answers them. An editing font whose cached metrics are
// current answers them itself: the surface would only read them back.
GlyphMetrics MetricsOf(IGPSurface* surface, CGPFont* font);
// The vertical shift from the current font's position and script: a superscript rises and
// a subscript sinks by a quarter of the cached font height, rounded.
int32_t VerticalShiftOf(const CGPFont4Edit* font);
