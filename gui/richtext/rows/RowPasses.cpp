/*
 * Finishes a scanned row, draws it and finds the element under a point, nearly all through one
 * walk, RowPass, from the row's first element to the start of the next row. FinishRow has to come
 * first, because the walk reads the width, free space and segment flag it stores. DrawRow and
 * SkipRow then reach the walk through DrawContent or DrawHidden, while FindAt and FindElementAtX
 * run it without a surface. The draw record carries fonts, hide ranges and stop flags from element
 * to element and row to row, and its pass kind tells the engine what each step is for.
 */
#include <algorithm>
#include <climits>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRectList.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextJustifier.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/scanners/CExTextScanner.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExBlockState.h"
#include "gui/richtext/states/CExPlacementQueue.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/words/GlyphRules.h"

// note [finishing a row]
// The engine calls FinishRow when its scanner started a new row or the text ended:
// 1. the row shows its content; a scanner that asks for it walks the row backwards;
// 2. geometry comes from the scanner's sums (a minimum height for an editor's empty last
//    row; vertical alignment 4 measures the room its offset needs);
// 3. the paragraph's pending spacing joins the height, the row joins the total height;
// 4. the segment closes at the first obstacle in the row's band, else with the leftover;
// 5. queued embedded objects are placed, the engine's width grows, and the pass ends the
//    row in all its states.

namespace {

constexpr int32_t kClipSlack = 12; // a scan-mode-2 row clips when the rectangle is this close
constexpr int kNumberLookBack = 3; // the line number of a clipped tail is this close to its end

CExTextElement* AsElement(CSGPEntity* entity)
{
    return dynamic_cast<CExTextElement*>(entity);
}

// The sum is made in 64 bits and then clamped: INT32_MAX - 5 plus 10 stays at INT32_MAX where a
// plain add would overflow. The wide second argument lets callers pass sums and negated values
// without overflowing first.
int32_t SaturatedAdd(int32_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

} // namespace

void CExTextRowNormal::ScanBackward(CExTexter* texter, IGPSurface* surface, CExTextScanner* scanner,
                                    CSGPEntity* end, CEtCalcInfo* pass)
{
    if (m_first == nullptr || end == nullptr)
        return;
    const bool firstIsTerminator = texter != nullptr && texter->IsTerminator(m_first);
    // The walk ends before this element. Normally it is the one ahead of the row, so the first
    // element is still scanned. A first element that is the list's terminator has the list's tail
    // before it, so there the walk stops at the terminator itself.
    CSGPEntity* stop = firstIsTerminator ? static_cast<CSGPEntity*>(m_first) : m_first->GetPrevious();
    for (CSGPEntity* e = end->GetPrevious(); e != stop && e != end; e = e->GetPrevious()) {
        // The element at which ScanBack answers true is neither unwound nor counted, and nothing
        // to its left is touched.
        CExTextElement* element = AsElement(e);
        if (element == nullptr || scanner->ScanBack(texter, surface, element, pass))
            break;
        scanner->UnwindBack(element, pass);
        CountElement(scanner, element, pass, true);
    }
}

void CExTextRowNormal::CloseSegment(CExTextScanner* scanner, CEtCalcInfo* pass)
{
    // The band needs the final height, so FinishRow calls this after SetHeight. The sum is 64-bit
    // so that a row near the coordinate limit keeps a valid bottom.
    const int64_t bandBottom = int64_t{m_top} + GetRowHeight();
    int64_t obstacleLeft = INT64_MAX;
    int64_t unionRight = INT64_MIN;
    for (const CGPRect& obstacle : pass->m_obstacles) {
        // Edges that merely touch do not collide. For a band from 100 to 120, an obstacle ending
        // at 100 or starting at 120 is passed over, as is one whose right edge the pen has already
        // reached.
        if (obstacle.bottom <= m_top || obstacle.top >= bandBottom || obstacle.right <= pass->m_penX)
            continue;
        obstacleLeft = std::min<int64_t>(obstacleLeft, obstacle.left);
        unionRight = std::max<int64_t>(unionRight, obstacle.right);
    }
    // The space belongs to whichever element opened the current segment; with none recorded it
    // goes to the row.
    CExTextElement* segment = pass->m_segment != nullptr ? pass->m_segment : this;
    // unionRight keeps its minimum when no obstacle matched, so this test also means "one was
    // found". With the pen at 10 and the nearest left edge at 50 the segment gets 40; a pen
    // already inside an obstacle gives 0, not a negative width.
    if (unionRight > pass->m_penX) {
        segment->SetSegment(pass, static_cast<int32_t>(std::max<int64_t>(obstacleLeft - pass->m_penX, 0)),
                            false);
        return;
    }
    segment->SetSegment(pass, scanner != nullptr ? (scanner->GetLeftover() & kMaxHeight) : 0, true);
}

void CExTextRowNormal::FinishRow(CExTexter* texter, IGPSurface* surface, CExTextScanner* scanner,
                                 CSGPEntity* end, uint32_t* maxWidth, int32_t* totalHeight, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    // Set before anything is measured, because a row that shows nothing has a row height of 0, and
    // both the total height and the obstacle band are taken from that.
    SetDisplay(kDisplayContent);
    if (scanner != nullptr && scanner->NeedsBackScan(texter, pass))
        ScanBackward(texter, surface, scanner, end, pass);
    // A row laid out again must count as undrawn, since RowPass adds the justifier's growth to the
    // width only on the first drawing.
    m_heightWord &= ~kDrawnOnceBit;
    const CExTextScanner::Maxima sums = scanner != nullptr ? scanner->GetMaxima() : CExTextScanner::Maxima();
    int32_t height = sums.height;
    int32_t descent = sums.descent;
    if (height == 0 && pass->m_minimumRowHeightFlag != 0 && pass->m_minimumRowHeight > 0)
        height = pass->m_minimumRowHeight;
    if (height == 0 && IsEmptyParagraph(texter, end) && pass->IsShown() && pass->m_font != nullptr) {
        // Nothing measured in it, yet the caret stands in it and Down reaches it: a row of
        // the font's height, as an editor's empty last row has the caret's.
        const GlyphMetrics metrics = MetricsOf(surface, pass->m_font);
        height = std::max(metrics.height, 0);
        descent = std::clamp(metrics.descent, 0, height);
    }
    // The scanner's width is unsigned; a value above INT32_MAX would turn negative in the cast, so
    // it is capped first.
    const uint32_t width = scanner != nullptr ? scanner->GetRowWidth() : 0;
    SetMetrics(static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX)), height, descent, sums.raise,
               sums.lower);
    // Comes after SetMetrics because the measuring walk reads the stored width. The walk starts
    // with y at the plain height, and the larger of the two values is kept, so measuring can raise
    // the row but not shrink it.
    if (GetAlignOr(0, 0) == 4) {
        // The offset of vertical alignment 4 needs room: measure how far the elements reach.
        CEtDrawInfo measure(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
        measure.m_passKind = CEtDrawInfo::kMeasureHeight;
        // The first row's skip stands before the row, at the head of the list, where the
        // drawing arms it too.
        if (CSGPEntity* before = m_first != nullptr ? m_first->GetPrevious() : nullptr;
            before != nullptr && before->GetKind() == kExKindSkip) {
            static_cast<CExTextElement*>(before)->ApplySkip(&measure);
            measure.m_clearRangeAtRow = 0;
        }
        int32_t x = 0;
        int32_t y = height;
        RowPass(texter, nullptr, x, y, &measure, end);
        height = std::max(height, y);
    }
    // Pending spacing is added after the measuring, so it does not count as room that alignment 4
    // could use.
    SetHeight(height + pass->m_paragraph.pendingSpacing);
    if (totalHeight != nullptr)
        *totalHeight = SaturatedAdd(*totalHeight, GetRowHeight());
    CExPlacementQueue* queue = pass->GetPlacementQueue();
    const bool waiting = queue != nullptr && queue->GetCount() > 0;
    const CExBlockState* blocks = pass->FindBlockState();
    const bool hasBlocks = blocks != nullptr && blocks->HasRowMarks();
    // DrawRow reads this bit to decide whether the separate block drawing is needed, so it is
    // cleared as well as set: a row laid out again may have lost its objects.
    m_extra = waiting || hasBlocks ? (m_extra | kObjectsBit) : (m_extra & ~kObjectsBit);
    // Must precede the placing walk below, which takes its free space and segment flag from what
    // is stored here.
    CloseSegment(scanner, pass);
    if (waiting) {
        CEtDrawInfo place(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
        place.m_passKind = CEtDrawInfo::kPlaceObjects;
        int32_t x = 0;
        int32_t y = 0;
        RowPass(texter, nullptr, x, y, &place, end);
    }
    // Uses the stored width, which is capped at kMaxWidth, so the engine's width agrees with what
    // the row will later report.
    if (maxWidth != nullptr)
        *maxWidth = std::max<uint32_t>(*maxWidth, static_cast<uint32_t>(GetWidth()));
    pass->m_fontChanged = 1;
    pass->EndOfRow(texter, this, surface, m_top, GetWidth(), totalHeight != nullptr ? *totalHeight : 0);
    if (pass->m_rowEndsAtLineFeed != 0)
        pass->m_lastLineFeedBottom = SaturatedAdd(m_top, GetRowHeight());
}

// In a text of two line feeds followed by a letter, the second row holds one line feed and ends at
// the letter, so the answer is true. A lone line feed ends at the terminator and gives false.
bool CExTextRowNormal::IsEmptyParagraph(CExTexter* texter, CSGPEntity* end) const
{
    // A row that holds its line feed alone, ended by the next paragraph's: the text's end
    // is not a paragraph, and an empty text keeps no room.
    return m_first != nullptr && m_first->GetCharCode() == '\n' && m_first->GetNext() == end &&
           end != nullptr && texter != nullptr && !texter->IsTerminator(end);
}

// The fallback reaches only a real header, which decides when to use it. A row without one answers
// 1 whatever fallback was passed, so the record's default alignment has no effect there.
int32_t CExTextRowNormal::HeaderLookup::AlignOr(int which, int32_t fallback) const
{
    return header != nullptr ? header->GetAlignOr(which, fallback) : 1;
}

// Asks the element and not the cast header, so a header element of another class still supplies
// its own scan mode.
int32_t CExTextRowNormal::HeaderLookup::ScanMode() const
{
    return element != nullptr ? element->GetScanMode() : 1;
}

int32_t CExTextRowNormal::FreeSpace(const HeaderLookup& header, CEtDrawInfo* record, int32_t leading)
{
    // Done first, because the margin is applied to the same record whose draw area width is read
    // below.
    if (header.header != nullptr)
        header.header->ApplyRightMargin(record);
    const int32_t lead = leading == kStoredLeading ? GetStoredFreeSpace() : leading;
    // The leading part of the width is already spoken for and is taken off before comparing. A row
    // 500 wide with a leading of 120 counts as 380, which leaves 220 free in an area of 600. A
    // leading wider than the row counts as 0, and a row that overflows the area has no free space.
    const int32_t width = GetWidth() < lead ? 0 : GetWidth() - lead;
    const int64_t space = int64_t{record->DrawAreaWidth()} - width;
    return static_cast<int32_t>(std::clamp<int64_t>(space, 0, INT32_MAX));
}

void CExTextRowNormal::RowPass(CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y,
                               CEtDrawInfo* record, CSGPEntity* end)
{
    if (record != nullptr)
        RowPass(LookUpHeader(), texter, surface, x, y, record, end);
}

void CExTextRowNormal::RowPass(const HeaderLookup& header, CExTexter* texter, IGPSurface* surface, int32_t& x,
                               int32_t& y, CEtDrawInfo* record, CSGPEntity* end)
{
    CExTextLiner* engine = texter != nullptr ? texter->GetEngine() : nullptr;
    if (record == nullptr || engine == nullptr || m_first == nullptr)
        return;
    // Only a row in one piece is measured against the draw area. A row split by obstacles uses the
    // room CloseSegment stored for its first segment.
    const int32_t freeSpace =
        IsLastSegment() ? FreeSpace(header, record, kStoredLeading) : GetStoredFreeSpace();
    const int32_t mode = header.ScanMode();
    // Only modes 6 and 7 depend on whether a paragraph ends here, so the look at the next row is
    // made for them alone.
    const bool notLast = (mode == 6 || mode == 7) ? !NextRowStartsParagraph() : true;
    CExTextJustifier justifier;
    justifier.Init(m_gaps, m_words, freeSpace, header.AlignOr(1, record->m_defaultHorizontalAlign), notLast);
    if (!IsLastSegment())
        justifier.SplitByObstacles(false);
    if (end == nullptr)
        end = ResolveEnd(texter->GetTerminator());
    // The record is shared by successive rows. Stop flags left by a row with a cut tail would
    // otherwise suppress the placing of everything in this one.
    record->m_elementStop = 0;
    record->m_rowStop = 0;
    record->ResetHideRangeAtRow();
    if (CExTabState* tabs = record->FindTabState())
        tabs->EndRow();
    GPClipToken* clip = nullptr;
    // The clip is set only when the row nearly fills or exceeds the rectangle. A row 300 wide is
    // clipped in a rectangle of up to 312 and left alone at 313.
    if (surface != nullptr && mode == 2 &&
        int64_t{record->m_rect.Width()} <= int64_t{GetWidth()} + kClipSlack) {
        CGPRectList region(record->m_rect);
        clip = surface->BeginClipRegion(&region, true);
        record->m_clipActive = 1;
    }
    // Read once before the loop; DrawRow and SkipRow set the bit after the walk, so the whole
    // first walk sees the same answer.
    const bool firstDraw = !IsDrawnOnce();
    const bool draws = surface != nullptr && record->m_passKind == CEtDrawInfo::kDraw;
    CSGPEntity* terminator = texter->GetTerminator();
    for (CSGPEntity* e = m_first; e != end && !texter->IsTerminator(e); e = e->GetNext()) {
        // A shortcut for plain characters. The element it stops at has not been handled yet and
        // takes the ordinary steps in this same round, unless it is the row's end or the list's
        // terminator, which must not be touched.
        if (draws && TakesPlainRun(record, justifier)) {
            e = DrawPlainRun(engine, e, end, terminator, surface, x, y, record);
            if (e == end || e == terminator)
                break;
        }
        CExTextElement* element = TextElementOf(texter, e);
        if (element == nullptr)
            break;
        // After a stop the remaining elements are no longer placed or given a share, but PassStep
        // below still runs, so their attribute changes carry on.
        if (record->m_rowStop == 0) {
            if (record->IsTailStart(element)) {
                if (record->m_passKind == CEtDrawInfo::kDraw) {
                    int back = 0;
                    // Where the tail is cut off, a line number among the last three elements of
                    // the row is still drawn, at the pen position where the cut begins. The search
                    // also ends at the cut itself, so a short tail does not reach back into
                    // visible elements.
                    for (CSGPEntity* n = end->GetPrevious(); back < kNumberLookBack && n != e;
                         n = n->GetPrevious(), ++back)
                        if (n->GetKind() == kExKindNumber)
                            AsElement(n)->Draw(surface, x, y, record);
                }
                record->m_elementStop = 1;
                record->m_rowStop = 1;
            } else {
                // The start is cleared before Place and the end after it, so while an element that
                // closes the range is being placed, the end is still set.
                record->ClearHideStartIf(element);
                record->m_elementStop = element->Place(surface, record, x, y) ? 1 : 0;
                record->ClearHideEndIf(element);
            }
        }
        // An element that opens a segment after an obstacle brings its own leading and gets the
        // free space worked out from it; the others start with 0.
        int32_t segmentFree = 0;
        if (element->GetSegmentStart(segmentFree))
            element->StartDistribution(&justifier, FreeSpace(header, record, segmentFree));
        else
            element->StartDistribution(&justifier, 0);
        if (record->m_rowStop == 0 && record->m_elementStop == 0) {
            const int32_t growth =
                justifier.Step(element, TextElementOf(texter, element->GetNext()), record, firstDraw);
            // The growth is folded into the width once. A row of 480 that gains 20 becomes 500,
            // and a second drawing must not make it 520. The clamp keeps the value inside its 20
            // bits, so it cannot spill into the descent stored above them.
            if (firstDraw && record->m_passKind == CEtDrawInfo::kDraw)
                m_size =
                    (m_size & ~static_cast<uint32_t>(kMaxWidth)) |
                    static_cast<uint32_t>(std::clamp<int64_t>(int64_t{GetWidth()} + growth, 0, kMaxWidth));
        }
        if (!engine->PassStep(element, surface, &x, &y, record))
            break;
    }
    // The loop can be left early at several points, so the clip is released here, after all of
    // them.
    if (clip != nullptr)
        surface->EndClip(clip);
    record->m_clipActive = 0;
    record->m_pendingNumber = nullptr; // the number column of the drawer shows it
}

bool CExTextRowNormal::TakesPlainRun(const CEtDrawInfo* record, const CExTextJustifier& justifier)
{
    // A stopped row still draws its elements but skips their places and shares; a hide
    // range's ends change the range as the walk meets them.
    return record->m_rowStop == 0 && record->m_hideStart == nullptr && record->m_hideEnd == nullptr &&
           justifier.HandsOutNothing();
}

CSGPEntity* CExTextRowNormal::DrawPlainRun(CExTextLiner* engine, CSGPEntity* first, CSGPEntity* end,
                                           CSGPEntity* terminator, IGPSurface* surface, int32_t& x, int32_t y,
                                           CEtDrawInfo* record)
{
    // The run's glyphs draw with the extra their idle steps give them; an element that
    // takes its own step finds the extra the step before it left.
    const int32_t extra = record->m_elementExtra;
    record->m_elementExtra = 0;
    const ExPlainRunEnd taken = engine->PassPlainRun(first, end, terminator, surface, &x, y, record);
    // With nothing drawn the extra is put back and the same element is returned, so the caller
    // goes through its ordinary steps as if no run had been tried.
    if (taken.drawn == 0) {
        record->m_elementExtra = extra;
        return first;
    }
    // What each element's own Place and distribution steps leave.
    record->m_elementStop = 0;
    CExTextJustifier::TakeIdle(taken.drawn, record);
    return taken.stop;
}

int32_t CExTextRowNormal::AlignShift(int32_t available, int32_t halign)
{
    // A row split by obstacles places its first segment in the room before the first
    // obstacle; its intervals place the others (see note [segments] in CExTextJustifier.cpp).
    if (!IsLastSegment())
        return AlignOffset(GetStoredFreeSpace(), 0, halign);
    return AlignOffset(available, GetWidth(), halign);
}

void CExTextRowNormal::DrawBlocks(IGPSurface* surface, int32_t x, int32_t y, CSGPEntity* end,
                                  CEtDrawInfo* record)
{
    // The blocks are drawn outside the normal walk, so the selection mark is swapped out and the
    // replay flag raised for just this loop. Both are put back so that the real walk starts
    // unchanged.
    const uint8_t mark = record->m_selectionMark;
    record->m_selectionMark = 255;
    record->m_replayingBlocks = 1;
    for (CSGPEntity* e = m_first; e != nullptr && e != end; e = e->GetNext()) {
        if (e->GetKind() == kExKindBlock || e->GetKind() == kExKindUnblock)
            AsElement(e)->Draw(surface, x, y, record);
        // The list is circular. If the end is never met, this stops the loop after one full round.
        if (e->GetNext() == m_first)
            break;
    }
    record->m_replayingBlocks = 0;
    record->m_selectionMark = mark;
}

void CExTextRowNormal::DrawContent(CExTexter* texter, IGPSurface* surface, int32_t x, int32_t y,
                                   const HeaderLookup& header, int32_t halign, CEtDrawInfo* record)
{
    // Elements read the row's metrics from the record and not from the row, so these fields must
    // be filled before RowPass.
    record->m_rowHeight = GetHeight();
    record->m_rowDescent = GetDescent();
    record->m_rowRaise = GetRaise();
    record->m_rowLower = GetLower();
    record->m_rowVerticalAlign = static_cast<uint8_t>(header.AlignOr(0, 0));
    CSGPEntity* end = ResolveEnd(texter->GetTerminator());
    record->m_rowEllipsis = end->GetPrevious()->GetKind() == kExKindRowEllipsis ? 1 : 0;
    x = SaturatedAdd(x, AlignShift(record->m_totalWidth, halign));
    // The run rectangle starts flat, with top and bottom both at the baseline less the descent,
    // and spans the row's width less its stored free space, never below 0.
    const int32_t free = GetWidth() < GetStoredFreeSpace() ? 0 : GetWidth() - GetStoredFreeSpace();
    record->m_runRect = CGPRect(x, y - GetDescent(), SaturatedAdd(x, free), y - GetDescent());
    RowPass(header, texter, surface, x, y, record, end);
    // Flushed before the next row overwrites the run rectangle and the metrics in the record.
    record->FlushRun(surface);
}

void CExTextRowNormal::DrawHidden(CExTexter* texter, IGPSurface* surface, int32_t x, int32_t y,
                                  CEtDrawInfo* record, bool stop)
{
    // When drawing stops at this row no later row needs its attribute changes, so the walk is left
    // out and just the header's decorations are drawn.
    if (!stop) {
        // Everything hidden, so that attribute changes in the row still reach the next rows.
        const uint8_t hideAll = record->m_hideAll;
        record->m_hideAll = 1;
        RowPass(texter, surface, x, y, record, nullptr);
        record->m_hideAll = hideAll;
    } else if (CExTextRowHeader* header = LookUpHeader().header; header != nullptr) {
        header->DrawDecorations(surface, x, y, record);
    }
    record->FlushRun(surface);
}

bool CExTextRowNormal::DrawRow(CExTexter* texter, IGPSurface* surface, int32_t& penX, int32_t& penY,
                               CEtDrawInfo* record)
{
    const bool stop = (GetDisplay() & kDisplayStop) != 0;
    if (record == nullptr || texter == nullptr)
        return !stop;
    // The pen arrives by reference, but the work is done on copies and the caller's pen stays
    // where it was.
    int32_t x = penX;
    int32_t y = penY;
    // An empty row still records its top, but it is neither numbered nor reported to the
    // decorations and does not count as drawn.
    if (GetHeight() == 0) {
        m_top = y - record->m_rect.top;
        return !stop;
    }
    CExParagraphFormat* numbers = record->GetNumberSettings();
    const bool numberThis = StartsParagraph() || (numbers != nullptr &&
                                                  (numbers->GetFlags() & CExParagraphFormat::kEveryRow) != 0);
    const HeaderLookup header = LookUpHeader();
    const int32_t halign = header.AlignOr(1, record->m_defaultHorizontalAlign);
    // Blocks are drawn before the content so that the text lies over them. They get the row's top
    // left pen, before the offset and the baseline are added.
    if (HasObjects())
        DrawBlocks(surface, x, y, ResolveEnd(texter->GetTerminator()), record);
    x = SaturatedAdd(x, record->m_offsetX);
    m_top = y - record->m_rect.top;
    // From here on y is the baseline: a pen at 100 with a raise of 2 and a height of 18 gives 120.
    y = SaturatedAdd(y, int64_t{GetRaise()} + GetHeight());
    record->m_baselineY = y;
    const uint32_t display = GetDisplay();
    if ((display & kDisplayEllipsis) != 0 && surface != nullptr && record->m_font != nullptr) {
        const int32_t at = SaturatedAdd(x, AlignOffset(record->m_totalWidth, GetWidth(), halign));
        surface->OutputText(at, y, "...", record->m_font);
    }
    // Content is drawn whenever its bit is set, even beside an ellipsis. A row with the ellipsis
    // alone is finished with its dots, and one with neither bit goes through the hidden path.
    if ((display & kDisplayContent) != 0)
        DrawContent(texter, surface, x, y, header, halign, record);
    else if ((display & kDisplayEllipsis) == 0)
        DrawHidden(texter, surface, x, y, record, stop);
    if (numberThis) {
        // The count is the rows numbered before this one: the "num" piece draws it plus 1.
        DrawRowNumber(texter, this, surface, record);
        ++record->m_numberedRows;
    }
    if (record->m_decorations != nullptr)
        record->m_decorations->ReportRow(y, (display & (kDisplayContent | kDisplayEllipsis)) != 0, display);
    // Set after the content has been drawn, since the walk needs to find it clear to store the
    // justified width.
    m_heightWord |= kDrawnOnceBit;
    return !stop;
}

// Must stay in step with DrawRow: top, row count, baseline, decoration report and drawn bit change
// alike, or rows drawn after skipped ones would differ from those of a full drawing.
bool CExTextRowNormal::SkipRow(CExTexter* texter, IGPSurface* surface, int32_t& penX, int32_t& penY,
                               CEtDrawInfo* record)
{
    const bool stop = (GetDisplay() & kDisplayStop) != 0;
    if (record == nullptr || texter == nullptr)
        return !stop;
    int32_t x = penX;
    int32_t y = penY;
    m_top = y - record->m_rect.top;
    if (GetHeight() == 0)
        return !stop;
    CExParagraphFormat* numbers = record->GetNumberSettings();
    // Skipped rows count too. After ten numbered rows above the drawn area, the first visible one
    // must show 11.
    if (StartsParagraph() ||
        (numbers != nullptr && (numbers->GetFlags() & CExParagraphFormat::kEveryRow) != 0))
        ++record->m_numberedRows;
    x = SaturatedAdd(x, record->m_offsetX);
    y = SaturatedAdd(y, int64_t{GetRaise()} + GetHeight());
    record->m_baselineY = y;
    const uint32_t display = GetDisplay();
    // The walk paints nothing but carries what the row's elements change (fonts, the
    // selection, hidden ranges) on to the rows that are drawn.
    DrawHidden(texter, surface, x, y, record, stop);
    if (record->m_decorations != nullptr)
        record->m_decorations->ReportRow(y, (display & (kDisplayContent | kDisplayEllipsis)) != 0, display);
    // The hidden walk can already have added the justifier's growth to the width, so a later
    // DrawRow must not treat itself as the first.
    m_heightWord |= kDrawnOnceBit;
    return !stop;
}

void CExTextRowNormal::HitRange(CExTexter* texter, CExTextPosition* position, int32_t* x0, int32_t* x1)
{
    CExParagraphFormat* numbers = texter->GetParagraphFormat();
    int32_t start = numbers != nullptr ? numbers->GetTextOffset() : 0;
    CExTextLiner* engine = texter->GetEngine();
    // A caller's position supplies the row's left edge; without one the engine's row start is
    // used. Either is added to the paragraph format's text offset.
    start = SaturatedAdd(start, position != nullptr ? position->GetX()
                                                    : (engine != nullptr ? engine->GetRowStartX(texter) : 0));
    *x0 = start;
    // Where the row has positions, their recorded right edge is used in preference to the stored
    // width.
    if (CExTextPosition* startPosition = GetStartPosition(); startPosition != nullptr) {
        *x1 = startPosition->GetPreviousPosition()->GetRightEdge();
    } else {
        *x1 = SaturatedAdd(start, GetWidth());
    }
}

CExTextElement* CExTextRowNormal::FindAt(CExTexter* texter, CExTextPosition* position, const CGPPoint& point,
                                         CEtDrawInfo* record)
{
    if (texter == nullptr || record == nullptr)
        return nullptr;
    int32_t x0 = 0;
    int32_t x1 = 0;
    HitRange(texter, position, &x0, &x1);
    // Both edges belong to the row, so a point exactly on x1 is still looked up.
    if (point.x < x0 || point.x > x1)
        return nullptr;
    // The caller's record is borrowed for the search. Its pass kind is restored afterwards, but
    // the rectangle's right and bottom keep the point and m_found keeps the result.
    const uint8_t kind = record->m_passKind;
    record->m_passKind = CEtDrawInfo::kFindAtPoint;
    record->m_rect.right = point.x;
    record->m_rect.bottom = point.y;
    // Cleared so that a walk that finds nothing answers null and not the result of an earlier
    // search.
    record->m_found = nullptr;
    int32_t x = x0;
    int32_t y = 0;
    RowPass(texter, nullptr, x, y, record, nullptr);
    record->m_passKind = kind;
    return record->m_found;
}

CExTextElement* CExTextRowNormal::FindElementAtX(CExTexter* texter, CExTextPosition* position,
                                                 const CGPPoint& point, bool force, int32_t* x)
{
    if (texter == nullptr)
        return nullptr;
    int32_t x0 = 0;
    int32_t x1 = 0;
    HitRange(texter, position, &x0, &x1);
    // Filled before the early exits, so the caller has an x even when the point misses the row.
    if (x != nullptr)
        *x = x0;
    // With force, a point beyond either edge is accepted: one to the left gives the first element
    // without a walk, and one to the right goes through the search.
    if (!force && (point.x < x0 || point.x > x1))
        return nullptr;
    if (point.x <= x0)
        return m_first;
    CEtDrawInfo record(CGPRect(0, 0, point.x, point.y), nullptr, nullptr, nullptr, 0, 0);
    record.m_passKind = CEtDrawInfo::kFindByX;
    int32_t penX = x0;
    int32_t penY = 0;
    RowPass(texter, nullptr, penX, penY, &record, nullptr);
    if (x != nullptr) {
        CExTextLiner* engine = texter->GetEngine();
        // HitRange added the engine's row start only when no position was given, so it is taken
        // off in that case alone. With a row start of 40 and the pen stopped at 100, x becomes 60.
        const int32_t startX = position == nullptr && engine != nullptr ? engine->GetRowStartX(texter) : 0;
        *x = SaturatedAdd(penX, -int64_t{startX});
    }
    return record.m_found;
}
