/*
 * Sends the output of a draw pass to the painter and keeps the hide range, bullet counters and
 * font metrics of that pass. The piece methods form a chain: PaintPieceOnBaseline builds a bag for
 * PaintPiece, which adds the current font and goes through PaintPieceInFont to PaintNamedPiece,
 * where the painter is called. Gathered text goes out separately through FlushRun.
 */
#include "gui/richtext/passes/CEtDrawInfo.h"

#include <algorithm>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/IGPSurface.h"
#include "GP/PainterContext.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/richtext/drawing/CExPieceBatch.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/words/GlyphRules.h"

CEtDrawInfo::CEtDrawInfo(const CGPRect& rect, IGPPainter* painter, CExTextRun* run,
                         CExParaDecorDrawer* decorations, uint8_t horizontalAlign, uint8_t verticalAlign)
    : m_rect(rect), m_defaultHorizontalAlign(horizontalAlign), m_defaultVerticalAlign(verticalAlign),
      m_painter(painter), m_run(run), m_decorations(decorations)
{
}

CEtDrawInfo::~CEtDrawInfo() = default;

// Computed in 64 bits and clamped, so it cannot wrap. A margin wider than the rectangle gives a
// negative width: 100 - 120 is -20.
int32_t CEtDrawInfo::DrawAreaWidth() const
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(m_rect.Width()) - m_rightMargin, INT32_MIN, INT32_MAX));
}

void CEtDrawInfo::ResetHideRangeAtRow()
{
    if (m_clearRangeAtRow != 0) {
        m_hideStart = nullptr;
        m_hideEnd = nullptr;
        return;
    }
    // The range survives this one call only; with the flag set again, the next call clears it.
    m_clearRangeAtRow = 1;
}

void CEtDrawInfo::ClearBulletCounters()
{
    std::fill(std::begin(m_bulletCounters), std::end(m_bulletCounters), 0);
    m_bulletLevel = 0;
}

// The order makes the layers: pieces below, the text, then pieces above. The run and the batch are
// each optional.
void CEtDrawInfo::FlushRun(IGPSurface* surface)
{
    if (m_pieces != nullptr)
        m_pieces->PaintBelowText(surface, this);
    if (m_run != nullptr)
        m_run->FlushRun(surface, m_font);
    if (m_pieces != nullptr)
        m_pieces->PaintAboveText(surface, this);
}

void CEtDrawInfo::TakeMetrics(IGPSurface* surface)
{
    const GlyphMetrics metrics = MetricsOf(surface, m_font);
    m_averageWidth = metrics.averageWidth;
    m_fontHeight = metrics.height;
    m_fontDescent = metrics.descent;
    // Cleared last, so RefreshMetrics skips the measuring until the flag is set again.
    m_fontMetricsStale = 0;
}

void CEtDrawInfo::PaintPiece(IGPSurface* surface, const CGPRect& rect, const char* name, IBDPropBag* params)
{
    PaintPieceInFont(surface, rect, name, params, m_font);
}

void CEtDrawInfo::PaintPieceInFont(IGPSurface* surface, const CGPRect& rect, const char* name,
                                   IBDPropBag* params, const CGPFont* font)
{
    if (m_painter == nullptr || params == nullptr)
        return;
    // Writes into the caller's bag and replaces an earlier name, so one bag can serve several
    // pieces in turn.
    params->SetString("n", name, BDSetMode::Replace);
    PaintNamedPiece(surface, rect, params, font);
}

void CEtDrawInfo::PaintNamedPiece(IGPSurface* surface, const CGPRect& rect, IBDPropBag* named,
                                  const CGPFont* font)
{
    if (m_painter == nullptr || named == nullptr)
        return;
    // Value-initialized, so context fields not assigned below reach the painter as zero.
    PainterContext context{};
    context.widget = reinterpret_cast<IGPWidget*>(m_widgetData);
    // The text painters take the piece's font from the item; a piece without one gets the
    // widget's item data.
    context.item = font != nullptr ? const_cast<CGPFont*>(font) : reinterpret_cast<void*>(m_itemData);
    context.params = named;
    m_painter->Draw(surface, &rect, &context);
}

void CEtDrawInfo::PaintPieceOnBaseline(IGPSurface* surface, const CGPRect& rect, const char* name)
{
    if (m_painter == nullptr)
        return;
    CLQBDPropBag bag(CaseFold::Off);
    // Uses the descent as last taken; after a font change RefreshMetrics has to run before this.
    const int32_t baseline = m_fontDescent;
    bag.SetInt("baseline", &baseline);
    PaintPiece(surface, rect, name, &bag);
}
