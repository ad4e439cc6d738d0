#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"

class CEtDrawInfo;
class IGPSurface;

// Gathers the selection and line pieces of neighbouring glyphs that share one state
// (selected or not, underline and strike-out kinds, spacing, row and font height, baseline)
// so that a run of them costs one painter call per piece rather than one per glyph. The
// pieces go out with the text run they belong to (see CEtDrawInfo::FlushRun), in the order
// a single glyph paints them: background, lines, text, cover. The bags are made once and
// reused, each named for its piece once. Only a pass that gathers its text into a run batches: without one,
// each glyph's text goes out at once and its pieces must too.
class CExPieceBatch
{
public:
    CExPieceBatch();
    CExPieceBatch(const CExPieceBatch&) = delete;
    CExPieceBatch& operator=(const CExPieceBatch&) = delete;

    // Before a glyph's face: a glyph that does not continue the batch (another state, or
    // not at the batch's right edge) sends out what was gathered; a selected glyph adds its
    // background.
    void BeginGlyph(IGPSurface* surface, int32_t x, int32_t baseline, int32_t advance, CEtDrawInfo* record);
    // After the face: the glyph's lines and cover join the batch.
    void EndGlyph(int32_t x, int32_t baseline, int32_t advance, CEtDrawInfo* record);
    // What goes out before the text run's text, and after it.
    void PaintBelowText(IGPSurface* surface, CEtDrawInfo* record);
    void PaintAboveText(IGPSurface* surface, CEtDrawInfo* record);
    // The bag of a blank's piece: its name alone.
    CLQBDPropBag& BlankBag() { return m_blankBag; }
    // A blank whose character joined the text run: its piece goes out with the run,
    // over the background and under the lines, as a blank drawn alone paints it.
    void AddBlank(const CGPRect& rect) { m_blanks.push_back(rect); }
    // The bag of the line numbers, whose pieces all set the same parameters.
    CLQBDPropBag& NumberBag() { return m_numberBag; }

private:
    struct Key
    {
        uint8_t selected = 0;
        int32_t underline = 0;
        int32_t strikeOut = 0;
        int32_t space = 0;
        int32_t rowHeight = 0;
        int32_t fontHeight = 0;
        int32_t baseline = 0;
        bool operator==(const Key&) const = default;
    };
    // A horizontal span of the batch; empty when right <= left.
    struct Span
    {
        int32_t left = 0;
        int32_t right = 0;
        bool IsEmpty() const { return right <= left; }
        void Extend(int32_t x, int32_t advance);
    };

    static Key KeyOf(int32_t baseline, const CEtDrawInfo& record);
    void PaintLine(IGPSurface* surface, CEtDrawInfo* record, Span& span, int32_t kind, int32_t top,
                   CLQBDPropBag& bag);

    Key m_key;
    bool m_open = false;
    int32_t m_right = 0; // where the next glyph must start to join
    Span m_back;
    Span m_underline;
    Span m_strikeOut;
    Span m_cover;
    std::vector<CGPRect> m_blanks; // the blank pieces of the run, in order; kept for the next
    // One bag per piece, each named once when made.
    CLQBDPropBag m_blankBag;
    CLQBDPropBag m_backBag;
    CLQBDPropBag m_coverBag;
    CLQBDPropBag m_underlineBag;
    CLQBDPropBag m_strikeOutBag;
    CLQBDPropBag m_numberBag;
};
