/*
 * Keeps the record of a measure pass: the metrics an element reports, the gap and word counters of
 * a row, and the layout states that take part in it. The Get methods make a state on first
 * request. EndOfRow and AfterVisibleElement only pass on to states that already exist, so a state
 * takes part from the moment it is requested. BeginParagraph opens a paragraph, elements then
 * report and count, and EndOfRow closes each row.
 */
#include "gui/richtext/passes/CEtCalcInfo.h"

#include <algorithm>
#include <new>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/states/CExBlockState.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"
#include "gui/richtext/states/CExLineNumbering.h"
#include "gui/richtext/states/CExParagraphFrames.h"
#include "gui/richtext/states/CExPlacementQueue.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/OpenshutState.h"
#include "gui/richtext/words/CExGlyphFormat.h"

namespace {

// Clamps before narrowing: 70000 becomes 65535 and -3 becomes 0, where a bare cast would wrap them
// to 4464 and 65533.
uint16_t CutMetric(int32_t value)
{
    return static_cast<uint16_t>(std::clamp(value, 0, 0xffff));
}

} // namespace

// A null texter is accepted: return marks are then off, there is no anchor, and the indent unit
// and bullet gap stay 0.
CEtCalcInfo::CEtCalcInfo(CGPFont4Edit* font, bool remeasure, IGPPainter* painter, int32_t availableWidth,
                         CExTexter* texter, bool prefixActive, bool minimumRowHeight)
    : m_remeasure(remeasure ? 1 : 0),
      m_showReturnMarks(texter != nullptr && texter->GetShowReturnMarks() ? 1 : 0),
      m_prefixActive(prefixActive ? 1 : 0), m_minimumRowHeightFlag(minimumRowHeight ? 1 : 0),
      m_availableWidth(availableWidth), m_texter(texter),
      m_anchor(texter != nullptr ? texter->GetTerminator() : nullptr), m_painter(painter)
{
    m_font = font;
    // The paragraph headers measure their indents and bullet areas in the texter's units.
    if (texter != nullptr) {
        m_paragraph.indentUnit = static_cast<uint8_t>(texter->GetIndentStep());
        m_paragraph.bulletGap = static_cast<uint8_t>(texter->GetBulletGap());
    }
}

// Defaulted here and not in the header, because the unique pointers need the complete state types
// to delete them.
CEtCalcInfo::~CEtCalcInfo() = default;

uint32_t CEtCalcInfo::UsableWidth() const
{
    // The subtraction runs in 64 bits so that extreme margins cannot overflow a signed 32-bit
    // value.
    return static_cast<uint32_t>(static_cast<int64_t>(m_availableWidth) - m_rightMargin);
}

// Leaves m_openLetters and m_wordCount alone; CloseCounters restarts those. The tab state is only
// looked up, so a row without tabs does not create one.
void CEtCalcInfo::ResetRowCounters()
{
    m_penY = 0;
    m_gapCount = 0;
    m_tabRunWidth = 0;
    m_rowIndex = 0;
    m_rowElementCount = 0;
    if (CExTabState* tabs = FindTabState())
        tabs->EndRow();
}

void CEtCalcInfo::CloseCounters(uint16_t* gaps, uint16_t* words)
{
    if (gaps != nullptr)
        *gaps = m_gapCount;
    // Must be read before the resets below. With 3 closed words and 2 open letters the answer is
    // 4.
    if (words != nullptr)
        *words = static_cast<uint16_t>(m_wordCount + (m_openLetters > 0 ? 1 : 0));
    m_gapCount = 0;
    m_openLetters = 0;
    m_wordCount = 0;
}

// Unlike CloseCounters it keeps the word count running. The open letters drop to 0, so a second
// call in a row returns the same count.
uint16_t CEtCalcInfo::CloseOpenWord()
{
    if (m_openLetters > 0)
        ++m_wordCount;
    m_openLetters = 0;
    return m_wordCount;
}

void CEtCalcInfo::BeginParagraph(CExTextElement* header, bool drawing)
{
    // Asking for the sections here also makes them, so from the first measured header on IsShown
    // consults them.
    if (!drawing && header != nullptr) {
        if (OpenshutState* sections = GetOpenshutState(); sections != nullptr)
            sections->BeginParagraph(header);
    }
    CExTabState* tabs = GetTabState();
    if (tabs == nullptr)
        return;
    // The cast of a null header is null too, so a missing header and a plain one both reset the
    // tab to zeros and nothing carries over from the paragraph before.
    auto* rich = dynamic_cast<CExTextRowHeaderRichEx*>(header);
    if (rich == nullptr) {
        tabs->SetParagraphTab(0, 0, 0);
        return;
    }
    tabs->SetParagraphTab(static_cast<uint8_t>(rich->GetTabWidth()), static_cast<uint8_t>(rich->GetTabMode()),
                          static_cast<uint8_t>(rich->GetTabStyle()));
}

void CEtCalcInfo::EndOfRow(CExTexter* texter, CExTextElement* row, IGPSurface* surface, int32_t rowTop,
                           int32_t rowWidth, int32_t totalHeight)
{
    // The blocks go first because their result changes m_availableWidth, which the numbering and
    // the frames can read through the record they are handed.
    if (CExBlockState* blocks = FindBlockState(); blocks != nullptr) {
        auto* normal = dynamic_cast<CExTextRowNormal*>(row);
        // A row that is not a normal row counts as having no height. A normal row at 40 that is 18
        // high ends at 58.
        const int32_t bottom = normal != nullptr ? rowTop + normal->GetRowHeight() : rowTop;
        m_availableWidth += blocks->EndOfRow(row, rowTop, bottom, rowWidth, m_rightEdge);
    }
    if (m_queue != nullptr) {
        // After a line feed the queue gets the stored bottom of that row, so m_lastLineFeedBottom
        // must be up to date before this call; otherwise it gets the top of this row.
        const int32_t y = m_rowEndsAtLineFeed != 0 ? m_lastLineFeedBottom : rowTop;
        m_queue->EndOfRow(m_placer, m_rowEndsAtLineFeed != 0, y, totalHeight);
    }
    if (m_numbering != nullptr)
        m_numbering->EndRow(texter, surface, this);
    if (m_ellipsis != nullptr)
        m_ellipsis->AddEntry();
    if (OpenshutState* sections = FindOpenshutState(); sections != nullptr)
        sections->EndRow();
    if (m_frames != nullptr)
        m_frames->EndRow(rowWidth, totalHeight, this);
}

void CEtCalcInfo::Report(int32_t width, int32_t height, int32_t descent, int32_t raise, int32_t lower)
{
    m_width = CutMetric(width);
    m_height = CutMetric(height);
    m_descent = CutMetric(descent);
    m_raise = CutMetric(raise);
    m_lower = CutMetric(lower);
}

void CEtCalcInfo::AfterVisibleElement(IGPSurface* surface, CExTextElement* element)
{
    // The flag is cleared even when neither state exists, so an ellipsis measurer made later is
    // not measured here until the font changes again.
    const bool changed = m_fontChanged != 0;
    if (m_ellipsis != nullptr && changed)
        m_ellipsis->Measure(surface, m_font);
    if (m_numbering != nullptr)
        m_numbering->SeeElement(surface, m_font, changed, element);
    m_fontChanged = 0;
}

CExPlacementQueue* CEtCalcInfo::GetPlacementQueue()
{
    return MakeStateOnce(m_queue);
}

CExLineNumbering* CEtCalcInfo::GetLineNumbering()
{
    // MakeStateOnce cannot be used because this state takes the settings in its constructor. If
    // memory runs out the pointer stays null and the next call tries again.
    if (m_numbering == nullptr) {
        m_numbering.reset(new (std::nothrow) CExLineNumbering(m_numberSettings));
        // Cached so that IsWatchingElements can test a plain flag for each element.
        m_numberingSeesElements = m_numbering != nullptr && m_numbering->SeesElements() ? 1 : 0;
    }
    return m_numbering.get();
}

CExEllipsisMeasurer* CEtCalcInfo::GetEllipsisMeasurer()
{
    return MakeStateOnce(m_ellipsis);
}

CExParagraphFrames* CEtCalcInfo::GetParagraphFrames()
{
    return MakeStateOnce(m_frames);
}

CExGlyphFormat* CEtCalcInfo::GetGlyphFormat()
{
    return MakeStateOnce(m_glyphFormat);
}
