#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/richtext/passes/CExFlowInfo.h"

class CExEllipsisAttributes;
class CExEllipsisMeasurer;
class CExGlyphFormat;
class CExLineNumbering;
class CExParagraphFormat;
class CExParagraphFrames;
class CExPlacementQueue;
class CExTextElement;
class CExTexter;
class CSGPEntity;
class IGPPainter;
class IGPSurface;
class IGPTextObjectPlacer;
class IGPTextPageProvider;
class IQXVObject;

// The measure pass record of a layout: what the elements report, the row counters, the
// pen, the flags the paired markers set, and the layout states made on first use. See
// note [measure protocol] in the element steps.
class CEtCalcInfo : public CExFlowInfo
{
public:
    static constexpr uint32_t kUnlimitedHeight = 0xffffffffU;

    // The caller then sets the available height, the scale object and the object placer.
    CEtCalcInfo(CGPFont4Edit* font, bool remeasure, IGPPainter* painter, int32_t availableWidth,
                CExTexter* texter, bool prefixActive, bool minimumRowHeight);
    ~CEtCalcInfo() override;

    // Available width - right margin.
    uint32_t UsableWidth() const;
    void ResetRowCounters();
    void ResetElementMetrics() { m_width = m_height = m_descent = m_raise = m_lower = m_elementMeasured = 0; }
    // The gap and word counts (a word still open counts); all three counters restart.
    void CloseCounters(uint16_t* gaps, uint16_t* words);
    // An open word is counted; answers the word count.
    uint16_t CloseOpenWord();
    // A paragraph begins (header or null): the collapsible sections see its header while
    // measuring, and the tab state takes its default tab.
    void BeginParagraph(CExTextElement* header, bool drawing);
    // A row ends: every row state ends the row in turn.
    void EndOfRow(CExTexter* texter, CExTextElement* row, IGPSurface* surface, int32_t rowTop,
                  int32_t rowWidth, int32_t totalHeight);
    // What an element reports (its width, height, descent, raise and lower).
    void Report(int32_t width, int32_t height, int32_t descent, int32_t raise, int32_t lower);
    // After a visible element was measured: the row learns the current font (ellipsis size
    // and line number width) and the font-changed flag clears.
    void AfterVisibleElement(IGPSurface* surface, CExTextElement* element);
    // Whether AfterVisibleElement has anything to do: the ellipsis measures only at a font
    // change, and the numbering looks at elements only when its numbers go into the text.
    bool IsWatchingElements() const { return m_fontChanged != 0 || m_numberingSeesElements != 0; }

    CExPlacementQueue* GetPlacementQueue();
    CExLineNumbering* GetLineNumbering();
    // The line numbering state when it was made, else null.
    CExLineNumbering* FindLineNumbering() const { return m_numbering.get(); }
    CExEllipsisMeasurer* GetEllipsisMeasurer();
    CExParagraphFrames* GetParagraphFrames();
    // The format the characters are measured in; made on first use, null only when memory
    // ran out.
    CExGlyphFormat* GetGlyphFormat();
    // The same without making it: null when not made.
    CExGlyphFormat* FindGlyphFormat() const { return m_glyphFormat.get(); }
    // The number gutter settings the line numbering state borrows; set before it is made.
    void SetNumberSettings(CExParagraphFormat* settings) { m_numberSettings = settings; }

    uint8_t m_remeasure = 0;
    uint8_t m_showReturnMarks = 0;
    uint8_t m_prefixActive = 0;
    uint8_t m_minimumRowHeightFlag = 0;
    int32_t m_minimumRowHeight = 0;
    int32_t m_gutterWidth = 0; // pixels at the left that belong to the number gutter
    int32_t m_rightEdge = 0;   // available width minus a gutter on the right
    int32_t m_headerWidth = 0; // reserved for the paragraph header
    int32_t m_availableWidth = 0;
    uint32_t m_availableHeight = 0;
    CExTexter* m_texter = nullptr;                 // borrowed
    CSGPEntity* m_anchor = nullptr;                // where scanners insert skips; borrowed
    IGPPainter* m_painter = nullptr;               // borrowed
    IGPTextObjectPlacer* m_placer = nullptr;       // borrowed
    IQXVObject* m_scale = nullptr;                 // the layout request's scale object, borrowed
    IGPTextPageProvider* m_pageProvider = nullptr; // where a multi-page flow goes; borrowed
    uint8_t m_elementMeasured = 0;                 // set by an element's measure step
    uint8_t m_rowEndsAtLineFeed = 0;
    int32_t m_lastLineFeedBottom = 0; // bottom of the last row that ended at a line feed
    // The element metrics.
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_descent = 0;
    uint16_t m_raise = 0;
    uint16_t m_lower = 0;
    // The counters.
    uint16_t m_gapCount = 0;
    int16_t m_openLetters = 0;
    uint16_t m_wordCount = 0;
    int16_t m_tabRunWidth = 0;
    int32_t m_rowIndex = 0;
    int32_t m_rowElementCount = 0;
    CExTextElement* m_segment = nullptr;   // the row, or the interval after an obstacle
    CExTextElement* m_lastGlyph = nullptr; // borrowed
    int32_t m_penX = 0;
    int32_t m_rowStartX = 0;
    int32_t m_penY = 0;
    int32_t m_pageTop = 0;
    int32_t m_frameInset = 0;
    int32_t m_runCounter = 0;
    uint8_t m_rowClipped = 0;
    uint8_t m_fontChanged = 0;
    uint8_t m_rowHasContent = 0;
    uint8_t m_intervalPaused = 0;
    uint8_t m_distributionPaused = 0;
    CExTextElement* m_pendingAutoLineFeed = nullptr; // borrowed
    CExTextElement* m_page = nullptr;                // borrowed
    // The front or middle ellipsis scanner's mark list while that scanner lives; borrowed.
    CExEllipsisAttributes* m_markList = nullptr;
    std::vector<CGPRect> m_obstacles;

private:
    CExParagraphFormat* m_numberSettings = nullptr; // borrowed
    std::unique_ptr<CExPlacementQueue> m_queue;
    std::unique_ptr<CExLineNumbering> m_numbering;
    // Whether m_numbering looks at every visible element; its settings fix that for the pass.
    uint8_t m_numberingSeesElements = 0;
    std::unique_ptr<CExEllipsisMeasurer> m_ellipsis;
    std::unique_ptr<CExParagraphFrames> m_frames;
    std::unique_ptr<CExGlyphFormat> m_glyphFormat;
};
