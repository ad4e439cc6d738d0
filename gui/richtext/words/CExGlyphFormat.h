#pragma once

#include <cstdint>

#include "gui/richtext/fonts/CGPFont4Edit.h"

class IGPSurface;

// What the measure step of a word or a blank reads from the pass font, read once per format
// of the font (see note [glyph formats]), and the size of each character measured in it.
class CExGlyphFormat
{
public:
    // A character's size in the format: its width, and its height with the format's descent
    // packed as CExTextDimension::PackHeightAndDescent packs them.
    struct Glyph
    {
        uint32_t text = 0;       // the key: the first four bytes of the text in memory order
        uint32_t generation = 0; // the format the size was measured in; 0 never
        int32_t width = 0;
        uint32_t heightAndDescent = 0;
        // What a character of the glyph reports besides its width, as its measure step
        // reads it from the packed fields once the first such character has them.
        bool reported = false;
        uint16_t height = 0;
        uint16_t descent = 0;
        uint16_t raise = 0;
        uint16_t lower = 0;
    };

    // Whether the format taken last is the font's on the surface now, and plain.
    bool IsPlainFor(const IGPSurface* surface, const CGPFont4Edit* font) const
    {
        return m_plain && surface == m_surface && font == m_font && font->GetFormatStamp() == m_stamp;
    }
    // Takes the format the font stands in on the surface unless it is the one taken last;
    // false when characters measure in it otherwise than by their text alone (small or
    // whole capitals, password masking, equal widths, or metrics not known yet).
    bool Take(IGPSurface* surface, CGPFont4Edit* font);
    // The glyph of a text of one to four bytes whose key is its bytes in memory order,
    // zero-filled: measured by the surface the first time in the format taken and kept after
    // that. A key of 0 is measured each time.
    Glyph& Measure(IGPSurface* surface, uint32_t key, const char* text, CGPFont4Edit* font)
    {
        Glyph& glyph = m_glyphs[(key * 2654435761U) >> 22];
        return key != 0 && glyph.text == key && glyph.generation == m_generation
                   ? glyph
                   : MeasureNew(surface, key, text, font);
    }

    // Shift and spacing packed as CExTextDimension::PackShiftAndSpacing packs them, with the
    // format's interval or none.
    uint32_t GetShiftAndSpacing(bool spaced) const { return spaced ? m_spaced : m_unspaced; }
    // The pixels a blank adds after its glyph.
    int32_t GetBlankGap() const { return m_blankGap; }

private:
    static constexpr uint32_t kGlyphs = 1024;

    Glyph& MeasureNew(IGPSurface* surface, uint32_t key, const char* text, CGPFont4Edit* font);

    const IGPSurface* m_surface = nullptr; // borrowed: compared, never called through
    const CGPFont4Edit* m_font = nullptr;  // the same
    uint32_t m_stamp = 0;
    uint32_t m_generation = 0; // counts the formats taken
    bool m_plain = false;
    int32_t m_descent = 0;
    uint32_t m_spaced = 0;
    uint32_t m_unspaced = 0;
    int32_t m_blankGap = 0;
    Glyph m_glyphs[kGlyphs];
    Glyph m_unkept; // the answer for a text that is not kept
};
