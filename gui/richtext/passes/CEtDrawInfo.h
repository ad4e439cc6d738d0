#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/passes/CExFlowInfo.h"

class CExParaDecorDrawer;
class CExPieceBatch;
class CExParagraphFormat;
class CExTextElement;
class CExTextRun;
class CGPFont;
class CSGPEntity;
class IBDPropBag;
class IGPPainter;
class IGPSurface;

// Where a draw step over a run of plain characters stopped: the first element it did not
// draw (the end it was given, or an element that needs its own step), and how many it drew.
struct ExPlainRunEnd
{
    CSGPEntity* stop = nullptr; // borrowed
    int32_t drawn = 0;
};

// The draw pass record of a drawing, a hit test or a measuring row pass: the stretches,
// the pass rectangle, the row being drawn, the painter and the text run, the hide range of
// the skips, the current font's metrics and the bullet counters.
class CEtDrawInfo : public CExFlowInfo
{
public:
    enum PassKind : uint8_t
    {
        kDraw = 0,
        kFindByX = 2,
        kMeasureHeight = 3,
        kPlaceObjects = 4,
        kFindAtPoint = 5,
    };
    static constexpr int32_t kBulletLevels = 256;

    // Everything else starts at 0 (the factors at 1, clear-range-at-row set).
    CEtDrawInfo(const CGPRect& rect, IGPPainter* painter, CExTextRun* run, CExParaDecorDrawer* decorations,
                uint8_t horizontalAlign, uint8_t verticalAlign);
    ~CEtDrawInfo() override;
    CEtDrawInfo* AsDrawInfo() override { return this; }

    // Rectangle width - right margin.
    int32_t DrawAreaWidth() const;

    // The hide range: everything hidden, or a range with no start that has an end.
    // Inline: every element of every row pass asks them.
    bool IsHidden() const { return m_hideAll != 0 || (m_hideStart == nullptr && m_hideEnd != nullptr); }
    bool IsTailStart(const CExTextElement* element) const
    {
        return m_hideStart != nullptr && m_hideStart == element && m_hideEnd == nullptr;
    }
    void ClearHideStartIf(const CExTextElement* element)
    {
        m_hideStart = m_hideStart == element ? nullptr : m_hideStart;
    }
    void ClearHideEndIf(const CExTextElement* element)
    {
        m_hideEnd = m_hideEnd == element ? nullptr : m_hideEnd;
    }
    // At each row pass: a set clear-range-at-row flag clears the range, else the flag is
    // set, so that a skip armed at the head of the list survives the first row.
    void ResetHideRangeAtRow();
    void ClearBulletCounters();
    CExParagraphFormat* GetNumberSettings() const { return m_numberSettings; }
    void SetNumberSettings(CExParagraphFormat* settings) { m_numberSettings = settings; }

    // The gathered characters go out, between the pieces batched with them.
    void FlushRun(IGPSurface* surface);
    // Takes the current font's metrics again when the font changed since. Inline: every
    // glyph of a drawing asks, and the font rarely changed.
    void RefreshMetrics(IGPSurface* surface)
    {
        if (m_fontMetricsStale != 0 && surface != nullptr)
            TakeMetrics(surface);
    }
    // Paints the named piece over the rectangle with the painter of the pass, with the
    // parameters the bag already holds; nothing without a painter.
    void PaintPiece(IGPSurface* surface, const CGPRect& rect, const char* name, IBDPropBag* params);
    // The same in the given font (none: the item data) instead of the pass's current font.
    void PaintPieceInFont(IGPSurface* surface, const CGPRect& rect, const char* name, IBDPropBag* params,
                          const CGPFont* font);
    // The same with a bag whose "n" already names the piece (the drawer's bags are named
    // once, so the many pieces of a drawing do not copy their names again).
    void PaintNamedPiece(IGPSurface* surface, const CGPRect& rect, IBDPropBag* named, const CGPFont* font);
    // The same with the parameter "baseline" = the current font's descent alone.
    void PaintPieceOnBaseline(IGPSurface* surface, const CGPRect& rect, const char* name);

    float m_scale = 1.0F;
    float m_horizontalStretch = 1.0F;
    float m_verticalStretch = 1.0F;
    CGPRect m_rect;
    // Where the layout's (0, 0) is drawn, the text's alignment in the rectangle applied.
    CGPPoint m_textOrigin;
    uint8_t m_defaultHorizontalAlign = 0;
    uint8_t m_defaultVerticalAlign = 0;
    uint8_t m_rowVerticalAlign = 0;
    uint8_t m_passKind = kDraw;
    uint8_t m_margins[4] = {}; // left, top, right, bottom
    uint8_t m_clipActive = 0;
    int32_t m_totalWidth = 0;
    int32_t m_rowHeight = 0;
    int32_t m_rowDescent = 0;
    int32_t m_rowRaise = 0;
    int32_t m_rowLower = 0;
    int32_t m_elementExtra = 0;
    uintptr_t m_widgetData = 0; // handed back in every painter call
    uintptr_t m_itemData = 0;
    IGPPainter* m_painter = nullptr;   // borrowed
    void* m_seatDrawer = nullptr;      // borrowed
    CExTextRun* m_run = nullptr;       // borrowed
    CExPieceBatch* m_pieces = nullptr; // borrowed; glyph pieces gathered with the run
    CGPRect m_runRect;
    // Finding at a point: the target in the found element's own frame, x from the pen the
    // element stands at (every shift of its row taken off), y as the target's.
    CGPPoint m_foundAt;
    CExTextElement* m_found = nullptr;         // hit tests
    CExTextElement* m_pendingNumber = nullptr; // line number element waiting
    uint8_t m_inSelection = 0;
    uint8_t m_fontMetricsStale = 0;
    uint8_t m_hideAll = 0;
    uint8_t m_replayingBlocks = 0; // a row's blocks draw their seats before its text
    uint8_t m_rowEllipsis = 0;
    uint8_t m_elementStop = 0;
    uint8_t m_rowStop = 0;
    uint8_t m_skipApplied = 0;
    uint8_t m_clearRangeAtRow = 1;
    uint8_t m_distributionPaused = 0;
    uint8_t m_selectionMark = 0;
    int32_t m_baselineY = 0;
    int32_t m_offsetX = 0;
    int32_t m_numberedRows = 0;
    int32_t m_averageWidth = 0;
    int32_t m_fontHeight = 0;
    int32_t m_fontDescent = 0;
    int32_t m_bulletLevel = 0;
    int32_t m_bulletCounters[kBulletLevels] = {};
    int32_t m_runCounter = 0;
    CExTextElement* m_hideStart = nullptr;       // borrowed
    CExTextElement* m_hideEnd = nullptr;         // borrowed
    CExParaDecorDrawer* m_decorations = nullptr; // borrowed

private:
    void TakeMetrics(IGPSurface* surface);

    CExParagraphFormat* m_numberSettings = nullptr; // borrowed
};
