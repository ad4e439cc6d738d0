/*
 * Turns runs of glyphs into few painter calls. BeginGlyph decides whether a glyph continues the
 * batch and widens the background, EndGlyph widens the lines and the cover, and PaintBelowText and
 * PaintAboveText paint the spans and empty them. The spans hold horizontal extents alone; heights,
 * baseline and line kinds come from m_key, so gathered spans must be painted before the key
 * changes.
 */
#include "gui/richtext/drawing/CExPieceBatch.h"

#include <algorithm>
#include <climits>

#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"

namespace {

// Adds in 64 bits and saturates, so a coordinate near the limit stays at INT32_MAX instead of
// wrapping to a negative one.
int32_t BatchSum(int64_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

} // namespace

CExPieceBatch::CExPieceBatch()
    : m_blankBag(CaseFold::Off), m_backBag(CaseFold::Off), m_coverBag(CaseFold::Off),
      m_underlineBag(CaseFold::Off), m_strikeOutBag(CaseFold::Off), m_numberBag(CaseFold::Off)
{
    m_blankBag.SetString("n", "blank", BDSetMode::Replace);
    m_backBag.SetString("n", "sel.back", BDSetMode::Replace);
    m_coverBag.SetString("n", "sel.cover", BDSetMode::Replace);
    m_underlineBag.SetString("n", "underline", BDSetMode::Replace);
    m_strikeOutBag.SetString("n", "strikeout", BDSetMode::Replace);
    m_numberBag.SetString("n", "num", BDSetMode::Replace);
}

// Moves the left edge only while the span is empty: Extend(10, 5) and then Extend(15, 7) give 10
// to 22. A first glyph without a positive advance leaves the span empty, so the next one sets the
// left edge afresh.
void CExPieceBatch::Span::Extend(int32_t x, int32_t advance)
{
    if (IsEmpty())
        left = x;
    right = BatchSum(x, advance);
}

CExPieceBatch::Key CExPieceBatch::KeyOf(int32_t baseline, const CEtDrawInfo& record)
{
    Key key;
    key.selected = record.m_inSelection != 0 ? 1 : 0;
    key.underline = record.m_font != nullptr ? record.m_font->GetUnderlineKind() : 0;
    key.strikeOut = record.m_font != nullptr ? record.m_font->GetStrikeOutKind() : 0;
    key.space = record.m_elementExtra;
    key.rowHeight = record.m_rowHeight;
    key.fontHeight = record.m_fontHeight;
    key.baseline = baseline;
    return key;
}

void CExPieceBatch::BeginGlyph(IGPSurface* surface, int32_t x, int32_t baseline, int32_t advance,
                               CEtDrawInfo* record)
{
    // The face refreshes the metrics anyway; the strike-out needs them for the key.
    record->RefreshMetrics(surface);
    const Key key = KeyOf(baseline, *record);
    // A full run would send its text out alone, ahead of the pieces gathered with it.
    const bool runFull = record->m_run != nullptr && record->m_run->GetCount() + 1 >= CExTextRun::kMaxPieces;
    // After a glyph at 10 with advance 5, m_right is 15: the next glyph joins at 15 but not at 16,
    // even with an equal key.
    if (!m_open || !(key == m_key) || x != m_right || runFull) {
        // Another state: what was gathered goes out with the text before this glyph.
        record->FlushRun(surface);
        // Replaced only after the flush, because the spans going out are painted with the old
        // key's baseline, heights and kinds.
        m_key = key;
        m_open = true;
    }
    m_right = BatchSum(x, advance);
    if (key.selected != 0)
        m_back.Extend(x, advance);
}

// Relies on the key that BeginGlyph stored for this same glyph, so the two calls must stay paired
// and in that order.
void CExPieceBatch::EndGlyph(int32_t x, int32_t, int32_t advance, CEtDrawInfo*)
{
    if (m_key.underline > 0)
        m_underline.Extend(x, advance);
    if (m_key.strikeOut > 0)
        m_strikeOut.Extend(x, advance);
    if (m_key.selected != 0)
        m_cover.Extend(x, advance);
}

void CExPieceBatch::PaintLine(IGPSurface* surface, CEtDrawInfo* record, Span& span, int32_t kind, int32_t top,
                              CLQBDPropBag& bag)
{
    if (span.IsEmpty())
        return;
    const auto size = static_cast<int8_t>(kind);
    bag.SetChar("size", &size);
    bag.SetInt("space", &m_key.space);
    record->PaintNamedPiece(surface, CGPRect(span.left, top, span.right, m_key.baseline), &bag,
                            record->m_font);
    // The span is a reference to the member, so this empties the batch's own span and the next run
    // starts a new one.
    span = Span();
}

void CExPieceBatch::PaintBelowText(IGPSurface* surface, CEtDrawInfo* record)
{
    if (!m_back.IsEmpty()) {
        record->PaintNamedPiece(surface,
                                CGPRect(m_back.left, BatchSum(m_key.baseline, -int64_t{m_key.rowHeight}),
                                        m_back.right, m_key.baseline),
                                &m_backBag, record->m_font);
        m_back = Span();
    }
    // Blanks keep their own rectangles and are painted one by one, unlike the merged spans.
    for (const CGPRect& blank : m_blanks)
        record->PaintNamedPiece(surface, blank, &m_blankBag, record->m_font);
    m_blanks.clear();
    // The underline's top is the baseline itself, giving a rectangle of no height; the
    // strike-out's starts one font height above it.
    PaintLine(surface, record, m_underline, m_key.underline, m_key.baseline, m_underlineBag);
    PaintLine(surface, record, m_strikeOut, m_key.strikeOut,
              BatchSum(m_key.baseline, -int64_t{m_key.fontHeight}), m_strikeOutBag);
}

void CExPieceBatch::PaintAboveText(IGPSurface* surface, CEtDrawInfo* record)
{
    if (m_cover.IsEmpty())
        return;
    record->PaintNamedPiece(surface,
                            CGPRect(m_cover.left, BatchSum(m_key.baseline, -int64_t{m_key.rowHeight}),
                                    m_cover.right, m_key.baseline),
                            &m_coverBag, record->m_font);
    m_cover = Span();
}
