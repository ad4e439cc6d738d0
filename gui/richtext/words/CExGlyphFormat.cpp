#include "gui/richtext/words/CExGlyphFormat.h"

#include "GP/IGPSurface.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/words/GlyphRules.h"

// note [glyph formats]
// A text's characters come in long runs of one format, and a format has few distinct
// characters. Whatever the measure step of a word or a blank reads from the pass font (show
// style, equal widths, metrics, interval, vertical shift, carve) changes only through the
// setters that move the font's format stamp, so it is read once per font, surface and stamp.
// The sizes the surface answers are kept per format in a direct-mapped table keyed by the
// character's bytes; a new format starts a new generation, which makes every entry stale at
// once. A surface answers the same size for the same text in the same font, so a kept size
// is the one a new measurement would give.

bool CExGlyphFormat::Take(IGPSurface* surface, CGPFont4Edit* font)
{
    if (m_generation != 0 && surface == m_surface && font == m_font && font->GetFormatStamp() == m_stamp)
        return m_plain;
    m_surface = surface;
    m_font = font;
    m_stamp = font->GetFormatStamp();
    ++m_generation;
    if (m_generation == 0)
        m_generation = 1; // after a wrap, glyphs of generation 1 may be stale
    if (m_generation == 1) {
        for (Glyph& glyph : m_glyphs)
            glyph = Glyph();
    }
    const int style = font->GetShowStyle();
    m_plain = style != kShowSmallCaps && style != kShowCaps && style != kShowPassword &&
              !font->IsAequilate() && !font->IsMetricsStale();
    const int32_t descent = font->GetCachedDescent();
    m_descent = descent >= 1 ? descent : 0;
    const int32_t shift = VerticalShiftOf(font);
    m_spaced = CExTextDimension::PackShiftAndSpacing(shift, font->GetEffectiveInterval());
    m_unspaced = CExTextDimension::PackShiftAndSpacing(shift, 0);
    m_blankGap = CExTextWordBlank::GapAfterIn(font, style);
    return m_plain;
}

CExGlyphFormat::Glyph& CExGlyphFormat::MeasureNew(IGPSurface* surface, uint32_t key, const char* text,
                                                  CGPFont4Edit* font)
{
    int32_t size[2] = {0, 0};
    MeasureGlyphAdvance(surface, text, font, size); // see note [glyph advances]
    Glyph& glyph = key != 0 ? m_glyphs[(key * 2654435761U) >> 22] : m_unkept;
    glyph.text = key;
    glyph.generation = m_generation;
    glyph.width = size[0];
    glyph.heightAndDescent = CExTextDimension::PackHeightAndDescent(size[1], m_descent);
    glyph.reported = false;
    return glyph;
}
